#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

#include "SchemaAnlegen.h"
#include "Systeme.h"
#include "support/TestDatenbank.h"

// The round robins and pre-pooled systems: their keys and ranges, the structural check, the
// fights the fight sheets draw, the ties that their play-offs must cover, the final-round draw of
// the 20-participant system and how systems 31 and 33 come through the program's schema upgrade.

namespace {

std::string S(const QString& t) {
    return t.toStdString();
}

const tSystemDefinition& System(int pk) {
    static const QVector<tSystemDefinition> alle = PoolSysteme();
    for (const tSystemDefinition& s : alle)
        if (s.WettkampfsystemPK == pk)
            return s;
    static const tSystemDefinition leer;
    ADD_FAILURE() << "no system " << pk;
    return leer;
}

// The numbers in ascending order, for messages.
std::string Liste(const QSet<int>& zahlen) {
    QList<int> z = zahlen.values();
    std::sort(z.begin(), z.end());
    QStringList t;
    for (int x : z)
        t << QString::number(x);
    return S(t.join(QStringLiteral(", ")));
}

const tDefFortfuehrung* Fort(const tSystemDefinition& s, int kampf) {
    for (const tDefFortfuehrung& f : s.Fortfuehrung)
        if (f.KampfNR == kampf)
            return &f;
    return nullptr;
}

const tDefStartliste* Start(const tSystemDefinition& s, int kampf) {
    for (const tDefStartliste& z : s.Startliste)
        if (z.KampfNr == kampf)
            return &z;
    return nullptr;
}

bool Stichkampf(int bereich) {
    return bereich >= 92 && bereich <= 96;
}

int Startplatz(const tDefStartliste* z, int seite) {
    return !z ? -1 : seite == 0 ? z->StartNRRot : z->StartNRWeiss;
}

// Target of place 1, 2 or 3 of a pool fight (winner, loser, third column).
std::pair<int, int> Platzziel(const tDefFortfuehrung& f, int platz) {
    if (platz == 1)
        return {f.SiegerKampfNR, f.SiegerFarbe};
    if (platz == 2)
        return {f.VerliererKampfNR, f.VerliererFarbe};
    return {f.DritterKampfNR, f.DritterFarbe};
}

QVector<const tDefFortfuehrung*> Poolkaempfe(const tSystemDefinition& s, int pool) {
    QVector<const tDefFortfuehrung*> k;
    for (const tDefFortfuehrung& f : s.Fortfuehrung)
        if (f.BereichPK == 6 && f.Pool == pool)
            k << &f;
    return k;
}

} // namespace

// ---- Keys, ranges and the structural check ----

TEST(SystemePools, KeysRangesAndStructuralCheck) {
    // system, type, MinTN, MaxTN
    const int erwartet[][4] = {{27, 6, 5, 5},  {28, 6, 6, 6},   {29, 6, 7, 7}, {30, 6, 8, 8},
                               {31, 6, 9, 10}, {33, 6, 11, 20}, {41, 4, 1, 1}, {42, 4, 2, 2},
                               {43, 4, 3, 3},  {44, 4, 4, 4},   {45, 4, 5, 5}, {46, 4, 6, 6}};
    const QVector<tSystemDefinition> systeme = PoolSysteme();
    ASSERT_EQ(systeme.size(), int(std::size(erwartet)));
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e[0]);
        const tSystemDefinition& s = System(e[0]);
        EXPECT_EQ(s.TypPK, e[1]);
        EXPECT_EQ(s.MinTN, e[2]);
        EXPECT_EQ(s.MaxTN, e[3]);
        EXPECT_FALSE(s.Bezeichnung.isEmpty());
        const QStringList fehler = DefinitionPruefen(s);
        EXPECT_TRUE(fehler.isEmpty()) << S(fehler.join(QLatin1Char('\n')));

        int hoechster = 0;
        for (const tDefStartliste& z : s.Startliste)
            hoechster = std::max({hoechster, z.StartNRRot, z.StartNRWeiss});
        EXPECT_EQ(s.MaxStichkampfTN, hoechster);
    }
}

// The placing of a round robin or pool is written by the pool evaluation, which takes a pool as
// placed as soon as it finds a line of area 0 in it. So the definition gives such lines only for
// the overall result of a pre-pooled system (pool 0), never for a pool that is evaluated; the
// play-off lines are the play-off areas' own. No line may be line 2 marked for classes without a
// fight for place 3: the schema upgrade renumbers those lines to 3.
TEST(SystemePools, PlaceLinesLeaveTheEvaluatedPoolsToTheEvaluation) {
    for (const tSystemDefinition& s : PoolSysteme()) {
        SCOPED_TRACE(s.WettkampfsystemPK);
        for (const tDefErgebnis& e : s.Ergebnis) {
            if (e.StichkampfBereichPK == 0)
                EXPECT_TRUE(s.TypPK == 6 && e.Pool == 0) << "line " << e.PlatzPK << " pool " << e.Pool;
            else
                EXPECT_TRUE(Stichkampf(e.StichkampfBereichPK)) << e.StichkampfBereichPK;
            EXPECT_FALSE(e.PlatzPK == 2 && e.KampfumPlatz3 == -1) << "pool " << e.Pool;
        }
        // The overall result box shows up to eight lines, numbered without gaps in each variant of a
        // class (with or without the fights for places 3 and 5).
        if (s.TypPK != 6)
            continue;
        for (int k3 : {-1, 1})
            for (int k5 : {-1, 1}) {
                QVector<int> zeilen;
                for (const tDefErgebnis& e : s.Ergebnis)
                    if (e.Pool == 0 && e.StichkampfBereichPK == 0 && e.KampfumPlatz3 * k3 <= 0 &&
                        e.KampfumPlatz5 * k5 <= 0)
                        zeilen << e.PlatzPK;
                std::sort(zeilen.begin(), zeilen.end());
                ASSERT_FALSE(zeilen.isEmpty());
                EXPECT_LE(zeilen.size(), 8);
                for (int i = 0; i < zeilen.size(); ++i)
                    EXPECT_EQ(zeilen.at(i), i + 1) << "variant " << k3 << "/" << k5;
            }
    }
}

// ---- What the fight sheets draw ----

namespace {

// Where a side of a drawn fight comes from.
enum class tHer {
    Gelost,    // a play-off position drawn anew (shown by the first column of a play-off block)
    Nr,        // the start position a
    Frei,      // a start position that no draw fills
    Sieger,    // the winner of fight a
    Verlierer, // the loser of fight a (and, with b, of fight b: the one whose conqueror goes on)
    Platz,     // place b of pool a
    Zweiter,   // the second of some pool (the draw pair)
    Los,       // a side that the final-round draw fills
};
struct tSeite {
    tHer her;
    int a = 0;
    int b = 0;
};
tSeite Gelost() {
    return {tHer::Gelost};
}
tSeite Nr(int s) {
    return {tHer::Nr, s};
}
tSeite Frei() {
    return {tHer::Frei};
}
tSeite Sieger(int f) {
    return {tHer::Sieger, f};
}
tSeite Verlierer(int f, int g = 0) {
    return {tHer::Verlierer, f, g};
}
tSeite Platz(int pool, int platz) {
    return {tHer::Platz, pool, platz};
}
tSeite Zweiter() {
    return {tHer::Zweiter};
}
tSeite Los() {
    return {tHer::Los};
}

constexpr int kEndrunde = -1; // any area outside the pools, play-offs, draw pair and assignments

struct tGezeichnet {
    int kampf;
    int pool;
    int bereich;
    tSeite rot;
    tSeite weiss;
    int sonder = -1; // 3 or 5: drawn only when the class fights for that place
};

// A play-off result box: the place lines of a pool's play-off area from place von to bis.
struct tBox {
    int pool;
    int bereich;
    int von;
    int bis;
};

struct tBlatt {
    int system;
    QVector<std::array<int, 3>> pools; // pool, participants, fights of its table
    QVector<tGezeichnet> kaempfe;
    QVector<tBox> boxen;
    QVector<int> ausgelassen; // fights that exist but are not drawn
};

// The standard blocks: "UP" (three level), "DOWN" (three level), elimination with repechage
// (five level), each with its first fight k and its first start position a.
QVector<tGezeichnet> UpBlock(int k, int a, int pool) {
    return {{k, pool, 93, Gelost(), Gelost()}, {k + 1, pool, 93, Sieger(k), Nr(a + 2)}};
}
QVector<tGezeichnet> DownBlock(int k, int a, int pool) {
    return {{k, pool, 92, Gelost(), Gelost()}, {k + 1, pool, 92, Verlierer(k), Nr(a + 2)}};
}
QVector<tGezeichnet> KOBlock(int k, int a, int pool) {
    return {{k, pool, 95, Gelost(), Gelost()},
            {k + 1, pool, 95, Sieger(k), Nr(a + 2)},
            {k + 2, pool, 95, Nr(a + 3), Nr(a + 4)},
            {k + 4, pool, 95, Sieger(k + 1), Sieger(k + 2)},
            {k + 3, pool, 95, Verlierer(k), Verlierer(k + 2)}};
}
// Semi-finals and final of two pools, the fight for place 3 and that for place 5.
QVector<tGezeichnet> HalbfinaleUndFinale(int f) {
    return {{f, 0, kEndrunde, Platz(1, 1), Platz(2, 2)},
            {f + 1, 0, kEndrunde, Platz(1, 2), Platz(2, 1)},
            {f + 2, 0, kEndrunde, Sieger(f), Sieger(f + 1)}};
}
tGezeichnet KampfUmPlatz3(int k, int f1, int f2) {
    return {k, 0, kEndrunde, Verlierer(f1), Verlierer(f2), 3};
}
tGezeichnet KampfUmPlatz5(int k) {
    return {k, 0, kEndrunde, Platz(1, 3), Platz(2, 3), 5};
}

QVector<tBlatt> Blaetter() {
    QVector<tBlatt> b;
    // Round robins: one table of the whole class (pool 0).
    b.push_back({41, {}, {{1, 0, 6, Nr(1), Frei()}}, {}, {}});
    b.push_back({42, {{0, 2, 1}}, {}, {}, {}});
    b.push_back({43, {{0, 3, 3}}, UpBlock(4, 4, 0), {{0, 93, 1, 3}}, {}});
    b.push_back({44, {{0, 4, 6}}, UpBlock(7, 5, 0), {{0, 93, 1, 3}}, {}});
    {
        tBlatt jgj5{45,
                    {{0, 5, 10}},
                    UpBlock(11, 6, 0) + DownBlock(13, 9, 0),
                    {{0, 93, 1, 3}, {0, 92, 1, 3}, {0, 95, 1, 5}},
                    {}};
        // The elimination scheme with its final (18) before its repechage (19). Fight 17 takes the
        // scheme's fourth and fifth positions (fight 15 holds 12 and 13).
        jgj5.kaempfe += {{15, 0, 95, Gelost(), Gelost()},
                         {16, 0, 95, Sieger(15), Nr(14)},
                         {17, 0, 95, Nr(15), Nr(16)},
                         {18, 0, 95, Sieger(16), Sieger(17)},
                         {19, 0, 95, Verlierer(15), Verlierer(17)}};
        b.push_back(jgj5);
    }
    b.push_back({46, {{0, 6, 15}}, {}, {}, {}});

    // Pre-pooled of two pools.
    {
        tBlatt t{
            27, {{1, 3, 3}, {2, 2, 1}}, DownBlock(5, 6, 1) + HalbfinaleUndFinale(7), {{1, 92, 1, 3}}, {}};
        t.kaempfe << KampfUmPlatz3(10, 7, 8);
        b.push_back(t);
    }
    {
        tBlatt t{28, {{1, 3, 3}, {2, 3, 3}}, HalbfinaleUndFinale(11), {{1, 92, 1, 3}, {2, 92, 1, 3}}, {}};
        t.kaempfe += {{7, 1, 92, Gelost(), Gelost()}, {9, 1, 92, Verlierer(7), Nr(9)},
                      {8, 2, 92, Gelost(), Gelost()}, {10, 2, 92, Verlierer(8), Nr(12)},
                      KampfUmPlatz3(14, 11, 12),      KampfUmPlatz5(15)};
        b.push_back(t);
    }
    {
        tBlatt t{29,
                 {{1, 4, 6}, {2, 3, 3}},
                 UpBlock(10, 8, 1) + DownBlock(12, 11, 1) + DownBlock(14, 14, 2) + HalbfinaleUndFinale(16),
                 {{1, 93, 2, 4}, {1, 92, 1, 3}, {2, 92, 1, 3}},
                 {}};
        t.kaempfe << KampfUmPlatz3(19, 16, 17) << KampfUmPlatz5(20);
        b.push_back(t);
    }
    {
        tBlatt t{30,
                 {{1, 4, 6}, {2, 4, 6}},
                 UpBlock(13, 9, 1) + DownBlock(15, 12, 1) + UpBlock(17, 15, 2) + DownBlock(19, 18, 2) +
                     HalbfinaleUndFinale(21),
                 {{1, 93, 2, 4}, {1, 92, 1, 3}, {2, 93, 2, 4}, {2, 92, 1, 3}},
                 {}};
        t.kaempfe << KampfUmPlatz3(24, 21, 22) << KampfUmPlatz5(25);
        b.push_back(t);
    }
    {
        tBlatt t{31,
                 {{1, 5, 10}, {2, 5, 10}},
                 UpBlock(21, 11, 1) + DownBlock(23, 14, 1) + UpBlock(30, 22, 2) + DownBlock(32, 25, 2) +
                     KOBlock(34, 28, 2) + HalbfinaleUndFinale(39),
                 {{1, 93, 1, 3}, {1, 92, 1, 3}, {1, 95, 1, 5}, {2, 93, 1, 3}, {2, 92, 1, 3}, {2, 95, 1, 5}},
                 {}};
        // Pool A's elimination scheme: its final (28) is drawn before its repechage (29).
        t.kaempfe += {{25, 1, 95, Gelost(), Gelost()},
                      {26, 1, 95, Sieger(25), Nr(19)},
                      {27, 1, 95, Nr(20), Nr(21)},
                      {28, 1, 95, Sieger(26), Sieger(27)},
                      {29, 1, 95, Verlierer(25), Verlierer(27)},
                      KampfUmPlatz3(42, 39, 40),
                      KampfUmPlatz5(43)};
        b.push_back(t);
    }
    {
        // Four pools, each with its three play-off blocks from fight k and start position a.
        tBlatt t{33, {{1, 5, 10}, {2, 5, 10}, {3, 5, 10}, {4, 5, 10}}, {}, {}, {78}};
        const int ka[4][2] = {{41, 21}, {50, 32}, {59, 43}, {68, 54}};
        for (int p = 1; p <= 4; ++p) {
            const int k = ka[p - 1][0];
            const int a = ka[p - 1][1];
            t.kaempfe += UpBlock(k, a, p) + DownBlock(k + 2, a + 3, p) + KOBlock(k + 4, a + 6, p);
            t.boxen += {{p, 93, 1, 3}, {p, 92, 1, 3}, {p, 95, 1, 5}};
        }
        // The draw box of fight 77, the final round from 79 (first column: the firsts of A, C, B, D
        // against drawn seconds), the repechage from 85 with the fights for places 3 and 5.
        t.kaempfe += {{77, 0, 98, Zweiter(), Zweiter()},
                      {79, 0, kEndrunde, Platz(1, 1), Los()},
                      {80, 0, kEndrunde, Platz(3, 1), Los()},
                      {81, 0, kEndrunde, Platz(2, 1), Los()},
                      {82, 0, kEndrunde, Platz(4, 1), Los()},
                      {83, 0, kEndrunde, Sieger(79), Sieger(80)},
                      {84, 0, kEndrunde, Sieger(81), Sieger(82)},
                      {87, 0, kEndrunde, Sieger(83), Sieger(84)},
                      {85, 0, kEndrunde, Verlierer(79, 80), Verlierer(83)},
                      {86, 0, kEndrunde, Verlierer(81, 82), Verlierer(84)},
                      {88, 0, kEndrunde, Sieger(85), Sieger(86), 3},
                      {89, 0, kEndrunde, Verlierer(85), Verlierer(86), 5}};
        b.push_back(t);
    }
    return b;
}

void SeitePruefen(const tSystemDefinition& s, int kampf, int seite, const tSeite& soll) {
    SCOPED_TRACE(seite == 0 ? "red" : "white");
    const int platz = Startplatz(Start(s, kampf), seite);
    auto ziel = [&](int von, int spalte) -> std::pair<int, int> {
        const tDefFortfuehrung* f = Fort(s, von);
        if (!f) {
            ADD_FAILURE() << "no fight " << von;
            return {};
        }
        return Platzziel(*f, spalte);
    };
    const std::pair<int, int> hier{kampf, seite};
    switch (soll.her) {
    case tHer::Gelost:
        EXPECT_GT(platz, s.MaxTN);
        break;
    case tHer::Nr:
        EXPECT_EQ(platz, soll.a);
        break;
    case tHer::Frei: {
        EXPECT_GT(platz, s.MaxTN);
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            if (Stichkampf(f.BereichPK)) {
                for (int andere : {0, 1})
                    EXPECT_NE(Startplatz(Start(s, f.KampfNR), andere), platz) << f.KampfNR;
            }
        break;
    }
    case tHer::Sieger:
        EXPECT_EQ(platz, -1);
        EXPECT_EQ(ziel(soll.a, 1), hier) << "winner of " << soll.a;
        break;
    case tHer::Verlierer:
        EXPECT_EQ(platz, -1);
        for (int von : {soll.a, soll.b}) {
            if (von == 0)
                continue;
            EXPECT_EQ(ziel(von, 2), hier) << "loser of " << von;
            // Of two losers sent to one side only the one whose conqueror wins the next fight comes.
            const tDefFortfuehrung* f = Fort(s, von);
            if (f && soll.b != 0) {
                EXPECT_EQ(f->WarteAufSiegerAusKampf, f->SiegerKampfNR) << von;
            } else if (f) {
                EXPECT_LE(f->WarteAufSiegerAusKampf, 0) << von;
            }
        }
        break;
    case tHer::Platz: {
        EXPECT_EQ(platz, -1);
        const QVector<const tDefFortfuehrung*> pool = Poolkaempfe(s, soll.a);
        ASSERT_FALSE(pool.isEmpty());
        for (const tDefFortfuehrung* f : pool)
            EXPECT_EQ(Platzziel(*f, soll.b), hier) << "place " << soll.b << " of pool " << soll.a;
        break;
    }
    case tHer::Zweiter: {
        EXPECT_EQ(platz, -1);
        QSet<int> pools;
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            if (f.BereichPK == 6 && Platzziel(f, 2) == hier)
                pools.insert(f.Pool);
        EXPECT_EQ(pools.size(), 1);
        break;
    }
    case tHer::Los: {
        EXPECT_EQ(platz, -1);
        int quellen = 0;
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            if (f.BereichPK == 98)
                quellen += (Platzziel(f, 1) == hier) + (Platzziel(f, 2) == hier);
        EXPECT_EQ(quellen, 1);
        break;
    }
    }
}

} // namespace

TEST(SystemePools, FightsAreThoseTheSheetsDraw) {
    for (const tBlatt& blatt : Blaetter()) {
        SCOPED_TRACE(blatt.system);
        const tSystemDefinition& s = System(blatt.system);

        // The pool tables: every pool a complete round robin, its fights first, from fight 1 on.
        QSet<int> soll;
        int poolkaempfe = 0;
        QSet<int> startplaetze;
        for (const auto& [pool, teilnehmer, kaempfe] : blatt.pools) {
            SCOPED_TRACE(pool);
            const QVector<const tDefFortfuehrung*> k = Poolkaempfe(s, pool);
            EXPECT_EQ(k.size(), kaempfe);
            QSet<int> plaetze;
            QSet<std::pair<int, int>> paare;
            for (const tDefFortfuehrung* f : k) {
                const tDefStartliste* z = Start(s, f->KampfNR);
                ASSERT_TRUE(z) << f->KampfNR;
                plaetze << z->StartNRRot << z->StartNRWeiss;
                paare.insert(
                    {std::min(z->StartNRRot, z->StartNRWeiss), std::max(z->StartNRRot, z->StartNRWeiss)});
            }
            EXPECT_EQ(plaetze.size(), teilnehmer);
            EXPECT_EQ(paare.size(), teilnehmer * (teilnehmer - 1) / 2);
            EXPECT_FALSE(startplaetze.intersects(plaetze));
            startplaetze += plaetze;
            poolkaempfe += kaempfe;
        }
        for (int k = 1; k <= poolkaempfe; ++k)
            soll.insert(k);
        if (!blatt.pools.isEmpty()) {
            EXPECT_EQ(startplaetze.size(), s.MaxTN);
            for (int p : startplaetze)
                EXPECT_TRUE(p >= 1 && p <= s.MaxTN) << p;
        }

        // The play-offs and the final round.
        for (const tGezeichnet& g : blatt.kaempfe) {
            SCOPED_TRACE(g.kampf);
            soll.insert(g.kampf);
            const tDefFortfuehrung* f = Fort(s, g.kampf);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->Pool, g.pool);
            if (g.bereich == kEndrunde)
                EXPECT_TRUE(f->BereichPK != 6 && !Stichkampf(f->BereichPK) && f->BereichPK != 98 &&
                            f->BereichPK != 99)
                    << f->BereichPK;
            else
                EXPECT_EQ(f->BereichPK, g.bereich);
            EXPECT_EQ(f->SonderkampfPK, g.sonder);
            SeitePruefen(s, g.kampf, 0, g.rot);
            SeitePruefen(s, g.kampf, 1, g.weiss);
        }
        for (int k : blatt.ausgelassen)
            soll.insert(k);

        QSet<int> ist;
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            ist.insert(f.KampfNR);
        EXPECT_EQ(Liste(soll - ist), "") << "fights the sheet draws but the system lacks";
        EXPECT_EQ(Liste(ist - soll), "") << "fights of the system the sheet does not draw";

        // The play-off result boxes and the place lines behind them.
        QSet<std::pair<int, int>> boxen;
        for (const tBox& box : blatt.boxen) {
            SCOPED_TRACE(QStringLiteral("pool %1 area %2").arg(box.pool).arg(box.bereich).toStdString());
            boxen.insert({box.pool, box.bereich});
            QVector<int> zeilen;
            for (const tDefErgebnis& e : s.Ergebnis) {
                if (e.Pool != box.pool || e.StichkampfBereichPK != box.bereich)
                    continue;
                zeilen << e.PlatzPK;
                EXPECT_TRUE(e.PlatzTyp == 1 || e.PlatzTyp == 2) << e.PlatzPK;
                const tDefFortfuehrung* f = Fort(s, e.KampfNR);
                ASSERT_TRUE(f) << e.KampfNR;
                EXPECT_EQ(f->Pool, box.pool);
                EXPECT_EQ(f->BereichPK, box.bereich);
            }
            std::sort(zeilen.begin(), zeilen.end());
            QVector<int> erwartet;
            for (int z = box.von; z <= box.bis; ++z)
                erwartet << z;
            EXPECT_EQ(zeilen, erwartet);
        }
        for (const tDefErgebnis& e : s.Ergebnis) {
            if (e.StichkampfBereichPK != 0) {
                EXPECT_TRUE(boxen.contains({e.Pool, e.StichkampfBereichPK}))
                    << "play-off lines without a box: pool " << e.Pool << " area " << e.StichkampfBereichPK;
            }
        }
    }
}

// Every fight of a pool that can be the pool's last hands the same places on: the round-robin
// fights and the play-off fights that end their scheme (those that send nobody on inside it).
// The play-off positions of an area follow each other without a gap in fight order, red before
// white, as the lots are handed out from the first to the last of them.
TEST(SystemePools, PoolsHandTheirPlacesOnAlikeAndPlayOffPositionsRunInOrder) {
    for (const tSystemDefinition& s : PoolSysteme()) {
        SCOPED_TRACE(s.WettkampfsystemPK);
        QMap<std::pair<int, int>, QVector<int>> stichkampfplaetze; // pool, area -> positions
        for (const tDefFortfuehrung& f : s.Fortfuehrung) {
            if (!Stichkampf(f.BereichPK))
                continue;
            for (int seite : {0, 1}) {
                const int p = Startplatz(Start(s, f.KampfNR), seite);
                if (p != -1)
                    stichkampfplaetze[{f.Pool, f.BereichPK}] << p;
            }
            auto intern = [&](int ziel) {
                const tDefFortfuehrung* z = Fort(s, ziel);
                return z && z->Pool == f.Pool && z->BereichPK == f.BereichPK;
            };
            if (intern(f.SiegerKampfNR) || intern(f.VerliererKampfNR))
                continue;
            const QVector<const tDefFortfuehrung*> pool = Poolkaempfe(s, f.Pool);
            ASSERT_FALSE(pool.isEmpty());
            for (int platz : {1, 2, 3})
                EXPECT_EQ(Platzziel(f, platz), Platzziel(*pool.first(), platz))
                    << f.KampfNR << " place " << platz;
        }
        QSet<int> alle;
        for (auto it = stichkampfplaetze.cbegin(); it != stichkampfplaetze.cend(); ++it) {
            const QVector<int>& p = it.value();
            for (int i = 1; i < p.size(); ++i)
                EXPECT_EQ(p.at(i), p.at(i - 1) + 1)
                    << "pool " << it.key().first << " area " << it.key().second;
            for (int x : p) {
                EXPECT_GT(x, s.MaxTN);
                EXPECT_FALSE(alle.contains(x)) << x;
                alle.insert(x);
            }
        }
    }
}

// The tie groups that the pool evaluation sends into a play-off area: three level participants
// on places T of a pool of Y, or five level. Every group a pool can reach finds the area's fights
// in that pool, with as many play-off positions as there are level participants. The round robin
// of six has no play-offs (its sheet shows none).
TEST(SystemePools, EveryReachableTieFindsItsPlayOff) {
    auto bereich = [](int x, int y, int ersterPlatz, bool jederGegenJeden) {
        if (x == 5)
            return 95;
        const bool zweiBisVier = ersterPlatz == 2;
        switch (y) {
        case 3:
            return jederGegenJeden ? 93 : 92;
        case 4:
            return jederGegenJeden || zweiBisVier ? 93 : 92;
        case 5:
            return (jederGegenJeden && ersterPlatz <= 2) || zweiBisVier ? 93 : 92;
        default:
            return 0;
        }
    };
    for (const tSystemDefinition& s : PoolSysteme()) {
        if (s.WettkampfsystemPK == 46)
            continue;
        SCOPED_TRACE(s.WettkampfsystemPK);
        const bool jgj = s.TypPK == 4;
        QMap<int, QSet<int>> poolplaetze;
        for (const tDefFortfuehrung& f : s.Fortfuehrung)
            if (f.BereichPK == 6) {
                const tDefStartliste* z = Start(s, f.KampfNR);
                ASSERT_TRUE(z) << f.KampfNR;
                poolplaetze[f.Pool] << z->StartNRRot << z->StartNRWeiss;
            }
        for (auto it = poolplaetze.cbegin(); it != poolplaetze.cend(); ++it) {
            const int pool = it.key();
            // A pre-pooled class may leave start positions empty, so its pools can be smaller.
            const int groesste = int(it.value().size());
            for (int y = jgj ? groesste : 3; y <= groesste; ++y) {
                QVector<std::pair<int, int>> gruppen; // level participants, first place
                for (int t = 1; t + 2 <= y; ++t)
                    gruppen.push_back({3, t});
                if (y == 5)
                    gruppen.push_back({5, 1});
                for (const auto& [x, t] : gruppen) {
                    const int b = bereich(x, y, t, jgj);
                    QSet<int> plaetze;
                    for (const tDefFortfuehrung& f : s.Fortfuehrung)
                        if (f.Pool == pool && f.BereichPK == b)
                            for (int seite : {0, 1})
                                if (Startplatz(Start(s, f.KampfNR), seite) != -1)
                                    plaetze.insert(Startplatz(Start(s, f.KampfNR), seite));
                    EXPECT_EQ(plaetze.size(), x) << "pool " << pool << " of " << y << ", " << x
                                                 << " level from place " << t << ": area " << b;
                }
            }
        }
    }
}

// The final-round draw of the 20-participant system: "Los 1" makes the red sides of fights 77
// and 78 their winners, "Los 2" the white sides. The pairings of fights 79 to 82 must be those the
// draw dialog names, in its order.
TEST(SystemePools, FinalRoundDrawGivesThePairingsOfTheDialog) {
    const tSystemDefinition& s = System(33);
    // pool letter of the first on the red side, pool letter of the second on the white side
    const char* los1 = "A-B C-D B-A D-C";
    const char* los2 = "A-D C-B B-C D-A";
    auto buchstabe = [](int pool) { return QChar(QLatin1Char('A').unicode() + pool - 1); };
    // The pool whose place goes to the side (fight, side).
    auto poolMit = [&](int platz, int kampf, int seite) {
        for (int pool = 1; pool <= 4; ++pool)
            if (Platzziel(*Poolkaempfe(s, pool).first(), platz) == std::pair<int, int>{kampf, seite})
                return pool;
        return 0;
    };
    for (int los : {1, 2}) {
        SCOPED_TRACE(los);
        QMap<std::pair<int, int>, int> zweite; // final-round side -> pool of the second placed there
        for (int kampf : {77, 78}) {
            const tDefFortfuehrung* f = Fort(s, kampf);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->BereichPK, 98);
            const int siegerSeite = los == 1 ? 0 : 1;
            const int sieger = poolMit(2, kampf, siegerSeite);
            const int verlierer = poolMit(2, kampf, 1 - siegerSeite);
            ASSERT_TRUE(sieger > 0 && verlierer > 0);
            zweite[{f->SiegerKampfNR, f->SiegerFarbe}] = sieger;
            zweite[{f->VerliererKampfNR, f->VerliererFarbe}] = verlierer;
        }
        QStringList paarungen; // in the order of the fights 79 to 82
        for (int kampf = 79; kampf <= 82; ++kampf) {
            const int erster = poolMit(1, kampf, 0);
            ASSERT_GT(erster, 0) << kampf;
            ASSERT_TRUE(zweite.contains({kampf, 1})) << kampf;
            paarungen << QString(buchstabe(erster)) + QLatin1Char('-') + buchstabe(zweite.value({kampf, 1}));
        }
        EXPECT_EQ(S(paarungen.join(QLatin1Char(' '))), los == 1 ? los1 : los2);
    }
}

// ---- Systems 31 and 33 through the schema upgrade ----

namespace {

class PoolUpgradeTest : public ::testing::TestWithParam<tDbArt> {};

enum class tVorher { WieDefiniert, Verwuerfelt };

// A system as a database before the upgrade holds it: without the column for the no-carry flag,
// and, when scrambled, with every value that the upgrade sets blanked, so that only the upgrade
// can bring it back.
tSystemDefinition VorDemUpgrade(tSystemDefinition s, tVorher vorher) {
    for (tDefFortfuehrung& f : s.Fortfuehrung)
        f.StichkampfNichtWeitertragen = 0;
    if (vorher == tVorher::WieDefiniert)
        return s;
    auto leeren = [&](int kampf, bool sieger, bool verlierer, bool dritter, bool farben) {
        for (tDefFortfuehrung& f : s.Fortfuehrung) {
            if (f.KampfNR != kampf)
                continue;
            if (sieger)
                f.SiegerKampfNR = -1;
            if (verlierer)
                f.VerliererKampfNR = -1;
            if (dritter)
                f.DritterKampfNR = -1;
            if (farben) {
                f.SiegerFarbe = sieger ? -1 : f.SiegerFarbe;
                f.VerliererFarbe = verlierer ? -1 : f.VerliererFarbe;
                f.DritterFarbe = dritter ? -1 : f.DritterFarbe;
            }
        }
    };
    if (s.WettkampfsystemPK == 31) {
        for (int kampf : {28, 37})
            leeren(kampf, true, true, true, true);
    } else {
        for (int pool = 1; pool <= 4; ++pool) {
            const int b = 9 * (pool - 1);
            leeren(b + 45, false, true, false, false);
            leeren(b + 46, true, false, false, false);
            leeren(b + 47, true, true, false, false);
            leeren(b + 48, true, true, false, true);
            leeren(b + 49, true, true, false, true);
        }
        for (tDefErgebnis& e : s.Ergebnis)
            if (e.StichkampfBereichPK == 95 && e.PlatzPK != 4)
                e.KampfNR = 0;
    }
    return s;
}

template <typename T> QVector<T> NachKampf(QVector<T> z) {
    std::sort(z.begin(), z.end(), [](const T& a, const T& b) {
        if constexpr (requires { a.KampfNr; })
            return a.KampfNr < b.KampfNr;
        else
            return a.KampfNR < b.KampfNR;
    });
    return z;
}

QVector<tDefErgebnis> WieGelesen(QVector<tDefErgebnis> z) {
    std::sort(z.begin(), z.end(), [](const tDefErgebnis& a, const tDefErgebnis& b) {
        return std::tie(a.Pool, a.StichkampfBereichPK, a.PlatzPK, a.KampfumPlatz3, a.KampfumPlatz5) <
               std::tie(b.Pool, b.StichkampfBereichPK, b.PlatzPK, b.KampfumPlatz3, b.KampfumPlatz5);
    });
    return z;
}

} // namespace

TEST_P(PoolUpgradeTest, UpgradeLeavesSystems31And33AsDefined) {
    for (tVorher vorher : {tVorher::WieDefiniert, tVorher::Verwuerfelt}) {
        SCOPED_TRACE(vorher == tVorher::WieDefiniert ? "as defined" : "scrambled");
        tTestDatenbank db(GetParam(), QStringLiteral("6.0.17.0"));
        ASSERT_TRUE(db.Bereit());
        {
            auto k = db.Klient();
            ASSERT_FALSE(SpalteVorhanden(k->dm, QStringLiteral("DefFortfuehrung"),
                                         QStringLiteral("StichkampfNichtWeitertragen")));
            for (const char* tabelle :
                 {"DefStartliste", "DefFortfuehrung", "DefErgebnis", "DefWettkampfsystem"})
                k->dm.DBExecute(QStringLiteral("delete from %1 where WettkampfsystemPK in (31, 33)")
                                    .arg(QLatin1String(tabelle)));
            for (int pk : {31, 33})
                SystemEinfuegen(k->dm, VorDemUpgrade(System(pk), vorher), tDritterSchreiben::Ja);
        }
        tTestKlient k(db.Ordner());
        ASSERT_TRUE(k.dm.ConnectToDatabase());
        // The upgrade swallows its errors; only a complete run raises the version.
        EXPECT_EQ(S(k.dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"))
                        .AsString(0, QStringLiteral("ClientVersionErforderlich"))),
                  "6.0.25.0");
        for (int pk : {31, 33}) {
            SCOPED_TRACE(pk);
            const tSystemDefinition& soll = System(pk);
            const tSystemDefinition ist = SystemLesen(k.dm, pk);
            EXPECT_EQ(ist.TypPK, soll.TypPK);
            EXPECT_EQ(ist.MinTN, soll.MinTN);
            EXPECT_EQ(ist.MaxTN, soll.MaxTN);
            EXPECT_EQ(ist.MaxStichkampfTN, soll.MaxStichkampfTN);
            EXPECT_EQ(S(StartlisteText(ist.Startliste, soll.MaxTN)),
                      S(StartlisteText(NachKampf(soll.Startliste), soll.MaxTN)));
            EXPECT_EQ(S(FortfuehrungText(ist.Fortfuehrung, soll.MaxTN)),
                      S(FortfuehrungText(NachKampf(soll.Fortfuehrung), soll.MaxTN)));
            EXPECT_EQ(S(ErgebnisText(ist.Ergebnis)), S(ErgebnisText(WieGelesen(soll.Ergebnis))));
            const QStringList fehler = DefinitionPruefen(ist);
            EXPECT_TRUE(fehler.isEmpty()) << S(fehler.join(QLatin1Char('\n')));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, PoolUpgradeTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
