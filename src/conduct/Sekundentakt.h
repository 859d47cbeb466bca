#pragma once
#include <functional>
#include <memory>

#include "conduct/Uhr.h"

// A clock that ticks once per second while it runs. It measures on a monotonic clock and keeps
// the part of a second already run when it is stopped, so that stopping and starting again loses
// no time: stopped 0.6 s into a second, it ticks 0.4 s after the next start.
class tSekundentakt {
public:
    tSekundentakt(tUhr& uhr, std::function<void()> takt);

    void Starten();
    void Stoppen();
    // Forgets the part of a second run so far: the next tick comes a whole second after now or
    // after the next start.
    void Verwerfen();
    bool Laeuft() const { return fLaeuft; }
    // Milliseconds run into the current second.
    qint64 Angelaufen() const;

private:
    void Geweckt();

    tUhr& fUhr;
    std::function<void()> fTakt;
    std::unique_ptr<tWecker> fWecker;
    bool fLaeuft = false;
    qint64 fBezug = 0; // while running: when the current second began
    qint64 fRest = 0;  // while stopped: how much of the current second had run
};
