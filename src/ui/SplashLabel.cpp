#include "ui/SplashLabel.h"

TSplashLabel::TSplashLabel(QWidget* parent) : QLabel(parent) {
    fTimer.setInterval(1000);
    connect(&fTimer, &QTimer::timeout, this, &TSplashLabel::Takt);
}

void TSplashLabel::SetItems(const QStringList& items) {
    fTimer.stop();
    fItems = items;
    fNaechstes = 0;
    fGezaehlt = 0;
    fZeigt = false;
    clear();
    if (fItems.isEmpty())
        return;
    Takt();
    fTimer.start();
}

void TSplashLabel::SetActive(bool aktiv) {
    clear();
    fZeigt = false;
    fGezaehlt = 0;
    if (aktiv && !fItems.isEmpty())
        fTimer.start();
    else
        fTimer.stop();
}

void TSplashLabel::Takt() {
    if (fItems.isEmpty())
        return;
    if (!fZeigt) {
        setText(fItems.at(fNaechstes));
        fNaechstes = (fNaechstes + 1) % int(fItems.size());
        fZeigt = true;
        fGezaehlt = 0;
        return;
    }
    if (++fGezaehlt >= fShowFactor) {
        clear();
        fZeigt = false;
    }
}
