// The round robins for one to six participants (type 4) and the pre-pooled systems for 5 to 20
// participants (type 6).
//
// Each system is put together as definition text in the notation of db/Definitionen.h and read
// with the same parser as every other definition. The pieces that repeat are generated: the
// round-robin fights of a pool, the three play-off schemes of a pool and the final round of two
// pools. The fight numbers follow the fight sheets: the round-robin fights come first, then the
// play-off fights of each pool in the order the sheets draw them, then the final round.
// docs/systeme/pools.md describes how each system runs.
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "Systeme.h"

namespace {

constexpr int kRot = 0;
constexpr int kWeiss = 1;

constexpr int kJederGegenJeden = 4;
constexpr int kVorgepoolt = 6;

// Areas the progression acts on.
constexpr int kPoolkampf = 6; // round-robin fight; the pool is placed when its last one is decided
constexpr int kDown = 92;     // three level: the winner of the first fight is first
constexpr int kUp = 93;       // three level: the winner of the first fight meets the third
constexpr int kKO = 95;       // five level: elimination with repechage
constexpr int kLosung = 98;   // the final-round draw pair
// Areas that only group the final round for lists and sheets, as in the elimination systems.
constexpr int kFinalrunde = 0;
constexpr int kTrostrunde = 1;
constexpr int kPlatz3 = 3;
constexpr int kPlatz5 = 5;

// Kinds of place lines.
constexpr int kSiegerVon = 1;
constexpr int kVerliererVon = 2;
constexpr int kDritterAusPool = 6;
constexpr int kVierterAusPool = 7;

const QString kNiemand = QStringLiteral("N/N");

QString Ziel(int kampf, int seite) {
    return QStringLiteral("%1/%2").arg(kampf).arg(seite);
}

// Where the places of a pool go once it is complete: fight/side in the notation. Every fight of
// the pool that can be its last names them: all round-robin fights and the play-off fights that
// end a play-off scheme.
struct tPoolZiele {
    QString erster = kNiemand;
    QString zweiter = kNiemand;
    QString dritter; // empty: the third goes into no fight

    bool GehenWeiter() const { return erster != kNiemand; }
    QString Dritter() const { return dritter.isEmpty() ? QString() : QStringLiteral(" d") + dritter; }
};

// The three texts of one system; entries are kept by fight number and written in that order.
class tSystemText {
public:
    void Start(int kampf, int rot, int weiss) {
        const QString r = rot < 0 ? QStringLiteral("N") : QString::number(rot);
        fStart.insert(kampf, QStringLiteral("%1:%2-%3").arg(kampf).arg(r).arg(weiss));
    }

    void Kampf(int kampf, const QString& sieger, const QString& verlierer, int pool, int bereich,
               const QString& rest = QString()) {
        fKaempfe.insert(
            kampf,
            QStringLiteral("%1:%2 %3 p%4 b%5").arg(kampf).arg(sieger, verlierer).arg(pool).arg(bereich) +
                rest);
    }

    void Platz(int zeile, int platz, int typ, int kampf, int pool, int bereich,
               const QString& rest = QString()) {
        fPlaetze << QStringLiteral("%1:%2 T%3 K%4 p%5 b%6")
                            .arg(zeile)
                            .arg(platz)
                            .arg(typ)
                            .arg(kampf)
                            .arg(pool)
                            .arg(bereich) +
                        rest;
    }

    tSystemDefinition Definition(int pk, int typ, const QString& name, int minTN, int maxTN) const {
        tSystemDefinition s;
        s.WettkampfsystemPK = pk;
        s.TypPK = typ;
        s.Bezeichnung = name;
        s.MinTN = minTN;
        s.MaxTN = maxTN;
        s.Startliste = StartlisteLesen(QStringList(fStart.values()).join(QLatin1Char(' ')), maxTN);
        s.Fortfuehrung = FortfuehrungLesen(QStringList(fKaempfe.values()).join(QStringLiteral("; ")), maxTN);
        s.Ergebnis = ErgebnisLesen(fPlaetze.join(QStringLiteral("; ")));
        // The highest start position, play-off positions included.
        for (const tDefStartliste& z : s.Startliste)
            s.MaxStichkampfTN = std::max({s.MaxStichkampfTN, z.StartNRRot, z.StartNRWeiss});
        return s;
    }

private:
    QMap<int, QString> fStart;
    QMap<int, QString> fKaempfe;
    QStringList fPlaetze;
};

// The pairings of a round robin of n, by the participant's number within the pool, round by
// round. Nobody fights twice in one round; with five or six nobody fights twice in a row either,
// also across the rounds.
using tRunde = QVector<std::pair<int, int>>;
QVector<tRunde> Runden(int n) {
    switch (n) {
    case 2:
        return {{{1, 2}}};
    case 3:
        return {{{1, 2}}, {{1, 3}}, {{2, 3}}};
    case 4:
        return {{{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}}};
    case 5:
        return {{{1, 2}, {3, 4}}, {{1, 5}, {2, 3}}, {{4, 5}, {1, 3}}, {{2, 4}, {3, 5}}, {{1, 4}, {2, 5}}};
    case 6:
        return {{{1, 2}, {3, 4}, {5, 6}},
                {{1, 3}, {2, 5}, {4, 6}},
                {{1, 5}, {2, 4}, {3, 6}},
                {{1, 4}, {2, 6}, {3, 5}},
                {{1, 6}, {2, 3}, {4, 5}}};
    default:
        return {};
    }
}

struct tPool {
    int nr = 0; // 0: the round robin of a whole weight class
    QVector<int> startplaetze;
    tPoolZiele ziele;
};

// The round-robin fights of the pools, numbered from 1: the first round of every pool in pool
// order, then the second round, and so on, so that a pool's participants rest while the other
// pools fight.
void Poolkaempfe(tSystemText& t, const QVector<tPool>& pools) {
    int kampf = 0;
    for (int runde = 0;; ++runde) {
        bool weiter = false;
        for (const tPool& p : pools) {
            const QVector<tRunde> runden = Runden(int(p.startplaetze.size()));
            if (runde >= runden.size())
                continue;
            weiter = true;
            for (const auto& [a, b] : runden.at(runde)) {
                ++kampf;
                t.Start(kampf, p.startplaetze.at(a - 1), p.startplaetze.at(b - 1));
                t.Kampf(kampf, p.ziele.erster, p.ziele.zweiter, p.nr, kPoolkampf, p.ziele.Dritter());
            }
        }
        if (!weiter)
            return;
    }
}

// The "UP" and "DOWN" schemes end in their second fight, which is always the scheme's last; it
// names the pool's targets (and, being last, never moves its own winner on).
QString SchemeEnde(const tPoolZiele& z) {
    return QStringLiteral(" t0") + z.Dritter();
}

// Three level, "UP": the first two drawn (start positions a, a + 1) meet in fight k1, its winner
// meets the third (a + 2) in k2. Places: winner of k2, loser of k2, loser of k1. The place lines
// are numbered from erstePlatzzeile on (the sheets of the pools of four show them as places 2 to 4).
void Up(tSystemText& t, int k1, int k2, int a, const tPool& p, int erstePlatzzeile = 1) {
    t.Start(k1, a, a + 1);
    t.Start(k2, -1, a + 2);
    t.Kampf(k1, Ziel(k2, kRot), kNiemand, p.nr, kUp, QStringLiteral(" t0"));
    t.Kampf(k2, p.ziele.erster, p.ziele.zweiter, p.nr, kUp, SchemeEnde(p.ziele));
    const int z = erstePlatzzeile;
    t.Platz(z, z, kSiegerVon, k2, p.nr, kUp);
    t.Platz(z + 1, z + 1, kVerliererVon, k2, p.nr, kUp);
    t.Platz(z + 2, z + 2, kVerliererVon, k1, p.nr, kUp);
}

// Three level, "DOWN": the first two drawn (a, a + 1) meet in k1, whose winner is first; its
// loser meets the third (a + 2) in k2 for the second and third place.
void Down(tSystemText& t, int k1, int k2, int a, const tPool& p) {
    t.Start(k1, a, a + 1);
    t.Start(k2, -1, a + 2);
    t.Kampf(k1, kNiemand, Ziel(k2, kRot), p.nr, kDown, QStringLiteral(" t0"));
    t.Kampf(k2, p.ziele.erster, p.ziele.zweiter, p.nr, kDown, SchemeEnde(p.ziele));
    t.Platz(1, 1, kSiegerVon, k1, p.nr, kDown);
    t.Platz(2, 2, kSiegerVon, k2, p.nr, kDown);
    t.Platz(3, 3, kVerliererVon, k2, p.nr, kDown);
}

// Five level, elimination with repechage: k (a, a + 1), its winner against a + 2 in k + 1,
// k + 2 (a + 3, a + 4); the final between the winners of k + 1 and k + 2, the repechage between
// the losers of k and k + 2. Places: 1 and 2 from the final, 3 for the loser of k + 1 and the
// winner of the repechage, 5 for its loser. Both deciding fights can be the last of the scheme,
// so both name the pool's targets and, where the places go on, neither moves its own participants
// (StichkampfNichtWeitertragen): the pool's placing does. The play-off winners of a round robin go
// nowhere, so there the flag is not needed.
void KO(tSystemText& t, int k, int a, const tPool& p, int finale, int hoffnung) {
    t.Start(k, a, a + 1);
    t.Start(k + 1, -1, a + 2);
    t.Start(k + 2, a + 3, a + 4);
    t.Kampf(k, Ziel(k + 1, kRot), Ziel(hoffnung, kRot), p.nr, kKO, QStringLiteral(" t0"));
    t.Kampf(k + 1, Ziel(finale, kRot), kNiemand, p.nr, kKO, QStringLiteral(" t0"));
    t.Kampf(k + 2, Ziel(finale, kWeiss), Ziel(hoffnung, kWeiss), p.nr, kKO, QStringLiteral(" t0"));
    const QString ende = QStringLiteral(" t1") + (p.ziele.GehenWeiter() ? QStringLiteral(" x1") : QString()) +
                         p.ziele.Dritter();
    t.Kampf(finale, p.ziele.erster, p.ziele.zweiter, p.nr, kKO, ende);
    t.Kampf(hoffnung, p.ziele.erster, p.ziele.zweiter, p.nr, kKO, ende);
    t.Platz(1, 1, kSiegerVon, finale, p.nr, kKO);
    t.Platz(2, 2, kVerliererVon, finale, p.nr, kKO);
    t.Platz(3, 3, kVerliererVon, k + 1, p.nr, kKO);
    t.Platz(4, 3, kSiegerVon, hoffnung, p.nr, kKO);
    t.Platz(5, 5, kVerliererVon, hoffnung, p.nr, kKO);
}

// The final round of two pools A (pool 1) and B (pool 2): semi-final f between the first of A
// and the second of B, f + 1 between the second of A and the first of B, the final f + 2, the
// fight for place 3 between the losers of the semi-finals and, where there is one, the fight for
// place 5 between the thirds of the pools.
struct tZweiPoolFinale {
    int f = 0;
    int platz3 = 0;
    int platz5 = -1;

    tPoolZiele A() const {
        return {Ziel(f, kRot), Ziel(f + 1, kRot), platz5 > 0 ? Ziel(platz5, kRot) : QString()};
    }
    tPoolZiele B() const {
        return {Ziel(f + 1, kWeiss), Ziel(f, kWeiss), platz5 > 0 ? Ziel(platz5, kWeiss) : QString()};
    }

    // dritteOhneKampf: pools whose third is placed fifth directly (no fight for place 5);
    // vierteAus: pools whose fourth gets a line for place 7.
    void Schreiben(tSystemText& t, const QVector<int>& dritteOhneKampf, const QVector<int>& vierteAus) const {
        const QString folge = QStringLiteral(" t1");
        t.Kampf(f, Ziel(f + 2, kRot), Ziel(platz3, kRot), 0, kFinalrunde, folge);
        t.Kampf(f + 1, Ziel(f + 2, kWeiss), Ziel(platz3, kWeiss), 0, kFinalrunde, folge);
        t.Kampf(f + 2, kNiemand, kNiemand, 0, kFinalrunde, folge);
        t.Kampf(platz3, kNiemand, kNiemand, 0, kPlatz3, QStringLiteral(" s3 t1"));
        t.Platz(1, 1, kSiegerVon, f + 2, 0, 0);
        t.Platz(2, 2, kVerliererVon, f + 2, 0, 0);
        t.Platz(3, 3, kVerliererVon, f, 0, 0, QStringLiteral(" c3=-1"));
        t.Platz(3, 3, kSiegerVon, platz3, 0, 0, QStringLiteral(" c3=1"));
        t.Platz(4, 3, kVerliererVon, f + 1, 0, 0, QStringLiteral(" c3=-1"));
        t.Platz(4, 4, kVerliererVon, platz3, 0, 0, QStringLiteral(" c3=1"));
        int zeile = 5;
        if (platz5 > 0) {
            t.Kampf(platz5, kNiemand, kNiemand, 0, kPlatz5, QStringLiteral(" s5 t1"));
            t.Platz(5, 5, kDritterAusPool, 0, 0, 0, QStringLiteral(" c5=-1 a1"));
            t.Platz(5, 5, kSiegerVon, platz5, 0, 0, QStringLiteral(" c5=1"));
            t.Platz(6, 5, kDritterAusPool, 0, 0, 0, QStringLiteral(" c5=-1 a2"));
            t.Platz(6, 6, kVerliererVon, platz5, 0, 0, QStringLiteral(" c5=1"));
            zeile = 7;
        }
        for (int pool : dritteOhneKampf)
            t.Platz(zeile++, 5, kDritterAusPool, 0, 0, 0, QStringLiteral(" a%1").arg(pool));
        for (int pool : vierteAus)
            t.Platz(zeile++, 7, kVierterAusPool, 0, 0, 0, QStringLiteral(" a%1").arg(pool));
    }
};

// Start positions 1..n that belong to pool `pool` of `anzahl` pools: consecutive start numbers go
// to different pools, so that a draw that gives one club consecutive numbers separates them.
QVector<int> Startplaetze(int n, int pool, int anzahl) {
    QVector<int> s;
    for (int p = pool; p <= n; p += anzahl)
        s << p;
    return s;
}

QString Name(const QString& art, int teilnehmer) {
    return art + QStringLiteral(" %1 Teilnehmer").arg(teilnehmer);
}

// ---- Round robins ----

// One participant: a single fight against a start position that no draw fills, so that he wins
// it without a fight and the round robin places him first on its own.
tSystemDefinition JederGegenJeden1() {
    tSystemText t;
    t.Start(1, 1, 2);
    t.Kampf(1, kNiemand, kNiemand, 0, kPoolkampf);
    return t.Definition(41, kJederGegenJeden, Name(QStringLiteral("Jeder gegen jeden"), 1), 1, 1);
}

// n participants, with the play-off schemes that the sheets of three, four and five show.
tSystemDefinition JederGegenJeden(int n) {
    tSystemText t;
    tPool p;
    p.startplaetze = Startplaetze(n, 1, 1);
    Poolkaempfe(t, {p});
    switch (n) {
    case 3:
        Up(t, 4, 5, 4, p);
        break;
    case 4:
        Up(t, 7, 8, 5, p);
        break;
    case 5:
        Up(t, 11, 12, 6, p);
        Down(t, 13, 14, 9, p);
        // The sheet draws the final of this scheme before the repechage.
        KO(t, 15, 12, p, 18, 19);
        break;
    default:
        break;
    }
    return t.Definition(40 + n, kJederGegenJeden, Name(QStringLiteral("Jeder gegen jeden"), n), n, n);
}

// ---- Pre-pooled systems of two pools: A the odd start positions, B the even ones ----

const QString kVorgepooltName = QStringLiteral("Vorgepooltes System");

// 5: A of three, B of two; no fight for place 5, the third of A is fifth.
tSystemDefinition Vorgepoolt5() {
    tSystemText t;
    const tZweiPoolFinale finale{7, 10, -1};
    const tPool a{1, Startplaetze(5, 1, 2), finale.A()};
    const tPool b{2, Startplaetze(5, 2, 2), finale.B()};
    Poolkaempfe(t, {a, b});
    Down(t, 5, 6, 6, a);
    finale.Schreiben(t, {1}, {});
    return t.Definition(27, kVorgepoolt, Name(kVorgepooltName, 5), 5, 5);
}

// 6: two pools of three; the sheet draws the first fights of both play-offs before their second.
tSystemDefinition Vorgepoolt6() {
    tSystemText t;
    const tZweiPoolFinale finale{11, 14, 15};
    const tPool a{1, Startplaetze(6, 1, 2), finale.A()};
    const tPool b{2, Startplaetze(6, 2, 2), finale.B()};
    Poolkaempfe(t, {a, b});
    Down(t, 7, 9, 7, a);
    Down(t, 8, 10, 10, b);
    finale.Schreiben(t, {}, {});
    return t.Definition(28, kVorgepoolt, Name(kVorgepooltName, 6), 6, 6);
}

// 7: A of four, B of three.
tSystemDefinition Vorgepoolt7() {
    tSystemText t;
    const tZweiPoolFinale finale{16, 19, 20};
    const tPool a{1, Startplaetze(7, 1, 2), finale.A()};
    const tPool b{2, Startplaetze(7, 2, 2), finale.B()};
    Poolkaempfe(t, {a, b});
    Up(t, 10, 11, 8, a, 2);
    Down(t, 12, 13, 11, a);
    Down(t, 14, 15, 14, b);
    finale.Schreiben(t, {}, {1});
    return t.Definition(29, kVorgepoolt, Name(kVorgepooltName, 7), 7, 7);
}

// 8: two pools of four.
tSystemDefinition Vorgepoolt8() {
    tSystemText t;
    const tZweiPoolFinale finale{21, 24, 25};
    const tPool a{1, Startplaetze(8, 1, 2), finale.A()};
    const tPool b{2, Startplaetze(8, 2, 2), finale.B()};
    Poolkaempfe(t, {a, b});
    Up(t, 13, 14, 9, a, 2);
    Down(t, 15, 16, 12, a);
    Up(t, 17, 18, 15, b, 2);
    Down(t, 19, 20, 18, b);
    finale.Schreiben(t, {}, {1, 2});
    return t.Definition(30, kVorgepoolt, Name(kVorgepooltName, 8), 8, 8);
}

// 9 and 10: two pools of five (of four and five with nine). The sheet draws the final of pool
// A's elimination scheme (28) before its repechage (29), that of pool B after it (37, 38).
tSystemDefinition Vorgepoolt10() {
    tSystemText t;
    const tZweiPoolFinale finale{39, 42, 43};
    const tPool a{1, Startplaetze(10, 1, 2), finale.A()};
    const tPool b{2, Startplaetze(10, 2, 2), finale.B()};
    Poolkaempfe(t, {a, b});
    Up(t, 21, 22, 11, a);
    Down(t, 23, 24, 14, a);
    KO(t, 25, 17, a, 28, 29);
    Up(t, 30, 31, 22, b);
    Down(t, 32, 33, 25, b);
    KO(t, 34, 28, b, 38, 37);
    finale.Schreiben(t, {}, {1, 2});
    return t.Definition(31, kVorgepoolt, Name(kVorgepooltName, 10), 9, 10);
}

// ---- 11 to 20: four pools of up to five, a drawn crossing and a final round with repechage ----
//
// Pool A holds the start positions 1, 5, 9, ..., B 2, 6, ..., C 3, 7, ..., D 4, 8, .... The firsts
// go straight into the final round: A into 79, C into 80 (half I), B into 81, D into 82 (half II).
// The seconds meet in the draw pair 77 (A red, C white) and 78 (B red, D white). Deciding the pair
// with "Los 1" makes both red sides winners, "Los 2" both white sides: the winner of 78 meets the
// first of A in 79, its loser the first of C in 80, the winner of 77 the first of B in 81, its
// loser the first of D in 82. Los 1 thus pairs A-B, C-D, B-A, D-C (first against second), Los 2
// A-D, C-B, B-C, D-A.
tSystemDefinition Vorgepoolt20() {
    tSystemText t;
    const tPool pools[4] = {
        {1, Startplaetze(20, 1, 4), {Ziel(79, kRot), Ziel(77, kRot), QString()}},
        {2, Startplaetze(20, 2, 4), {Ziel(81, kRot), Ziel(78, kRot), QString()}},
        {3, Startplaetze(20, 3, 4), {Ziel(80, kRot), Ziel(77, kWeiss), QString()}},
        {4, Startplaetze(20, 4, 4), {Ziel(82, kRot), Ziel(78, kWeiss), QString()}},
    };
    Poolkaempfe(t, {pools[0], pools[1], pools[2], pools[3]});
    // Each pool's play-offs take nine fights and eleven start positions from 41 and 21 on.
    for (int i = 0; i < 4; ++i) {
        const int k = 41 + 9 * i;
        const int a = 21 + 11 * i;
        Up(t, k, k + 1, a, pools[i]);
        Down(t, k + 2, k + 3, a + 3, pools[i]);
        KO(t, k + 4, a + 6, pools[i], k + 8, k + 7);
    }

    const QString folge = QStringLiteral(" t1");
    t.Kampf(77, Ziel(81, kWeiss), Ziel(82, kWeiss), 0, kLosung, folge);
    t.Kampf(78, Ziel(79, kWeiss), Ziel(80, kWeiss), 0, kLosung, folge);
    // The first round; a loser comes back into the repechage of his half when the one who beat
    // him wins the semi-final.
    t.Kampf(79, Ziel(83, kRot), Ziel(85, kRot), 0, kFinalrunde, QStringLiteral(" w83 t1"));
    t.Kampf(80, Ziel(83, kWeiss), Ziel(85, kRot), 0, kFinalrunde, QStringLiteral(" w83 t1"));
    t.Kampf(81, Ziel(84, kRot), Ziel(86, kRot), 0, kFinalrunde, QStringLiteral(" w84 t1"));
    t.Kampf(82, Ziel(84, kWeiss), Ziel(86, kRot), 0, kFinalrunde, QStringLiteral(" w84 t1"));
    t.Kampf(83, Ziel(87, kRot), Ziel(85, kWeiss), 0, kFinalrunde, folge);
    t.Kampf(84, Ziel(87, kWeiss), Ziel(86, kWeiss), 0, kFinalrunde, folge);
    t.Kampf(85, Ziel(88, kRot), Ziel(89, kRot), 0, kTrostrunde, folge);
    t.Kampf(86, Ziel(88, kWeiss), Ziel(89, kWeiss), 0, kTrostrunde, folge);
    t.Kampf(87, kNiemand, kNiemand, 0, kFinalrunde, folge);
    t.Kampf(88, kNiemand, kNiemand, 0, kPlatz3, QStringLiteral(" s3 t1"));
    t.Kampf(89, kNiemand, kNiemand, 0, kPlatz5, QStringLiteral(" s5 t1"));

    t.Platz(1, 1, kSiegerVon, 87, 0, 0);
    t.Platz(2, 2, kVerliererVon, 87, 0, 0);
    t.Platz(3, 3, kSiegerVon, 85, 0, 0, QStringLiteral(" c3=-1"));
    t.Platz(3, 3, kSiegerVon, 88, 0, 0, QStringLiteral(" c3=1"));
    t.Platz(4, 3, kSiegerVon, 86, 0, 0, QStringLiteral(" c3=-1"));
    t.Platz(4, 4, kVerliererVon, 88, 0, 0, QStringLiteral(" c3=1"));
    t.Platz(5, 5, kVerliererVon, 85, 0, 0, QStringLiteral(" c5=-1"));
    t.Platz(5, 5, kSiegerVon, 89, 0, 0, QStringLiteral(" c5=1"));
    t.Platz(6, 5, kVerliererVon, 86, 0, 0, QStringLiteral(" c5=-1"));
    t.Platz(6, 6, kVerliererVon, 89, 0, 0, QStringLiteral(" c5=1"));
    return t.Definition(33, kVorgepoolt, Name(kVorgepooltName, 20), 11, 20);
}

} // namespace

QVector<tSystemDefinition> PoolSysteme() {
    QVector<tSystemDefinition> s{Vorgepoolt5(),  Vorgepoolt6(),  Vorgepoolt7(),     Vorgepoolt8(),
                                 Vorgepoolt10(), Vorgepoolt20(), JederGegenJeden1()};
    for (int n = 2; n <= 6; ++n)
        s << JederGegenJeden(n);
    return s;
}
