#include "conduct/Sekundentakt.h"

#include <algorithm>

namespace {
constexpr qint64 kSekunde = 1000;
}

tSekundentakt::tSekundentakt(tUhr& uhr, std::function<void()> takt)
    : fUhr(uhr), fTakt(std::move(takt)), fWecker(uhr.WeckerErzeugen([this] { Geweckt(); })) {}

void tSekundentakt::Starten() {
    if (fLaeuft)
        return;
    const qint64 jetzt = fUhr.JetztMs();
    fBezug = jetzt - fRest;
    fLaeuft = true;
    fWecker->Starten(fBezug + kSekunde - jetzt);
}

void tSekundentakt::Stoppen() {
    if (!fLaeuft)
        return;
    // A tick that is due but not yet delivered is not counted; the second is kept just short.
    fRest = std::clamp<qint64>(fUhr.JetztMs() - fBezug, 0, kSekunde - 1);
    fLaeuft = false;
    fWecker->Stoppen();
}

void tSekundentakt::Verwerfen() {
    fRest = 0;
    if (fLaeuft) {
        fBezug = fUhr.JetztMs();
        fWecker->Starten(kSekunde);
    }
}

qint64 tSekundentakt::Angelaufen() const {
    return fLaeuft ? std::clamp<qint64>(fUhr.JetztMs() - fBezug, 0, kSekunde - 1) : fRest;
}

void tSekundentakt::Geweckt() {
    // A late alarm may owe more than one tick; the next one keeps the phase of the first start.
    while (fLaeuft && fUhr.JetztMs() - fBezug >= kSekunde) {
        fBezug += kSekunde;
        fTakt();
    }
    if (fLaeuft)
        fWecker->Starten(fBezug + kSekunde - fUhr.JetztMs());
}
