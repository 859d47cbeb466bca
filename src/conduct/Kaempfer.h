#pragma once
#include "app/TovaObject.h"

// One fighter's scores and penalties in the fight on the mat.
class tKaempfer : public tTovaObject {
public:
    void Reset() { fYuko = fWazaari = fIppon = fStrafen = 0; }
    bool GleicheWertungen(const tKaempfer& k) const {
        return fIppon == k.fIppon && fWazaari == k.fWazaari && fYuko == k.fYuko;
    }

    int fYuko = 0;
    int fWazaari = 0;
    int fIppon = 0;
    int fStrafen = 0;
    tKaempfer* Gegner = nullptr;
};
