#pragma once
#include <QString>

// The size of the sheet image of a weight class, in pixels at the given scales. Gefunden is false
// when the system and size have no entry; FehlerNr and FehlerText are set when the size is beyond
// what the system's sheets support. In both cases the image keeps its previous size.
struct tZeichenflaechenGroesse {
    bool Gefunden = false;
    int Hoehe = 0;
    int Breite = 0;
    int FehlerNr = 0;
    QString FehlerText;
};

// systemNR is the system type of the fight cache; round robins (4) are sized by the number of
// participants, every other system by its size.
tZeichenflaechenGroesse ZeichenflaechenGroesse(int systemNR, int systemSize, int anzahlTN, double xscale,
                                               double yscale);
