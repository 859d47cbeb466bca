/*
 * Checks ZeichenflaechenGroesse against a table of cases, one per system, size, participant count
 * and zoom. Found cases must give the expected height and width. Refused or unknown cases must
 * give the expected error number, and there is error text exactly when that number is not 0.
 */
#include <gtest/gtest.h>

#include "sheets/Zeichenflaeche.h"

namespace {

// One row of the table. hoehe and breite are only compared when gefunden is true; fehlerNr 0 means
// no error is expected.
struct tGroessenFall {
    const char* name;
    int system;
    int groesse;
    int anzahlTN;
    double skala;
    bool gefunden;
    int hoehe;
    int breite;
    int fehlerNr;
};

} // namespace

// Image sizes by system, size and zoom, and the sizes the sheets refuse or do not know.
TEST(Zeichenflaeche, SizeBySystemSizeAndZoom) {
    // The two halves cases pin the rounding. Both point to a 1110 x 710 image at 100%: 1110 * 1.5
    // = 1665 exactly, while 1110 * 0.75 = 832.5 gives 832 and 710 * 0.75 = 532.5 gives 532.
    const tGroessenFall faelle[] = {
        {"double elimination 32 at 75%", 1, 32, 20, 0.75, true, 1650, 578, 0},
        {"elimination without repechage 16 at 100%", 8, 16, 10, 1.0, true, 1000, 720, 0},
        {"elimination without repechage 32 at 50%", 8, 32, 20, 0.5, true, 725, 385, 0},
        {"halves go to the even neighbour", 6, 5, 5, 0.75, true, 832, 532, 0},
        {"pre-pooled 5 at 150%", 6, 5, 5, 1.5, true, 1665, 1065, 0},
        {"single repechage 128", 5, 128, 100, 1.0, true, 2700, 1250, 0},
        {"elimination beyond 128", 2, 129, 129, 1.0, false, 0, 0, 2362},
        {"elimination of a size without sheet", 8, 20, 20, 1.0, false, 0, 0, 0},
        {"round robin by participants", 4, 8, 5, 1.0, true, 1400, 710, 0},
        {"round robin of six", 4, 8, 6, 1.0, true, 1110, 710, 0},
        {"round robin of seven", 4, 8, 7, 1.0, false, 0, 0, 2361},
        {"round robin of one", 4, 8, 1, 1.0, false, 0, 0, 0},
        {"pre-pooled 20", 6, 20, 18, 1.0, true, 5500, 710, 0},
        {"pre-pooled 41", 6, 41, 41, 1.0, false, 0, 0, 2360},
        {"pre-pooled NJV 40", 9, 40, 33, 1.0, true, 10200, 710, 0},
        {"unknown system", 0, 0, 0, 1.0, true, 1000, 1000, 0},
    };
    for (const tGroessenFall& f : faelle) {
        // Names the failing row in the output, since every row runs through the same assertions.
        SCOPED_TRACE(f.name);
        const tZeichenflaechenGroesse g =
            ZeichenflaechenGroesse(f.system, f.groesse, f.anzahlTN, f.skala, f.skala);
        EXPECT_EQ(g.Gefunden, f.gefunden);
        if (f.gefunden) {
            EXPECT_EQ(g.Hoehe, f.hoehe);
            EXPECT_EQ(g.Breite, f.breite);
        }
        EXPECT_EQ(g.FehlerNr, f.fehlerNr);
        // The error text has to be empty exactly when no error number is expected, including the
        // unknown-size cases that are refused with 0.
        EXPECT_EQ(g.FehlerText.isEmpty(), f.fehlerNr == 0);
    }
    // The exact error text, trailing space included, for the seven-participant round robin.
    EXPECT_EQ(ZeichenflaechenGroesse(4, 8, 7, 1, 1).FehlerText, QStringLiteral("Zu viele Teilnehmer JGJ "));
}
