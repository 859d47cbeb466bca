// The elimination systems without repechage (type 8), with single repechage (type 5) and with
// double repechage (type 2), each for 16, 32, 64 and 128 start positions.
//
// Each system is generated as definition text in the notation of db/Definitionen.h and then read
// with the same parser that reads every other definition, so that the text is the one form in
// which these systems exist. The fight numbers follow the fight sheets: the main round is
// numbered round by round from the first round on, the box k of a round taking the winners of
// boxes 2k (red) and 2k + 1 (white) of the round before; the repechage, the final and the fights
// for places 3 and 5 follow in the order in which the sheets draw them. docs/systeme/ko.md
// describes how each system runs.
#include <QMap>
#include <QStringList>
#include <utility>

#include "Systeme.h"

namespace {

constexpr int kRot = 0;
constexpr int kWeiss = 1;

// Areas of these systems. They only group the fights for lists and sheets.
constexpr int kHauptrunde = 0; // main round including the final
constexpr int kTrostrunde = 1; // repechage
constexpr int kPlatz3 = 3;     // fight for place 3
constexpr int kPlatz5 = 5;     // fight for place 5

struct tZiel {
    int kampf = -1;
    int seite = -1;
};

struct tKampfPlan {
    tZiel sieger;
    tZiel verlierer;
    int warte = -1;  // the loser moves on only when his conqueror has also won this fight
    int sonder = -1; // 3 or 5: the fight exists only in classes with the fight for that place
    int bereich = kHauptrunde;
};

// One system under construction: fights are numbered in the order they are created.
class tPlan {
public:
    explicit tPlan(int groesse) : fGroesse(groesse) {}

    int Groesse() const { return fGroesse; }

    int Neu(int bereich, int sonder = -1) {
        const int nr = int(fKaempfe.size()) + 1;
        tKampfPlan k;
        k.bereich = bereich;
        k.sonder = sonder;
        fKaempfe.insert(nr, k);
        return nr;
    }

    // A first-round fight between two start positions.
    int Erstrunde(int rot, int weiss) {
        const int nr = Neu(kHauptrunde);
        fStart.insert(nr, {rot, weiss});
        return nr;
    }

    void Sieger(int von, int nach, int seite) { fKaempfe[von].sieger = {nach, seite}; }
    void Verlierer(int von, int nach, int seite, int warte = -1) {
        fKaempfe[von].verlierer = {nach, seite};
        fKaempfe[von].warte = warte;
    }

    // A place line with the current line number. A line that exists only with (c = 1) or only
    // without (c = -1) the fight for place 3 (c3) or 5 (c5) shares its number with its
    // counterpart; NaechsteZeile moves on to the next number.
    void Zeile(int platzNr, int typ, int kampf, int c3 = 0, int c5 = 0) {
        fPlaetze.push_back({platzNr, typ, kampf, c3, c5, fZeile});
    }
    void NaechsteZeile() { ++fZeile; }

    QString StartlisteText() const {
        QStringList teile;
        for (auto it = fStart.cbegin(); it != fStart.cend(); ++it)
            teile << QStringLiteral("%1:%2-%3").arg(it.key()).arg(it->first).arg(it->second);
        return teile.join(QLatin1Char(' '));
    }

    QString FortfuehrungText() const {
        QStringList teile;
        for (auto it = fKaempfe.cbegin(); it != fKaempfe.cend(); ++it) {
            const tKampfPlan& k = *it;
            QString t = QStringLiteral("%1:%2 %3 p0 b%4")
                            .arg(it.key())
                            .arg(ZielText(k.sieger), ZielText(k.verlierer))
                            .arg(k.bereich);
            if (k.warte > 0)
                t += QStringLiteral(" w%1").arg(k.warte);
            if (k.sonder > 0)
                t += QStringLiteral(" s%1").arg(k.sonder);
            if (!fStart.contains(it.key()))
                t += QStringLiteral(" t1");
            teile << t;
        }
        return teile.join(QStringLiteral("; "));
    }

    QString ErgebnisText() const {
        QStringList teile;
        for (const tPlatzPlan& p : fPlaetze) {
            QString t =
                QStringLiteral("%1:%2 T%3 K%4 p0 b0").arg(p.zeile).arg(p.platzNr).arg(p.typ).arg(p.kampf);
            if (p.c3 != 0)
                t += QStringLiteral(" c3=%1").arg(p.c3);
            if (p.c5 != 0)
                t += QStringLiteral(" c5=%1").arg(p.c5);
            teile << t;
        }
        return teile.join(QStringLiteral("; "));
    }

private:
    struct tPlatzPlan {
        int platzNr, typ, kampf, c3, c5, zeile;
    };

    static QString ZielText(const tZiel& z) {
        if (z.kampf < 1)
            return QStringLiteral("N/N");
        return QStringLiteral("%1/%2").arg(z.kampf).arg(z.seite);
    }

    int fGroesse;
    QMap<int, tKampfPlan> fKaempfe;
    QMap<int, std::pair<int, int>> fStart;
    QVector<tPlatzPlan> fPlaetze;
    int fZeile = 1;
};

// The main round from the first round up to and including round `bisRunde` (1-based). Returns the
// fight numbers round by round.
QVector<QVector<int>> Hauptrunde(tPlan& plan, int bisRunde) {
    const int groesse = plan.Groesse();
    QVector<QVector<int>> runden;
    QVector<int> erste;
    for (const auto& [rot, weiss] : ErsteRundeStartpositionen(groesse))
        erste << plan.Erstrunde(rot, weiss);
    runden << erste;
    while (runden.size() < bisRunde) {
        const QVector<int>& vorige = runden.last();
        QVector<int> runde;
        for (int k = 0; k + 1 < vorige.size(); k += 2)
            runde << plan.Neu(kHauptrunde);
        for (int k = 0; k < vorige.size(); ++k)
            plan.Sieger(vorige.at(k), runde.at(k / 2), k % 2 == 0 ? kRot : kWeiss);
        runden << runde;
    }
    return runden;
}

int Runden(int groesse) {
    int r = 0;
    while ((1 << r) < groesse)
        ++r;
    return r;
}

// The fights of round r (0-based) that belong to pool q of `pools` pools.
QVector<int> PoolKaempfe(const QVector<QVector<int>>& runden, int r, int q, int pools) {
    const QVector<int>& runde = runden.at(r);
    const int jePool = runde.size() / pools;
    return runde.mid(q * jePool, jePool);
}

// The repechage of the losers against a pool winner: for every pool (in the order of the boxes)
// the losers of the first and second round meet, then the survivor meets the loser of each
// further round and finally the loser of the pool final. A loser before the pool final enters
// only when the one who beat him wins the pool (waits for the pool final); the loser of the pool
// final enters at once. Returns the repechage columns, each with its fights in box order.
QVector<QVector<int>> Trostrunde(tPlan& plan, const QVector<QVector<int>>& runden,
                                 const QVector<int>& poolFolge) {
    const int pools = poolFolge.size();
    const int poolFinalRunde = runden.size() - 1;
    auto verlierer = [&](int runde, int q, int nach, int seite) {
        const int poolFinale = runden.at(poolFinalRunde).at(q);
        for (int k : PoolKaempfe(runden, runde, q, pools))
            plan.Verlierer(k, nach, seite, runde == poolFinalRunde ? -1 : poolFinale);
    };

    QVector<QVector<int>> spalten;
    QVector<int> erste;
    for (int q : poolFolge) {
        const int k = plan.Neu(kTrostrunde);
        verlierer(0, q, k, kRot);
        verlierer(1, q, k, kWeiss);
        erste << k;
    }
    spalten << erste;
    for (int r = 2; r <= poolFinalRunde; ++r) {
        QVector<int> spalte;
        for (int i = 0; i < pools; ++i) {
            const int k = plan.Neu(kTrostrunde);
            plan.Sieger(spalten.last().at(i), k, kRot);
            verlierer(r, poolFolge.at(i), k, kWeiss);
            spalte << k;
        }
        spalten << spalte;
    }
    return spalten;
}

void PlatzDrei(tPlan& plan, int kampf3, const QVector<std::pair<int, int>>& ohneKampf) {
    // Without the fight for place 3 both lines show place 3; with it, its winner and loser.
    plan.Zeile(3, ohneKampf.at(0).first, ohneKampf.at(0).second, -1);
    plan.Zeile(3, 1, kampf3, 1);
    plan.NaechsteZeile();
    plan.Zeile(3, ohneKampf.at(1).first, ohneKampf.at(1).second, -1);
    plan.Zeile(4, 2, kampf3, 1);
    plan.NaechsteZeile();
}

void PlatzFuenf(tPlan& plan, int kampf5, int a, int b) {
    plan.Zeile(5, 2, a, 0, -1);
    plan.Zeile(5, 1, kampf5, 0, 1);
    plan.NaechsteZeile();
    plan.Zeile(5, 2, b, 0, -1);
    plan.Zeile(6, 2, kampf5, 0, 1);
    plan.NaechsteZeile();
}

void Finale(tPlan& plan, int finale) {
    plan.Zeile(1, 1, finale);
    plan.NaechsteZeile();
    plan.Zeile(2, 2, finale);
    plan.NaechsteZeile();
}

// Without repechage: the losers of the semi-finals are third, or meet in the fight for place 3;
// the losers of the quarter-finals are fifth.
tPlan OhneTrostrunde(int groesse) {
    tPlan plan(groesse);
    const QVector<QVector<int>> runden = Hauptrunde(plan, Runden(groesse));
    const int finale = runden.last().at(0);
    const QVector<int>& halbfinale = runden.at(runden.size() - 2);
    const int platz3 = plan.Neu(kPlatz3, 3);
    plan.Verlierer(halbfinale.at(0), platz3, kRot);
    plan.Verlierer(halbfinale.at(1), platz3, kWeiss);

    Finale(plan, finale);
    PlatzDrei(plan, platz3, {{2, halbfinale.at(0)}, {2, halbfinale.at(1)}});
    for (int k : runden.at(runden.size() - 3)) {
        plan.Zeile(5, 2, k);
        plan.NaechsteZeile();
    }
    return plan;
}

// Single repechage: two pools (the halves of the sheet) whose winners meet in the final. The
// losers against each pool winner fight their way to the repechage final of their pool, where
// the loser of that pool's final waits. Pool B's boxes come first, as on the sheet.
tPlan EinfacheTrostrunde(int groesse) {
    tPlan plan(groesse);
    const QVector<QVector<int>> runden = Hauptrunde(plan, Runden(groesse) - 1);
    const QVector<int>& poolFinale = runden.last();
    const QVector<QVector<int>> spalten = Trostrunde(plan, runden, {1, 0});
    const QVector<int>& trost = spalten.last();
    const int finale = plan.Neu(kHauptrunde);
    plan.Sieger(poolFinale.at(0), finale, kRot);
    plan.Sieger(poolFinale.at(1), finale, kWeiss);
    const int platz3 = plan.Neu(kPlatz3, 3);
    const int platz5 = plan.Neu(kPlatz5, 5);
    plan.Sieger(trost.at(0), platz3, kRot);
    plan.Sieger(trost.at(1), platz3, kWeiss);
    plan.Verlierer(trost.at(0), platz5, kRot);
    plan.Verlierer(trost.at(1), platz5, kWeiss);

    Finale(plan, finale);
    PlatzDrei(plan, platz3, {{1, trost.at(0)}, {1, trost.at(1)}});
    PlatzFuenf(plan, platz5, trost.at(0), trost.at(1));
    // Place 7: the losers of the repechage fights before the repechage finals.
    for (int k : spalten.at(spalten.size() - 2)) {
        plan.Zeile(7, 2, k);
        plan.NaechsteZeile();
    }
    return plan;
}

// Double repechage: four pools (the quarters of the sheet). Each pool has its own repechage of
// the losers against its winner; the survivors of pools A and B, C and D meet, and each winner
// meets the loser of the semi-final of the other half.
tPlan DoppelteTrostrunde(int groesse) {
    tPlan plan(groesse);
    const QVector<QVector<int>> runden = Hauptrunde(plan, Runden(groesse) - 2);
    const QVector<int>& poolFinale = runden.last();
    const QVector<int> trost = Trostrunde(plan, runden, {0, 1, 2, 3}).last();
    QVector<int> zusammen;
    for (int i = 0; i < 2; ++i) {
        const int k = plan.Neu(kTrostrunde);
        plan.Sieger(trost.at(2 * i), k, kRot);
        plan.Sieger(trost.at(2 * i + 1), k, kWeiss);
        zusammen << k;
    }
    QVector<int> halbfinale;
    for (int i = 0; i < 2; ++i) {
        const int k = plan.Neu(kHauptrunde);
        plan.Sieger(poolFinale.at(2 * i), k, kRot);
        plan.Sieger(poolFinale.at(2 * i + 1), k, kWeiss);
        halbfinale << k;
    }
    QVector<int> trostFinale;
    for (int i = 0; i < 2; ++i) {
        const int k = plan.Neu(kTrostrunde);
        plan.Sieger(zusammen.at(i), k, kRot);
        plan.Verlierer(halbfinale.at(1 - i), k, kWeiss);
        trostFinale << k;
    }
    const int finale = plan.Neu(kHauptrunde);
    plan.Sieger(halbfinale.at(0), finale, kRot);
    plan.Sieger(halbfinale.at(1), finale, kWeiss);
    const int platz3 = plan.Neu(kPlatz3, 3);
    const int platz5 = plan.Neu(kPlatz5, 5);
    plan.Sieger(trostFinale.at(0), platz3, kRot);
    plan.Sieger(trostFinale.at(1), platz3, kWeiss);
    plan.Verlierer(trostFinale.at(0), platz5, kRot);
    plan.Verlierer(trostFinale.at(1), platz5, kWeiss);

    Finale(plan, finale);
    PlatzDrei(plan, platz3, {{1, trostFinale.at(0)}, {1, trostFinale.at(1)}});
    PlatzFuenf(plan, platz5, trostFinale.at(0), trostFinale.at(1));
    for (int k : zusammen) {
        plan.Zeile(7, 2, k);
        plan.NaechsteZeile();
    }
    return plan;
}

tSystemDefinition System(int pk, int typ, const QString& name, int minTN, const tPlan& plan) {
    tSystemDefinition s;
    s.WettkampfsystemPK = pk;
    s.TypPK = typ;
    s.Bezeichnung = name + QLatin1Char(' ') + QString::number(plan.Groesse());
    s.MinTN = minTN;
    s.MaxTN = plan.Groesse();
    s.MaxStichkampfTN = 0;
    s.Startliste = StartlisteLesen(plan.StartlisteText(), plan.Groesse());
    s.Fortfuehrung = FortfuehrungLesen(plan.FortfuehrungText(), plan.Groesse());
    s.Ergebnis = ErgebnisLesen(plan.ErgebnisText());
    return s;
}

} // namespace

QVector<tSystemDefinition> KOSysteme() {
    struct tArt {
        int typ;
        int erstesPK;
        const char* name;
        tPlan (*plan)(int);
    };
    const tArt arten[] = {
        {8, 1, "KO-System ohne Trostrunde", OhneTrostrunde},
        {5, 5, "KO-System mit einfacher Trostrunde", EinfacheTrostrunde},
        {2, 9, "KO-System mit doppelter Trostrunde", DoppelteTrostrunde},
    };
    QVector<tSystemDefinition> systeme;
    for (const tArt& art : arten) {
        int minTN = 1;
        int pk = art.erstesPK;
        for (int groesse : {16, 32, 64, 128}) {
            systeme << System(pk++, art.typ, QString::fromUtf8(art.name), minTN, art.plan(groesse));
            minTN = groesse + 1;
        }
    }
    return systeme;
}
