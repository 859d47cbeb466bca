#pragma once
#include <vector>

#include "conduct/Uhr.h"

// A clock that moves only when told to. Advancing fires every alarm that falls due on the way,
// in order of its due time (alarms due at the same time in the order they were created), with
// the clock standing at that due time while the alarm runs.
class tVirtuelleUhr : public tUhr {
public:
    tVirtuelleUhr() = default;
    tVirtuelleUhr(const tVirtuelleUhr&) = delete;
    tVirtuelleUhr& operator=(const tVirtuelleUhr&) = delete;
    ~tVirtuelleUhr() override;

    qint64 JetztMs() const override { return fJetzt; }
    std::unique_ptr<tWecker> WeckerErzeugen(std::function<void()> beimWecken) override;

    void Vorruecken(qint64 ms);

private:
    class tVirtuellerWecker;
    friend class tVirtuellerWecker;

    qint64 fJetzt = 0;
    std::vector<tVirtuellerWecker*> fWecker;
};
