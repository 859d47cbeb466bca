#pragma once
#include <QElapsedTimer>

#include "conduct/Uhr.h"

// The program's clock: a monotonic time and single-shot timers of the event loop.
class tQtUhr : public tUhr {
public:
    tQtUhr();
    qint64 JetztMs() const override { return fZeit.elapsed(); }
    std::unique_ptr<tWecker> WeckerErzeugen(std::function<void()> beimWecken) override;

private:
    QElapsedTimer fZeit;
};
