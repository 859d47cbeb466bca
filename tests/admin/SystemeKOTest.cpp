// The elimination systems without, with single and with double repechage: their structure, their
// agreement with the fight sheets, and a full tournament run through each of them by the
// recording rules.
#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "support/FortfuehrungSimulator.h"
#include <optional>
#include <set>

#include "Systeme.h"
#include "db/NjvSysteme.h"

namespace {

// Converts a QString to std::string so that gtest can compare it with string literals and print it
// readably in failure messages.
std::string S(const QString& t) {
    return t.toStdString();
}

// Joins the messages one per line; an empty list gives "", so EXPECT_EQ against "" checks for no
// messages and prints all of them when there are some.
std::string Liste(const QStringList& l) {
    return S(l.join(QStringLiteral("\n")));
}

// Returns the first definition whose TypPK and MaxTN match, that is, one family at one sheet size.
const tSystemDefinition& System(const QVector<tSystemDefinition>& alle, int typ, int groesse) {
    for (const tSystemDefinition& s : alle)
        if (s.TypPK == typ && s.MaxTN == groesse)
            return s;
    // A missing system throws instead of returning null, so the callers can hold a plain
    // reference; gtest reports the uncaught exception as a failure of the running test.
    throw std::runtime_error("system missing");
}

// Linear search by fight number. It returns nullptr when no row exists, and the winner-chain walk
// below relies on that to stop, for example after the final, whose winner target is -1.
const tDefFortfuehrung* Kampf(const tSystemDefinition& s, int nr) {
    for (const tDefFortfuehrung& f : s.Fortfuehrung)
        if (f.KampfNR == nr)
            return &f;
    return nullptr;
}

// Inclusive range from von to bis, empty when von > bis; Bereich(1, 4) gives 1, 2, 3, 4.
QVector<int> Bereich(int von, int bis) {
    QVector<int> v;
    for (int i = von; i <= bis; ++i)
        v << i;
    return v;
}

// ---------------------------------------------------------------------------------------------
// What the fight sheets draw for each system and size: the fights in their columns, the final,
// the fights for place 3 and 5, the loser marks ("L13" in fight 16 on the red line) and the notes
// on the repechage boxes (losers of fights a to b on one line).

struct tMarke {
    // kampf is the box fight, seite is 0 for the red line and 1 for the white one, and
    // verliererAus is the fight whose loser stands there at once.
    int kampf, seite, verliererAus;
};
struct tHinweis {
    // One note: the losers of fights von..bis (inclusive) all wait for the line seite of fight
    // kampf.
    int kampf, seite, von, bis;
};
// One fight sheet of one family (typ) at one size.
struct tBogen {
    int typ, groesse;
    // Inclusive fight ranges in the order the sheet draws its columns; the tests only use the
    // fights they cover, not this order.
    QVector<std::pair<int, int>> spalten;
    // platz5 is 0 when the sheet has no fight for place 5; no drawn fight number equals 0, so no
    // row is expected to be a place-5 fight.
    int finale, platz3, platz5;
    // Losers who move on at once; compared as a set with the rows whose loser does not wait.
    QVector<tMarke> marken;
    // Notes on the repechage boxes. When a sheet has none, the test of waiting losers checks no
    // note and skips its count check.
    QVector<tHinweis> hinweise;
};

// Built once on first use and shared by every test that reads the sheets.
const QVector<tBogen>& Boegen() {
    static const QVector<tBogen> boegen = {
        // Without repechage.
        {8, 16, {{1, 8}, {9, 12}, {13, 14}, {15, 15}, {16, 16}}, 15, 16, 0, {{16, 0, 13}, {16, 1, 14}}, {}},
        {8,
         32,
         {{1, 16}, {17, 24}, {25, 28}, {29, 30}, {31, 31}, {32, 32}},
         31,
         32,
         0,
         {{32, 0, 29}, {32, 1, 30}},
         {}},
        {8,
         64,
         {{1, 32}, {33, 48}, {49, 56}, {57, 60}, {61, 62}, {63, 63}, {64, 64}},
         63,
         64,
         0,
         {{64, 0, 61}, {64, 1, 62}},
         {}},
        {8,
         128,
         {{1, 32},
          {33, 64},
          {65, 80},
          {81, 96},
          {97, 104},
          {105, 112},
          {113, 120},
          {121, 124},
          {125, 126},
          {127, 127},
          {128, 128}},
         127,
         128,
         0,
         {{128, 0, 125}, {128, 1, 126}},
         {}},
        // Single repechage.
        {5,
         16,
         {{1, 8}, {9, 12}, {13, 14}, {19, 19}, {15, 16}, {17, 18}, {20, 20}, {21, 21}},
         19,
         20,
         21,
         {{17, 1, 14}, {18, 1, 13}, {21, 0, 17}, {21, 1, 18}},
         {{15, 0, 5, 8}, {15, 1, 11, 12}, {16, 0, 1, 4}, {16, 1, 9, 10}}},
        {5,
         32,
         {{1, 16}, {17, 24}, {25, 28}, {29, 30}, {37, 37}, {31, 32}, {33, 34}, {35, 36}, {38, 38}, {39, 39}},
         37,
         38,
         39,
         {{35, 1, 30}, {36, 1, 29}, {39, 0, 35}, {39, 1, 36}},
         {{31, 0, 9, 16}, {31, 1, 21, 24}, {32, 0, 1, 8}, {32, 1, 17, 20}, {33, 1, 27, 28}, {34, 1, 25, 26}}},
        {5,
         64,
         {{1, 32},
          {33, 48},
          {49, 56},
          {57, 60},
          {61, 62},
          {71, 71},
          {63, 64},
          {65, 66},
          {67, 68},
          {69, 70},
          {72, 72},
          {73, 73}},
         71,
         72,
         73,
         {{69, 1, 62}, {70, 1, 61}, {73, 0, 69}, {73, 1, 70}},
         {{63, 0, 17, 32},
          {63, 1, 41, 48},
          {64, 0, 1, 16},
          {64, 1, 33, 40},
          {65, 1, 53, 56},
          {66, 1, 49, 52},
          {67, 1, 59, 60},
          {68, 1, 57, 58}}},
        {5,
         128,
         {{1, 32},
          {33, 64},
          {65, 80},
          {81, 96},
          {97, 104},
          {105, 112},
          {113, 120},
          {121, 124},
          {125, 126},
          {137, 137},
          {127, 128},
          {129, 130},
          {131, 132},
          {133, 134},
          {135, 136},
          {138, 138},
          {139, 139}},
         137,
         138,
         139,
         {{135, 1, 126}, {136, 1, 125}, {139, 0, 135}, {139, 1, 136}},
         {}},
        // Double repechage.
        {2,
         16,
         {{1, 8}, {9, 12}, {19, 20}, {23, 23}, {13, 16}, {17, 18}, {21, 22}, {24, 24}, {25, 25}},
         23,
         24,
         25,
         {{13, 1, 9},
          {14, 1, 10},
          {15, 1, 11},
          {16, 1, 12},
          {21, 1, 20},
          {22, 1, 19},
          {25, 0, 21},
          {25, 1, 22}},
         {{13, 0, 1, 2}, {14, 0, 3, 4}, {15, 0, 5, 6}, {16, 0, 7, 8}}},
        {2,
         32,
         {{1, 16},
          {17, 24},
          {25, 28},
          {39, 40},
          {43, 43},
          {29, 32},
          {33, 36},
          {37, 38},
          {41, 42},
          {44, 44},
          {45, 45}},
         43,
         44,
         45,
         {{33, 1, 25},
          {34, 1, 26},
          {35, 1, 27},
          {36, 1, 28},
          {41, 1, 40},
          {42, 1, 39},
          {45, 0, 41},
          {45, 1, 42}},
         {{29, 0, 1, 4},
          {29, 1, 17, 18},
          {30, 0, 5, 8},
          {30, 1, 19, 20},
          {31, 0, 9, 12},
          {31, 1, 21, 22},
          {32, 0, 13, 16},
          {32, 1, 23, 24}}},
        {2,
         64,
         {{1, 32},
          {33, 48},
          {49, 56},
          {57, 60},
          {75, 76},
          {79, 79},
          {61, 64},
          {65, 68},
          {69, 72},
          {73, 74},
          {77, 78},
          {80, 80},
          {81, 81}},
         79,
         80,
         81,
         {{69, 1, 57},
          {70, 1, 58},
          {71, 1, 59},
          {72, 1, 60},
          {77, 1, 76},
          {78, 1, 75},
          {81, 0, 77},
          {81, 1, 78}},
         {{61, 0, 1, 8},
          {61, 1, 33, 36},
          {62, 0, 9, 16},
          {62, 1, 37, 40},
          {63, 0, 17, 24},
          {63, 1, 41, 44},
          {64, 0, 25, 32},
          {64, 1, 45, 48},
          {65, 1, 49, 50},
          {66, 1, 51, 52},
          {67, 1, 53, 54},
          {68, 1, 55, 56}}},
        {2,
         128,
         {{1, 32},
          {33, 64},
          {65, 80},
          {81, 96},
          {97, 104},
          {105, 112},
          {113, 120},
          {121, 124},
          {143, 144},
          {147, 147},
          {125, 128},
          {129, 132},
          {133, 136},
          {137, 140},
          {141, 142},
          {145, 146},
          {148, 148},
          {149, 149}},
         147,
         148,
         149,
         {{137, 1, 121},
          {138, 1, 122},
          {139, 1, 123},
          {140, 1, 124},
          {145, 1, 144},
          {146, 1, 143},
          {149, 0, 145},
          {149, 1, 146}},
         {{125, 0, 1, 16},
          {125, 1, 65, 72},
          {126, 0, 17, 32},
          {126, 1, 73, 80},
          {127, 0, 33, 48},
          {127, 1, 81, 88},
          {128, 0, 49, 64},
          {128, 1, 89, 96},
          {129, 1, 97, 100},
          {130, 1, 101, 104},
          {131, 1, 105, 108},
          {132, 1, 109, 112},
          {133, 1, 113, 114},
          {134, 1, 115, 116},
          {135, 1, 117, 118},
          {136, 1, 119, 120}}},
    };
    return boegen;
}

// Label for failure messages, since one test loops over all sheets and gtest would otherwise not
// tell them apart.
std::string Name(const tBogen& b) {
    return "Typ " + std::to_string(b.typ) + ", Größe " + std::to_string(b.groesse);
}

} // namespace

TEST(KOSysteme, KeysTypesNamesAndRangesCoverOneTo128WithoutGaps) {
    // Twelve systems: three families of four sizes each.
    const QVector<tSystemDefinition> alle = KOSysteme();
    ASSERT_EQ(alle.size(), 12);
    struct tErwartet {
        int typ, erstesPK;
        const char* name;
    };
    // Each family gets four consecutive keys starting at erstesPK, so 1 to 4, 5 to 8 and 9 to 12.
    const tErwartet erwartet[] = {{8, 1, "KO-System ohne Trostrunde"},
                                  {5, 5, "KO-System mit einfacher Trostrunde"},
                                  {2, 9, "KO-System mit doppelter Trostrunde"}};
    for (const tErwartet& e : erwartet) {
        // MinTN of each size is one above MaxTN of the previous one, so the ranges are 1–16,
        // 17–32, 33–64 and 65–128 with no gap or overlap.
        int naechsteMin = 1;
        int pk = e.erstesPK;
        for (int groesse : {16, 32, 64, 128}) {
            const tSystemDefinition& s = System(alle, e.typ, groesse);
            // Post-increment checks the current key and moves on to the next size's key.
            EXPECT_EQ(s.WettkampfsystemPK, pk++);
            EXPECT_EQ(S(s.Bezeichnung), std::string(e.name) + " " + std::to_string(groesse));
            EXPECT_EQ(s.MinTN, naechsteMin);
            EXPECT_EQ(s.MaxTN, groesse);
            EXPECT_EQ(s.MaxStichkampfTN, 0);
            naechsteMin = groesse + 1;
        }
    }
}

TEST(KOSysteme, StructuralCheckFindsNothing) {
    // An empty message list from the structural check counts as a sound definition.
    for (const tSystemDefinition& s : KOSysteme())
        EXPECT_EQ(Liste(DefinitionPruefen(s)), "") << S(s.Bezeichnung);
}

TEST(KOSysteme, FightNumbersAreThoseTheSheetDraws) {
    const QVector<tSystemDefinition> alle = KOSysteme();
    for (const tBogen& b : Boegen()) {
        const tSystemDefinition& s = System(alle, b.typ, b.groesse);
        QSet<int> gezeichnet;
        for (const auto& [von, bis] : b.spalten)
            for (int k = von; k <= bis; ++k)
                EXPECT_TRUE(!gezeichnet.contains(k)) << Name(b) << ": fight " << k << " drawn twice";
        // Collects every drawn fight number into one set.
        for (const auto& [von, bis] : b.spalten)
            for (int k = von; k <= bis; ++k)
                gezeichnet.insert(k);
        // The rows must be exactly the drawn fights: none left out and none added.
        QSet<int> definiert;
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            definiert.insert(f.KampfNR);
        EXPECT_EQ(definiert, gezeichnet) << Name(b);
        // The first column holds the start-list fights.
        QSet<int> start;
        for (const tDefStartliste& z : s.Startliste)
            start.insert(z.KampfNr);
        // The first column holds half as many fights as the size; for 16 that is fights 1 to 8.
        const QVector<int> erste = Bereich(1, b.groesse / 2);
        EXPECT_EQ(start, QSet<int>(erste.begin(), erste.end())) << Name(b);
    }
}

TEST(KOSysteme, FinalAndFightsForPlacesThreeAndFiveAreWhereTheSheetDrawsThem) {
    const QVector<tSystemDefinition> alle = KOSysteme();
    for (const tBogen& b : Boegen()) {
        const tSystemDefinition& s = System(alle, b.typ, b.groesse);
        for (const tDefFortfuehrung& f : s.Fortfuehrung) {
            // 3 marks the fight for place 3, 5 the fight for place 5, -1 any other fight; the
            // order of the ternary means a sheet with platz5 == 0 only yields -1 or 3.
            const int sonder = f.KampfNR == b.platz3 ? 3 : f.KampfNR == b.platz5 ? 5 : -1;
            EXPECT_EQ(f.SonderkampfPK, sonder) << Name(b) << ", fight " << f.KampfNR;
            if (sonder > 0) {
                // A special fight also carries its kind as its area.
                EXPECT_EQ(f.BereichPK, sonder) << Name(b) << ", fight " << f.KampfNR;
            }
            // Fights are numbered in an order in which they can be fought.
            for (int ziel : {f.SiegerKampfNR, f.VerliererKampfNR})
                if (ziel > 0) {
                    // Every target has a higher number, so playing in ascending fight order always
                    // finds both sides of a fight already decided; -1 targets are skipped by ziel
                    // > 0.
                    EXPECT_GT(ziel, f.KampfNR) << Name(b);
                }
        }
        const tDefFortfuehrung* finale = Kampf(s, b.finale);
        ASSERT_NE(finale, nullptr);
        // The final passes nobody on, and it lies in area 0.
        EXPECT_EQ(finale->SiegerKampfNR, -1) << Name(b);
        EXPECT_EQ(finale->VerliererKampfNR, -1) << Name(b);
        EXPECT_EQ(finale->BereichPK, 0) << Name(b);
        // In every variant of a class the final gives places 1 and 2.
        int eins = 0, zwei = 0;
        // Counts over all variant rows. Exactly one row for place 1 and one for place 2 means
        // these lines are the same whether or not the fights for places 3 and 5 are held; type 1
        // is the winner and type 2 the loser of the final.
        for (const tDefErgebnis& e : s.Ergebnis) {
            if (e.PlatzNR == 1) {
                ++eins;
                EXPECT_EQ(e.PlatzTyp, 1);
                EXPECT_EQ(e.KampfNR, b.finale) << Name(b);
            }
            if (e.PlatzNR == 2) {
                ++zwei;
                EXPECT_EQ(e.PlatzTyp, 2);
                EXPECT_EQ(e.KampfNR, b.finale) << Name(b);
            }
        }
        EXPECT_EQ(eins, 1) << Name(b);
        EXPECT_EQ(zwei, 1) << Name(b);
    }
}

TEST(KOSysteme, LosersGoWhereTheSheetMarksThem) {
    const QVector<tSystemDefinition> alle = KOSysteme();
    for (const tBogen& b : Boegen()) {
        const tSystemDefinition& s = System(alle, b.typ, b.groesse);
        // Every loser who moves on at once stands as a loser mark on the sheet, and only those.
        std::set<std::tuple<int, int, int>> sofort;
        // (target fight, side) to the set of fights whose losers wait for that line.
        QMap<std::pair<int, int>, QSet<int>> wartend;
        for (const tDefFortfuehrung& f : s.Fortfuehrung) {
            // Rows without a loser target (VerliererKampfNR below 1) say nothing about loser
            // marks.
            if (f.VerliererKampfNR < 1)
                continue;
            // A positive WarteAufSiegerAusKampf makes the loser wait, so he is grouped with the
            // others of that line instead of becoming a mark.
            if (f.WarteAufSiegerAusKampf > 0)
                wartend[{f.VerliererKampfNR, f.VerliererFarbe}].insert(f.KampfNR);
            else
                sofort.insert({f.VerliererKampfNR, f.VerliererFarbe, f.KampfNR});
        }
        std::set<std::tuple<int, int, int>> marken;
        for (const tMarke& m : b.marken)
            marken.insert({m.kampf, m.seite, m.verliererAus});
        // Comparing std::set instances ignores order, so the sheet may list its marks in any
        // sequence, but a mark too many or too few fails.
        EXPECT_EQ(sofort, marken) << Name(b);
        // The notes on the repechage boxes name exactly the fights whose losers wait there.
        for (const tHinweis& h : b.hinweise) {
            // Each note's range must match the waiting set of its line exactly; for example the
            // note {13, 0, 1, 2} of the double repechage of 16 requires exactly the losers of 1
            // and 2 waiting on the red line of 13.
            const QVector<int> von = Bereich(h.von, h.bis);
            EXPECT_EQ(wartend.value({h.kampf, h.seite}), QSet<int>(von.begin(), von.end()))
                << Name(b) << ", fight " << h.kampf << " side " << h.seite;
        }
        if (!b.hinweise.isEmpty()) {
            // Together with the per-note check, this rules out a waiting line that the sheet does
            // not note.
            EXPECT_EQ(wartend.size(), b.hinweise.size()) << Name(b);
        }
    }
}

TEST(KOSysteme, RepechageLosersWaitForThePoolFinalOfTheirConqueror) {
    // In the single repechage only those come back who lost to a finalist: a loser before the
    // pool final waits for the pool final his conqueror must win next (whose winner is a
    // finalist). In the double repechage he waits for the pool final (quarter-final of the four
    // pools) whose winner goes to a semi-final. Without repechage nobody waits.
    const QVector<tSystemDefinition> alle = KOSysteme();
    for (const tBogen& b : Boegen()) {
        const tSystemDefinition& s = System(alle, b.typ, b.groesse);
        // Fights along which a winner reaches the final, with their distance to it.
        for (const tDefFortfuehrung& f : s.Fortfuehrung) {
            // Without repechage, no row may make a loser wait.
            if (b.typ == 8) {
                EXPECT_LE(f.WarteAufSiegerAusKampf, 0) << Name(b);
                continue;
            }
            // Only rows in area 0 with a loser target and a waiting loser are checked; the special
            // fights and losers who enter at once are skipped.
            if (f.BereichPK != 0 || f.VerliererKampfNR < 1 || f.WarteAufSiegerAusKampf <= 0)
                continue;
            // The fights a winner of f passes through, in order, starting with f's winner target
            // and ending when Kampf returns nullptr.
            QVector<int> weg;
            for (const tDefFortfuehrung* k = Kampf(s, f.SiegerKampfNR); k; k = Kampf(s, k->SiegerKampfNR))
                weg << k->KampfNR;
            // A loser may only wait for a fight that the one who beat him must still fight.
            ASSERT_TRUE(weg.contains(f.WarteAufSiegerAusKampf)) << Name(b) << ", fight " << f.KampfNR;
            const tDefFortfuehrung* poolFinale = Kampf(s, f.WarteAufSiegerAusKampf);
            // Single repechage: pool final then final. Double repechage: pool final, semi-final,
            // then final.
            const int nachPoolFinale = b.typ == 5 ? 1 : 2; // rounds from the pool final to the final
            // Distance along the path; for a path of 11, 14, 19 with pool final 14 and final 19,
            // the result is 2 - 1 = 1, as the single repechage requires.
            EXPECT_EQ(weg.indexOf(b.finale) - weg.indexOf(poolFinale->KampfNR), nachPoolFinale)
                << Name(b) << ", fight " << f.KampfNR;
            // The pool final's own loser enters at once.
            EXPECT_LE(poolFinale->WarteAufSiegerAusKampf, 0) << Name(b);
            EXPECT_GT(poolFinale->VerliererKampfNR, 0) << Name(b);
        }
    }
}

TEST(KOSysteme, StartListSpreadsConsecutiveStartNumbersOverTheSheet) {
    // The pairs of 16 as they are given to the referees' table.
    const tSystemDefinition& s16 = System(KOSysteme(), 8, 16);
    // Row i of the start list is fight i + 1, with the red and white start numbers given here.
    const QVector<std::pair<int, int>> paare16 = {{1, 9},  {5, 13}, {3, 11}, {7, 15},
                                                  {2, 10}, {6, 14}, {4, 12}, {8, 16}};
    ASSERT_EQ(s16.Startliste.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s16.Startliste.at(i).KampfNr, i + 1);
        EXPECT_EQ(s16.Startliste.at(i).StartNRRot, paare16.at(i).first);
        EXPECT_EQ(s16.Startliste.at(i).StartNRWeiss, paare16.at(i).second);
    }
    for (const tSystemDefinition& s : KOSysteme()) {
        const int n = s.MaxTN;
        // Index is start number - 1 and the value is the line on the sheet.
        QVector<int> reihe(n); // position on the sheet (0 = top line) by start number
        QSet<int> gesehen;
        for (const tDefStartliste& z : s.Startliste) {
            // Red holds the better position and meets one from the other half of the numbers, so a
            // draw of at least half the size puts every free position against a participant.
            EXPECT_EQ(z.StartNRWeiss - z.StartNRRot, n / 2) << S(s.Bezeichnung);
            reihe[z.StartNRRot - 1] = 2 * (z.KampfNr - 1);
            reihe[z.StartNRWeiss - 1] = 2 * (z.KampfNr - 1) + 1;
            gesehen << z.StartNRRot << z.StartNRWeiss;
        }
        // n distinct start numbers in n/2 rows of two means no start number appears twice.
        ASSERT_EQ(gesehen.size(), n) << S(s.Bezeichnung);
        // Start numbers 1 to 2^j stand in 2^j different parts of the sheet.
        for (int teile = 2; teile <= n; teile *= 2) {
            QSet<int> belegt;
            for (int nr = 1; nr <= teile; ++nr)
                belegt.insert(reihe.at(nr - 1) / (n / teile));
            EXPECT_EQ(belegt.size(), teile) << S(s.Bezeichnung) << ", " << teile << " parts";
        }
        // Any two consecutive start numbers (club mates in the draw) stand in different halves.
        for (int nr = 1; nr < n; ++nr)
            EXPECT_NE(reihe.at(nr - 1) / (n / 2), reihe.at(nr) / (n / 2)) << S(s.Bezeichnung) << ", " << nr;
    }
}

// ---------------------------------------------------------------------------------------------
// A tournament run by the recording rules (tFortfuehrungsSimulator).

namespace {

// One run of a class. Entries read "place=participant" and are compared as one joined string, so
// their order matters.
struct tLauf {
    int typ, groesse, teilnehmer;
    // Expected when both fights are held; the variants with only one of them are checked just for
    // the number of entries in this string.
    const char* mitKaempfen;     // places with the fights for place 3 and 5
    // Expected when neither is held; for example "4=4" becomes "3=4", because without the fight
    // for place 3 both who would meet there are third.
    const char* ohneKaempfe;     // places without them
    // Participants who fought in the repechage; an empty vector skips this check.
    std::vector<int> trostrunde; // who fights in the repechage (checked when not empty)
};

} // namespace

TEST(KOSysteme, FullTournamentFillsThePlaceLinesByTheRecordingRules) {
    // Participant i is drawn to start position i; red wins every fight that is fought.
    const tLauf laeufe[] = {
        {8, 16, 16, "1=1 2=2 3=3 4=4 5=5 5=7 5=6 5=8", "1=1 2=2 3=3 3=4 5=5 5=7 5=6 5=8", {}},
        {8, 16, 11, "1=1 2=2 3=3 4=4 5=5 5=7 5=6 5=8", "1=1 2=2 3=3 3=4 5=5 5=7 5=6 5=8", {}},
        {8, 16, 5, "1=1 2=2 3=3 4=4 5=5", "1=1 2=2 3=3 3=4 5=5", {}},
        {8, 32, 32, "1=1 2=2 3=3 4=4 5=5 5=7 5=6 5=8", "1=1 2=2 3=3 3=4 5=5 5=7 5=6 5=8", {}},
        {8, 32, 20, "1=1 2=2 3=3 4=4 5=5 5=7 5=6 5=8", "1=1 2=2 3=3 3=4 5=5 5=7 5=6 5=8", {}},
        {5,
         16,
         16,
         "1=1 2=2 3=10 4=9 5=4 6=3 7=6 7=5",
         "1=1 2=2 3=10 3=9 5=4 5=3 7=6 7=5",
         {3, 4, 5, 6, 9, 10}},
        {5,
         16,
         11,
         "1=1 2=2 3=10 4=9 5=4 6=3 7=6 7=5",
         "1=1 2=2 3=10 3=9 5=4 5=3 7=6 7=5",
         {3, 4, 5, 6, 9, 10}},
        {5, 16, 5, "1=1 2=2 3=4 4=5 5=3", "1=1 2=2 3=4 3=5 5=3", {3, 4, 5}},
        {5, 32, 32, "1=1 2=2 3=18 4=17 5=4 6=3 7=6 7=5", "1=1 2=2 3=18 3=17 5=4 5=3 7=6 7=5", {}},
        {5, 32, 20, "1=1 2=2 3=18 4=17 5=4 6=3 7=6 7=5", "1=1 2=2 3=18 3=17 5=4 5=3 7=6 7=5", {}},
        {2,
         16,
         16,
         "1=1 2=2 3=9 4=10 5=4 6=3 7=11 7=12",
         "1=1 2=2 3=9 3=10 5=4 5=3 7=11 7=12",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, 16, 11, "1=1 2=2 3=9 4=10 5=4 6=3 7=11 7=8", "1=1 2=2 3=9 3=10 5=4 5=3 7=11 7=8", {}},
        {2, 16, 5, "1=1 2=2 3=5 4=3 5=4", "1=1 2=2 3=5 3=3 5=4", {3, 4, 5}},
        {2, 32, 32, "1=1 2=2 3=17 4=18 5=4 6=3 7=19 7=20", "1=1 2=2 3=17 3=18 5=4 5=3 7=19 7=20", {}},
        {2, 32, 20, "1=1 2=2 3=17 4=18 5=4 6=3 7=19 7=20", "1=1 2=2 3=17 3=18 5=4 5=3 7=19 7=20", {}},
    };
    const QVector<tSystemDefinition> alle = KOSysteme();
    for (const tLauf& l : laeufe) {
        const tSystemDefinition& s = System(alle, l.typ, l.groesse);
        // Split only to count entries for the variants with exactly one of the two fights.
        const QStringList mit = QString::fromLatin1(l.mitKaempfen).split(QLatin1Char(' '));
        for (bool mit3 : {true, false})
            for (bool mit5 : {true, false}) {
                const std::string fall = S(s.Bezeichnung) + ", " + std::to_string(l.teilnehmer) + " TN" +
                                         (mit3 ? ", mit" : ", ohne") + " Kampf um Platz 3" +
                                         (mit5 ? ", mit" : ", ohne") + " Kampf um Platz 5";
                // The simulator takes the system, the number of participants and whether the
                // fights for places 3 and 5 are held.
                tFortfuehrungsSimulator t(s, l.teilnehmer, mit3, mit5);
                t.Spielen();
                // Any undecided fight is listed, one per line, in the failure message.
                EXPECT_EQ(Liste(t.Offen()), "") << fall << ": fights left undecided";
                QVector<int> doppelt;
                // Plaetze reports, through doppelt, participants who end up on more than one place
                // line.
                const QStringList plaetze = t.Plaetze(&doppelt);
                EXPECT_TRUE(doppelt.isEmpty()) << fall << ": placed twice: " << doppelt.size();
                // mit3 == mit5 means both fights are held or neither is, the two variants with a
                // fully written expectation.
                if (mit3 == mit5) {
                    EXPECT_EQ(S(plaetze.join(QLatin1Char(' '))), mit3 ? l.mitKaempfen : l.ohneKaempfe)
                        << fall;
                } else {
                    EXPECT_EQ(plaetze.size(), mit.size()) << fall;
                }
                // A full field must fill all eight place lines of a class.
                if (l.teilnehmer == l.groesse) {
                    EXPECT_EQ(plaetze.size(), 8) << fall << ": every place line gets a participant";
                }
                if (!l.trostrunde.empty()) {
                    // Compared as sets, so the order in the table does not matter.
                    EXPECT_EQ(t.InDerTrostrunde(), QSet<int>(l.trostrunde.begin(), l.trostrunde.end()))
                        << fall;
                }
            }
    }
}

TEST(KOSysteme, EverySystemAndFieldSizeRunsToTheEnd) {
    // Small, half-full and full fields in all four variants of a class: no fight is left
    // hanging, nobody is placed twice, and as many lines are filled as there are participants
    // (at most the eight lines of a class) wherever that is certain.
    for (const tSystemDefinition& s : KOSysteme()) {
        // For 16 this gives 1, 2, 3, 9 and 16 participants.
        for (int n : {1, 2, 3, s.MaxTN / 2 + 1, s.MaxTN}) {
            for (bool mit3 : {true, false})
                for (bool mit5 : {true, false}) {
                    const std::string fall = S(s.Bezeichnung) + ", " + std::to_string(n) + " TN, " +
                                             std::to_string(mit3) + std::to_string(mit5);
                    tFortfuehrungsSimulator t(s, n, mit3, mit5);
                    t.Spielen();
                    EXPECT_EQ(Liste(t.Offen()), "") << fall;
                    QVector<int> doppelt;
                    const QStringList plaetze = t.Plaetze(&doppelt);
                    EXPECT_TRUE(doppelt.isEmpty()) << fall;
                    // ASSERT rather than EXPECT, so that first() below is never called on an empty
                    // list.
                    ASSERT_FALSE(plaetze.isEmpty()) << fall;
                    // Red always wins, so participant 1 must be first.
                    EXPECT_EQ(S(plaetze.first()), "1=1") << fall;
                    // For a field of half the size plus one, the number of filled lines is not
                    // fixed, so only the other sizes check it.
                    if (n != s.MaxTN / 2 + 1) {
                        // n = 3 expects three lines; n = 16 expects eight.
                        EXPECT_EQ(plaetze.size(), std::min(n, 8)) << fall;
                    }
                }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The structural check itself: every fault it is meant to find, planted into a sound system.

TEST(DefinitionPruefen, AcceptsPoolsAndPlayOffsWhosePlacingsNameOneTarget) {
    // Pools (area 6) and their play-offs (92 to 96) name the same final-round targets many
    // times, and the losers of the final round wait for the semi-finals.
    const QVector<tSystemDefinition> njv = NjvSysteme();
    ASSERT_FALSE(njv.isEmpty());
    // The first NJV system must pass unchanged.
    EXPECT_EQ(Liste(DefinitionPruefen(njv.at(0))), "");
}

TEST(DefinitionPruefen, FindsPlantedFaults) {
    // One planted change: a label, the change to a copy of the sound system and a text the check
    // must report.
    struct tFall {
        const char* name;
        std::function<void(tSystemDefinition&)> aendern;
        const char* meldung;
    };
    // Mutable access to a fight row of the copy; it throws when the fight is absent, so a wrong
    // fight number in a case fails loudly.
    auto kampf = [](tSystemDefinition& s, int nr) -> tDefFortfuehrung& {
        for (tDefFortfuehrung& f : s.Fortfuehrung)
            if (f.KampfNR == nr)
                return f;
        throw std::runtime_error("fight missing");
    };
    // Works on the single repechage of 16: main round 1-14, final 19, repechage 15-18, place
    // fights 20 and 21.
    const tFall faelle[] = {
        {"participant range", [](tSystemDefinition& s) { s.MinTN = 17; }, "Teilnehmerbereich 17 bis 16"},
        {"size of a row", [&](tSystemDefinition& s) { kampf(s, 3).Groesse = 32; },
         "Kampf 3: Größe 32 statt 16"},
        {"fight number",
         [](tSystemDefinition& s) {
             // Copies the last row under a number above the range named in the expected message.
             tDefFortfuehrung f = s.Fortfuehrung.last();
             f.KampfNR = 300;
             s.Fortfuehrung << f;
         },
         "Kampfnummer 300 liegt nicht zwischen 1 und 256"},
        {"missing target", [&](tSystemDefinition& s) { kampf(s, 13).SiegerKampfNR = 40; },
         "Kampf 13: Siegerziel 40 gibt es nicht"},
        {"target without side", [&](tSystemDefinition& s) { kampf(s, 13).SiegerFarbe = -1; },
         "Kampf 13: Siegerziel 19 ohne Seite"},
        {"two origins", [&](tSystemDefinition& s) { kampf(s, 10).SiegerFarbe = 0; },
         "Kampf 13 rot: mehrere Herkünfte (Sieger aus 9, Sieger aus 10)"},
        {"no origin", [&](tSystemDefinition& s) { kampf(s, 10).SiegerFarbe = 0; },
         "Kampf 13 weiß: keine Herkunft"},
        {"start position twice", [](tSystemDefinition& s) { s.Startliste[1].StartNRWeiss = 16; },
         "Startplatz 16 steht in Kampf 2 und in Kampf 8"},
        {"start position unused", [](tSystemDefinition& s) { s.Startliste[1].StartNRWeiss = 16; },
         "Startplatz 13 kommt in keinem Kampf vor"},
        {"start position above size", [](tSystemDefinition& s) { s.Startliste[7].StartNRWeiss = 17; },
         "Kampf 8: Startplatz 17 liegt nicht zwischen 1 und 16"},
        {"follow-up fight unmarked", [&](tSystemDefinition& s) { kampf(s, 15).TNHabenschonGEK = -1; },
         "Folgekampf 15 ist nicht als Folgekampf markiert"},
        {"start fight marked as follow-up", [&](tSystemDefinition& s) { kampf(s, 2).TNHabenschonGEK = 1; },
         "Kampf 2 steht in der Startliste, ist aber als Folgekampf markiert"},
        {"unreachable fight", [](tSystemDefinition& s) { s.Startliste.removeFirst(); },
         "Kampf 1 ist von keinem Startplatz aus erreichbar"},
        {"circle",
         [&](tSystemDefinition& s) {
             // The final sends its winner back to the red side of 13, closing a loop.
             kampf(s, 19).SiegerKampfNR = 13;
             kampf(s, 19).SiegerFarbe = 0;
         },
         "im Kreis"},
        {"two waiting losers on one way", [&](tSystemDefinition& s) { kampf(s, 9).VerliererFarbe = 0; },
         "Kampf 16 rot: die Verlierer aus 9 und 1 warten beide auf Kampf 13 und können beide nachrücken"},
        {"a way that lets nobody in", [&](tSystemDefinition& s) { kampf(s, 9).VerliererFarbe = 0; },
         "Kampf 16 weiß: wer über Kampf 1 in Kampf 13 kommt, lässt keinen wartenden Verlierer nach"},
        {"waiting for a fight the conqueror cannot reach",
         [&](tSystemDefinition& s) {
             // The losers of 5 to 8 wait for 13, which the winners of 5 to 8 never reach.
             for (int k : {5, 6, 7, 8})
                 kampf(s, k).WarteAufSiegerAusKampf = 13;
         },
         "Kampf 15 rot: der Sieger aus Kampf 5 kann Kampf 13 nicht erreichen"},
        {"waiting for different fights",
         [&](tSystemDefinition& s) { kampf(s, 5).WarteAufSiegerAusKampf = 13; },
         "Kampf 15 rot: die wartenden Verlierer warten auf verschiedene Kämpfe"},
        {"waiting without a loser target",
         [&](tSystemDefinition& s) { kampf(s, 19).WarteAufSiegerAusKampf = 13; },
         "Kampf 19 wartet auf Kampf 13, hat aber kein Verliererziel"},
        {"fight for place 3 feeds an ordinary fight",
         [&](tSystemDefinition& s) {
             // The fight for place 3 sends its winner into the final.
             kampf(s, 20).SiegerKampfNR = 19;
             kampf(s, 20).SiegerFarbe = 0;
         },
         "Kampf 20: Siegerziel 19: der Kampf um Platz 3 schickt in einen Kampf"},
        {"place line without fight", [](tSystemDefinition& s) { s.Ergebnis[0].KampfNR = 99; },
         "Platzzeile 1 (Pool 0, Bereich 0): Kampf 99 gibt es nicht"},
        {"place line for the fight for place 3 in every class",
         [](tSystemDefinition& s) {
             // The same change appears in two cases because one change yields two messages, each
             // checked on its own.
             for (tDefErgebnis& e : s.Ergebnis)
                 if (e.KampfNR == 20 && e.PlatzNR == 3)
                     e.KampfumPlatz3 = 0;
         },
         "Platzzeile 3 (Pool 0, Bereich 0): Kampf 20 gibt es ohne Kampf um Platz 3"},
        {"line number twice in one variant",
         [](tSystemDefinition& s) {
             for (tDefErgebnis& e : s.Ergebnis)
                 if (e.KampfNR == 20 && e.PlatzNR == 3)
                     e.KampfumPlatz3 = 0;
         },
         "Platzzeile 3 (Pool 0, Bereich 0) gilt ohne Kampf um Platz 3, mit Kampf um Platz 5 zweimal"},
        {"one result on two lines",
         [](tSystemDefinition& s) {
             // The row whose PlatzPK is 8 is pointed at fight 15.
             for (tDefErgebnis& e : s.Ergebnis)
                 if (e.PlatzPK == 8)
                     e.KampfNR = 15;
         },
         "Platzzeile 8 (Pool 0, Bereich 0): der Verlierer aus Kampf 15 steht"},
        {"unknown place kind", [](tSystemDefinition& s) { s.Ergebnis[0].PlatzTyp = 4; },
         "Platzzeile 1 (Pool 0, Bereich 0): unbekannte Art 4"},
    };
    // A copy of the single repechage of 16; it must pass first, so any message after a change
    // stems from that change.
    const tSystemDefinition gesund = System(KOSysteme(), 5, 16);
    ASSERT_EQ(Liste(DefinitionPruefen(gesund)), "");
    for (const tFall& f : faelle) {
        // Each case starts from a fresh copy, so changes never pile up.
        tSystemDefinition s = gesund;
        f.aendern(s);
        const QStringList fehler = DefinitionPruefen(s);
        // A substring match lets the check's message carry more text than the expected fragment.
        const bool gefunden = std::any_of(fehler.begin(), fehler.end(), [&](const QString& m) {
            return m.contains(QString::fromUtf8(f.meldung));
        });
        EXPECT_TRUE(gefunden) << f.name << ": expected \"" << f.meldung << "\", got:\n" << Liste(fehler);
    }
}

TEST(DefinitionPruefen, FindsPlantedFaultsInPoolsAndPlayOffs) {
    // Same case layout as above, applied to the first NJV system.
    struct tFall {
        const char* name;
        std::function<void(tSystemDefinition&)> aendern;
        const char* meldung;
    };
    // Mutable access to the start row of a fight; it throws when that fight has no start row.
    auto startzeile = [](tSystemDefinition& s, int nr) -> tDefStartliste& {
        for (tDefStartliste& z : s.Startliste)
            if (z.KampfNr == nr)
                return z;
        throw std::runtime_error("start row missing");
    };
    const tFall faelle[] = {
        {"two pools placing into one side",
         [](tSystemDefinition& s) {
             for (tDefFortfuehrung& f : s.Fortfuehrung)
                 if (f.KampfNR == 3)
                     f.SiegerKampfNR = 77; // a pool 2 fight names pool 1's target for its first placed
         },
         "Kampf 77 rot: mehrere Herkünfte (Platzierung Sieger Pool 1, Platzierung Sieger Pool 2)"},
        {"pool fight on a play-off position",
         [&](tSystemDefinition& s) { startzeile(s, 1).StartNRWeiss = 21; },
         "Startplatz 21 steht in einem Poolkampf und in einem Stichkampf"},
        {"play-off position within the size", [&](tSystemDefinition& s) { startzeile(s, 41).StartNRRot = 5; },
         "Stichkampf 41: Startplatz 5 liegt nicht über der Systemgröße 20"},
    };
    // The first NJV system as the sound starting point.
    const tSystemDefinition gesund = NjvSysteme().at(0);
    for (const tFall& f : faelle) {
        // Fresh copy per case, so the changes of earlier cases do not carry over.
        tSystemDefinition s = gesund;
        f.aendern(s);
        const QStringList fehler = DefinitionPruefen(s);
        const bool gefunden = std::any_of(fehler.begin(), fehler.end(), [&](const QString& m) {
            return m.contains(QString::fromUtf8(f.meldung));
        });
        EXPECT_TRUE(gefunden) << f.name << ": expected \"" << f.meldung << "\", got:\n" << Liste(fehler);
    }
}
