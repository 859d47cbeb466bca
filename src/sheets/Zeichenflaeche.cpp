#include "sheets/Zeichenflaeche.h"

#include <cmath>

#include "sheets/StartlParams.h"
#include "systems/Codes.h"

namespace {

struct tMass {
    int h;
    int w;
};

// Elimination systems by size 16, 32, 64 and 128; 129 to 9999 are refused with the type's error.
struct tKOZeile {
    int system;
    tMass mass[4];
};

constexpr tKOZeile kKO[] = {
    {stDoppelKO, {{1110, 720}, {2200, 770}, {3100, 1220}, {4400, 1500}}},
    {stKODoppelteTrostrunde, {{1150, 700}, {1900, 770}, {1900, 1150}, {3100, 1300}}},
    {stBrasilianisch, {{1110, 720}, {1900, 770}, {1700, 1000}, {2800, 1140}}},
    {stKOEinfacheTrostrunde, {{1110, 720}, {1900, 770}, {1700, 1180}, {2700, 1250}}},
    {stDoppelKOEchtesHalbfinale, {{1110, 770}, {2200, 770}, {3100, 1250}, {4400, 1500}}},
    {stKOOhneTrostrunde, {{1000, 720}, {1450, 770}, {1500, 1200}, {2300, 1340}}},
};

} // namespace

tZeichenflaechenGroesse ZeichenflaechenGroesse(int systemNR, int systemSize, int anzahlTN, double xscale,
                                               double yscale) {
    tZeichenflaechenGroesse g;
    const auto setzen = [&](int h, int w) {
        g.Gefunden = true;
        g.Hoehe = SheetRunden(h * yscale);
        g.Breite = SheetRunden(w * xscale);
    };
    // Beyond the largest size the type's sheets draw.
    const auto fehler = [&] {
        g.FehlerNr = TypZuGrossFehlerNummer(systemNR);
        g.FehlerText = TypZuGrossFehlerText(systemNR);
    };
    for (const tKOZeile& z : kKO) {
        if (z.system != systemNR)
            continue;
        switch (systemSize) {
        case 16:
            setzen(z.mass[0].h, z.mass[0].w);
            break;
        case 32:
            setzen(z.mass[1].h, z.mass[1].w);
            break;
        case 64:
            setzen(z.mass[2].h, z.mass[2].w);
            break;
        case 128:
            setzen(z.mass[3].h, z.mass[3].w);
            break;
        default:
            if (systemSize >= 129 && systemSize <= 9999)
                fehler();
        }
        return g;
    }
    switch (systemNR) {
    case stJederGegenJeden:
        if (anzahlTN >= 2 && anzahlTN <= 5)
            setzen(1400, 710);
        else if (anzahlTN == 6)
            setzen(1110, 710);
        else if (anzahlTN >= 7 && anzahlTN <= 9999)
            fehler();
        break;
    case stVorgepoolt:
        if (systemSize == 5)
            setzen(1110, 710);
        else if (systemSize == 6)
            setzen(1500, 710);
        else if (systemSize == 7 || systemSize == 8)
            setzen(1900, 710);
        else if (systemSize == 9 || systemSize == 10)
            setzen(2800, 710);
        else if (systemSize >= 11 && systemSize <= 40)
            setzen(5500, 710);
        else if (systemSize >= 41 && systemSize <= 9999)
            fehler();
        break;
    case stVorgepooltNJV:
        if (systemSize >= 1 && systemSize <= 24)
            setzen(5500, 710);
        else if (systemSize >= 25 && systemSize <= 40)
            setzen(10200, 710);
        else if (systemSize >= 41 && systemSize <= 9999)
            fehler();
        break;
    default:
        setzen(1000, 1000);
    }
    return g;
}
