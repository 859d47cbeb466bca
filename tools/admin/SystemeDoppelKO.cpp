// The Brazilian system (type 3), double elimination (type 1) and double elimination with real
// semi-final (type 7), each for 16, 32, 64 and 128 start positions.
//
// Each system is generated as text in the definition notation (db/Definitionen.h) and read back
// with the same parser that reads every other definition: the notation is the form the rows are
// kept in, and the generator only saves typing the large sizes. The fight numbers are those of the
// fight sheets: a sheet knows for each number where its box stands, so the numbering below
// follows the columns of the sheets (see docs/systeme/doppelko.md).
//
// Areas (BereichPK), which only group the fights (the recording logic knows 99 alone):
//   0 main round, 1 repechage, 2 semi-finals (pool winners or main-round finalists against the
//   repechage winners), 9 final, 4 fight for place 3, 5 fight for place 5, 99 assignment fight.
#include <QMap>
#include <QStringList>

#include "Systeme.h"

namespace {

constexpr int Rot = 0;
constexpr int Weiss = 1;

enum tBereich {
    bHauptrunde = 0,
    bTrostrunde = 1,
    bHalbfinale = 2,
    bPlatz3 = 4,
    bPlatz5 = 5,
    bFinale = 9,
    bZuordnung = 99,
};

struct tKampf {
    int StartRot = -1; // start positions, only in the first round
    int StartWeiss = -1;
    int Sieger = -1;
    int SiegerSeite = -1;
    int Verlierer = -1;
    int VerliererSeite = -1;
    int Warte = -1;
    int Sonder = -1;
    int Bereich = bHauptrunde;
};

using tSpalte = QVector<int>; // fight numbers of one column of the sheet, top to bottom

// The fights of one system, numbered in the order in which their columns are asked for.
class tAufbau {
public:
    explicit tAufbau(int groesse) : fGroesse(groesse) {}

    int Groesse() const { return fGroesse; }

    tSpalte Spalte(int anzahl, int bereich) {
        tSpalte s;
        for (int i = 0; i < anzahl; ++i) {
            tKampf k;
            k.Bereich = bereich;
            fKaempfe.push_back(k);
            s.push_back(int(fKaempfe.size()));
        }
        return s;
    }

    tKampf& Kampf(int nr) { return fKaempfe[nr - 1]; }

    // The first round, in the seeding order shared by all elimination sheets.
    tSpalte ErsteRunde() {
        const tSpalte s = Spalte(fGroesse / 2, bHauptrunde);
        const auto paare = ErsteRundeStartpositionen(fGroesse);
        for (int i = 0; i < s.size(); ++i) {
            Kampf(s[i]).StartRot = paare.at(i).first;
            Kampf(s[i]).StartWeiss = paare.at(i).second;
        }
        return s;
    }

    void Sieger(int von, int nach, int seite) {
        Q_ASSERT(Kampf(von).Sieger == -1);
        Kampf(von).Sieger = nach;
        Kampf(von).SiegerSeite = seite;
    }

    void Verlierer(int von, int nach, int seite, int warte = -1) {
        Q_ASSERT(Kampf(von).Verlierer == -1);
        Kampf(von).Verlierer = nach;
        Kampf(von).VerliererSeite = seite;
        Kampf(von).Warte = warte;
    }

    // Box i of `nach` takes the winners of boxes 2i and 2i + 1 of `von`.
    void Zusammen(const tSpalte& von, const tSpalte& nach) {
        for (int i = 0; i < von.size(); ++i)
            Sieger(von[i], nach[i / 2], i % 2 == 0 ? Rot : Weiss);
    }

    // Box i of `nach` takes the winner of box i of `von` on its red side.
    void Hinzu(const tSpalte& von, const tSpalte& nach) {
        for (int i = 0; i < von.size(); ++i)
            Sieger(von[i], nach[i], Rot);
    }

    QString StartlisteText() const {
        QStringList t;
        for (int i = 0; i < fKaempfe.size(); ++i)
            if (fKaempfe[i].StartRot > 0)
                t << QStringLiteral("%1:%2-%3")
                         .arg(i + 1)
                         .arg(fKaempfe[i].StartRot)
                         .arg(fKaempfe[i].StartWeiss);
        return t.join(QLatin1Char(' '));
    }

    QString FortfuehrungText() const {
        auto ziel = [](int kampf, int seite) {
            return kampf < 0 ? QStringLiteral("N/N") : QStringLiteral("%1/%2").arg(kampf).arg(seite);
        };
        QStringList t;
        for (int i = 0; i < fKaempfe.size(); ++i) {
            const tKampf& k = fKaempfe[i];
            QString z = QStringLiteral("%1:%2 %3 p0 b%4")
                            .arg(i + 1)
                            .arg(ziel(k.Sieger, k.SiegerSeite), ziel(k.Verlierer, k.VerliererSeite))
                            .arg(k.Bereich);
            if (k.Warte > 0)
                z += QStringLiteral(" w%1").arg(k.Warte);
            if (k.Sonder > 0)
                z += QStringLiteral(" s%1").arg(k.Sonder);
            if (k.StartRot < 0)
                z += QStringLiteral(" t1");
            t << z;
        }
        return t.join(QStringLiteral("; "));
    }

private:
    int fGroesse;
    QVector<tKampf> fKaempfe;
};

// Where a place comes from: the winner (kind 1) or the loser (kind 2) of a fight.
struct tQuelle {
    int Typ;
    int Kampf;
};

// The place lines of all three systems: 1 and 2 from the final; with a fight for place 3 its
// winner is third and its loser fourth, without it the two who would have met there are both
// third; the same for place 5.
QString PlatzzeilenText(int finale, int platz3, tQuelle dritte0, tQuelle dritte1, int platz5,
                        tQuelle fuenfte0, tQuelle fuenfte1) {
    auto zeile = [](int linie, int platz, int typ, int kampf, const QString& variante) {
        return QStringLiteral("%1:%2 T%3 K%4 p0 b0").arg(linie).arg(platz).arg(typ).arg(kampf) + variante;
    };
    const QString mit3 = QStringLiteral(" c3=1"), ohne3 = QStringLiteral(" c3=-1");
    const QString mit5 = QStringLiteral(" c5=1"), ohne5 = QStringLiteral(" c5=-1");
    return QStringList{zeile(1, 1, 1, finale, {}),
                       zeile(2, 2, 2, finale, {}),
                       zeile(3, 3, 1, platz3, mit3),
                       zeile(4, 4, 2, platz3, mit3),
                       zeile(3, 3, dritte0.Typ, dritte0.Kampf, ohne3),
                       zeile(4, 3, dritte1.Typ, dritte1.Kampf, ohne3),
                       zeile(5, 5, 1, platz5, mit5),
                       zeile(6, 6, 2, platz5, mit5),
                       zeile(5, 5, fuenfte0.Typ, fuenfte0.Kampf, ohne5),
                       zeile(6, 5, fuenfte1.Typ, fuenfte1.Kampf, ohne5)}
        .join(QStringLiteral("; "));
}

// The fight for place 3 or 5 (`sonder`): it exists only in classes that hold it.
int PlatzKampf(tAufbau& a, int sonder, int bereich) {
    const int k = a.Spalte(1, bereich).first();
    a.Kampf(k).Sonder = sonder;
    return k;
}

struct tTexte {
    QString Startliste;
    QString Fortfuehrung;
    QString Ergebnis;
};

int Runden(int groesse) {
    int r = 0;
    while ((2 << r) < groesse)
        ++r;
    return r; // main rounds up to two boxes: 3 for 16 ... 6 for 128
}

// Brazilian system. The main round is an elimination in two pools (A the upper half of the
// sheet, B the lower) up to the two pool winners. Only those who lost to a pool winner go into
// the repechage of their pool: the losers of each earlier round wait until the one who beat them
// has won the pool, the loser of the pool final goes on at once. Each pool's repechage winner
// meets the winner of the other pool; the winners of these two fights meet in the final.
tTexte Brasilianisch(int groesse) {
    tAufbau a(groesse);
    const int runden = Runden(groesse);
    QVector<tSpalte> h{a.ErsteRunde()};
    for (int r = 2; r <= runden; ++r) {
        h.push_back(a.Spalte(h.last().size() / 2, bHauptrunde));
        a.Zusammen(h[r - 2], h[r - 1]);
    }
    const tSpalte& poolfinale = h.last(); // box 0 pool A, box 1 pool B
    auto verliererDesPools = [&](int runde, int pool, int nach, int seite) {
        const tSpalte& s = h[runde - 1];
        const int haelfte = int(s.size()) / 2;
        for (int i = pool * haelfte; i < (pool + 1) * haelfte; ++i)
            a.Verlierer(s[i], nach, seite, poolfinale[pool]);
    };
    // The repechage column k: box 0 for pool B, box 1 for pool A.
    constexpr int PoolA = 0, PoolB = 1;
    tSpalte t = a.Spalte(2, bTrostrunde);
    for (int box = 0; box < 2; ++box) {
        const int pool = box == 0 ? PoolB : PoolA;
        verliererDesPools(1, pool, t[box], Rot);
        verliererDesPools(2, pool, t[box], Weiss);
    }
    for (int r = 3; r < runden; ++r) {
        const tSpalte n = a.Spalte(2, bTrostrunde);
        a.Hinzu(t, n);
        for (int box = 0; box < 2; ++box)
            verliererDesPools(r, box == 0 ? PoolB : PoolA, n[box], Weiss);
        t = n;
    }
    const tSpalte finalverlierer = a.Spalte(2, bTrostrunde);
    a.Hinzu(t, finalverlierer);
    a.Verlierer(poolfinale[PoolB], finalverlierer[0], Weiss);
    a.Verlierer(poolfinale[PoolA], finalverlierer[1], Weiss);
    // The pool winners come in crosswise: the repechage of pool B meets the winner of pool A.
    const tSpalte halbfinale = a.Spalte(2, bHalbfinale);
    a.Hinzu(finalverlierer, halbfinale);
    a.Sieger(poolfinale[PoolA], halbfinale[0], Weiss);
    a.Sieger(poolfinale[PoolB], halbfinale[1], Weiss);
    const tSpalte finale = a.Spalte(1, bFinale);
    a.Zusammen(halbfinale, finale);

    const int platz3 = PlatzKampf(a, 3, bPlatz3);
    a.Verlierer(halbfinale[0], platz3, Rot);
    a.Verlierer(halbfinale[1], platz3, Weiss);
    const int platz5 = PlatzKampf(a, 5, bPlatz5);
    a.Verlierer(finalverlierer[0], platz5, Rot);
    a.Verlierer(finalverlierer[1], platz5, Weiss);
    return {a.StartlisteText(), a.FortfuehrungText(),
            PlatzzeilenText(finale[0], platz3, {2, halbfinale[0]}, {2, halbfinale[1]}, platz5,
                            {2, finalverlierer[0]}, {2, finalverlierer[1]})};
}

// The two double-elimination systems share the main round and the repechage. The main round is a
// plain elimination down to two finalists. Every first loss sends a participant into the
// repechage: the losers of round 1 meet in pairs, then each round of the repechage takes in the
// losers of the next main round, and in between its winners meet each other, until two
// repechage winners are left.
//
// The sheets number the columns of main round and repechage interleaved, in an order of their
// own for each size (H<r> main round r, E<r> the repechage column that takes in the losers of
// main round r, M<r> the repechage column before it, where the repechage winners meet). The
// losers enter crosswise, so that they meet repechage participants from another part of the
// sheet: box i of E<r> takes the loser of box (i XOR versatz[r]) of main round r; in E1 this
// picks the pair of first-round fights.
struct tDoppelKOForm {
    int Groesse;
    const char* Spalten;
    QVector<int> Versatz; // for r = 1, 2, ...
};

const tDoppelKOForm DoppelKOFormen[] = {
    {16, "H1 H2 E1 E2 H3 M3 E3", {0, 2, 0}},
    {32, "H1 H2 E1 H3 E2 H4 M3 E3 M4 E4", {6, 4, 0, 1}},
    {64, "H1 H2 E1 H3 E2 H4 M3 E3 H5 M4 E4 M5 E5", {14, 4, 4, 0, 1}},
    {128, "H1 H2 E1 E2 H3 M3 E3 H4 M4 E4 H5 M5 E5 H6 M6 E6", {28, 8, 12, 0, 2, 0}},
};

struct tDoppelKO {
    tSpalte Finalisten;      // the last main-round column (two boxes)
    tSpalte Trostrundenende; // the last repechage column (two boxes)
};

tDoppelKO DoppelKOGrundform(tAufbau& a) {
    const tDoppelKOForm* form = nullptr;
    for (const tDoppelKOForm& f : DoppelKOFormen)
        if (f.Groesse == a.Groesse())
            form = &f;
    Q_ASSERT(form);
    const int runden = Runden(a.Groesse());
    QMap<QString, tSpalte> s;
    for (const QString& name : QString::fromLatin1(form->Spalten).split(QLatin1Char(' '))) {
        const int r = name.mid(1).toInt();
        if (name == QLatin1String("H1"))
            s[name] = a.ErsteRunde();
        else if (name.startsWith(QLatin1Char('H')))
            s[name] = a.Spalte(a.Groesse() >> r, bHauptrunde);
        else
            s[name] = a.Spalte(r == 1 ? a.Groesse() / 4 : a.Groesse() >> r, bTrostrunde);
    }
    auto H = [&](int r) { return s.value(QStringLiteral("H%1").arg(r)); };
    auto E = [&](int r) { return s.value(QStringLiteral("E%1").arg(r)); };
    auto M = [&](int r) { return s.value(QStringLiteral("M%1").arg(r)); };

    for (int r = 2; r <= runden; ++r)
        a.Zusammen(H(r - 1), H(r));
    for (int i = 0; i < E(1).size(); ++i) {
        const int paar = i ^ form->Versatz[0];
        a.Verlierer(H(1)[2 * paar], E(1)[i], Rot);
        a.Verlierer(H(1)[2 * paar + 1], E(1)[i], Weiss);
    }
    for (int r = 2; r <= runden; ++r) {
        const tSpalte vorher = r == 2 ? E(1) : M(r);
        if (r > 2)
            a.Zusammen(E(r - 1), M(r));
        a.Hinzu(vorher, E(r));
        for (int i = 0; i < E(r).size(); ++i)
            a.Verlierer(H(r)[i ^ form->Versatz[r - 1]], E(r)[i], Weiss);
    }
    return {H(runden), E(runden)};
}

// Double elimination: the main-round final decides places 1 and 2, the two repechage winners are
// third (or meet in the fight for place 3), the losers of the last repechage column are fifth
// (or meet in the fight for place 5).
tTexte DoppelKO(int groesse) {
    tAufbau a(groesse);
    const tDoppelKO d = DoppelKOGrundform(a);
    const tSpalte finale = a.Spalte(1, bFinale);
    a.Zusammen(d.Finalisten, finale);
    const int platz3 = PlatzKampf(a, 3, bPlatz3);
    a.Zusammen(d.Trostrundenende, {platz3});
    const int platz5 = PlatzKampf(a, 5, bPlatz5);
    a.Verlierer(d.Trostrundenende[0], platz5, Rot);
    a.Verlierer(d.Trostrundenende[1], platz5, Weiss);
    return {a.StartlisteText(), a.FortfuehrungText(),
            PlatzzeilenText(finale[0], platz3, {1, d.Trostrundenende[0]}, {1, d.Trostrundenende[1]}, platz5,
                            {2, d.Trostrundenende[0]}, {2, d.Trostrundenende[1]})};
}

// Double elimination with real semi-final: the two repechage winners meet the two main-round
// finalists in two semi-finals. Which of them goes into which semi-final is decided by the
// assignment fight (area 99): the operator picks the one for the first semi-final (the winner
// side), the other goes into the second (the loser side), so that a pairing that was already
// fought can be avoided. The losers of the semi-finals are third (or meet for place 3), the
// losers of the last repechage column fifth (or meet for place 5).
tTexte DoppelKOHalbfinale(int groesse) {
    tAufbau a(groesse);
    const tDoppelKO d = DoppelKOGrundform(a);
    const int zuordnung = a.Spalte(1, bZuordnung).first();
    a.Zusammen(d.Trostrundenende, {zuordnung});
    const tSpalte halbfinale = a.Spalte(2, bHalbfinale);
    a.Hinzu(d.Finalisten, halbfinale);
    a.Sieger(zuordnung, halbfinale[0], Weiss);
    a.Verlierer(zuordnung, halbfinale[1], Weiss);
    const tSpalte finale = a.Spalte(1, bFinale);
    a.Zusammen(halbfinale, finale);
    const int platz3 = PlatzKampf(a, 3, bPlatz3);
    a.Verlierer(halbfinale[0], platz3, Rot);
    a.Verlierer(halbfinale[1], platz3, Weiss);
    const int platz5 = PlatzKampf(a, 5, bPlatz5);
    a.Verlierer(d.Trostrundenende[0], platz5, Rot);
    a.Verlierer(d.Trostrundenende[1], platz5, Weiss);
    return {a.StartlisteText(), a.FortfuehrungText(),
            PlatzzeilenText(finale[0], platz3, {2, halbfinale[0]}, {2, halbfinale[1]}, platz5,
                            {2, d.Trostrundenende[0]}, {2, d.Trostrundenende[1]})};
}

tSystemDefinition System(int pk, int typ, const QString& name, int groesse, const tTexte& texte) {
    tSystemDefinition s;
    s.WettkampfsystemPK = pk;
    s.TypPK = typ;
    s.Bezeichnung = name + QLatin1Char(' ') + QString::number(groesse);
    s.MinTN = groesse == 16 ? 1 : groesse / 2 + 1;
    s.MaxTN = groesse;
    s.MaxStichkampfTN = 0;
    s.Startliste = StartlisteLesen(texte.Startliste, groesse);
    s.Fortfuehrung = FortfuehrungLesen(texte.Fortfuehrung, groesse);
    s.Ergebnis = ErgebnisLesen(texte.Ergebnis);
    return s;
}

} // namespace

QVector<tSystemDefinition> DoppelKOSysteme() {
    QVector<tSystemDefinition> systeme;
    const int groessen[] = {16, 32, 64, 128};
    for (int i = 0; i < 4; ++i)
        systeme << System(13 + i, 3, QStringLiteral("Brasilianisches System"), groessen[i],
                          Brasilianisch(groessen[i]));
    for (int i = 0; i < 4; ++i)
        systeme << System(17 + i, 1, QStringLiteral("Doppel-KO-System"), groessen[i], DoppelKO(groessen[i]));
    for (int i = 0; i < 4; ++i)
        systeme << System(21 + i, 7, QStringLiteral("Doppel-KO-System mit echtem Halbfinale"), groessen[i],
                          DoppelKOHalbfinale(groessen[i]));
    return systeme;
}
