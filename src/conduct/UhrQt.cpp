#include "conduct/UhrQt.h"

#include <QTimer>

namespace {

class tQtWecker : public tWecker {
public:
    explicit tQtWecker(std::function<void()> beimWecken) {
        fTimer.setSingleShot(true);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [f = std::move(beimWecken)] { f(); });
    }
    void Starten(qint64 inMs) override { fTimer.start(int(std::max<qint64>(inMs, 0))); }
    void Stoppen() override { fTimer.stop(); }
    bool Aktiv() const override { return fTimer.isActive(); }

private:
    QTimer fTimer;
};

} // namespace

tQtUhr::tQtUhr() {
    fZeit.start();
}

std::unique_ptr<tWecker> tQtUhr::WeckerErzeugen(std::function<void()> beimWecken) {
    return std::make_unique<tQtWecker>(std::move(beimWecken));
}
