#include "conduct/VirtuelleUhr.h"

#include <algorithm>

class tVirtuelleUhr::tVirtuellerWecker : public tWecker {
public:
    tVirtuellerWecker(tVirtuelleUhr* uhr, std::function<void()> beimWecken)
        : fUhr(uhr), fBeimWecken(std::move(beimWecken)) {}
    ~tVirtuellerWecker() override {
        if (fUhr)
            std::erase(fUhr->fWecker, this);
    }
    void Starten(qint64 inMs) override {
        fFaellig = fUhr ? fUhr->fJetzt + std::max<qint64>(inMs, 0) : 0;
        fAktiv = true;
    }
    void Stoppen() override { fAktiv = false; }
    bool Aktiv() const override { return fAktiv; }

    tVirtuelleUhr* fUhr;
    std::function<void()> fBeimWecken;
    qint64 fFaellig = 0;
    bool fAktiv = false;
};

tVirtuelleUhr::~tVirtuelleUhr() {
    for (tVirtuellerWecker* w : fWecker)
        w->fUhr = nullptr;
}

std::unique_ptr<tWecker> tVirtuelleUhr::WeckerErzeugen(std::function<void()> beimWecken) {
    auto wecker = std::make_unique<tVirtuellerWecker>(this, std::move(beimWecken));
    fWecker.push_back(wecker.get());
    return wecker;
}

void tVirtuelleUhr::Vorruecken(qint64 ms) {
    const qint64 ziel = fJetzt + std::max<qint64>(ms, 0);
    for (;;) {
        tVirtuellerWecker* naechster = nullptr;
        for (tVirtuellerWecker* w : fWecker) {
            if (w->fAktiv && w->fFaellig <= ziel && (!naechster || w->fFaellig < naechster->fFaellig))
                naechster = w;
        }
        if (!naechster)
            break;
        fJetzt = std::max(fJetzt, naechster->fFaellig);
        naechster->fAktiv = false;
        naechster->fBeimWecken();
    }
    fJetzt = ziel;
}
