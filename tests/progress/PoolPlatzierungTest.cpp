#include <QMap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include "Demo.h"
#include "Ruecknahme.h"
#include "app/Meldungen.h"
#include "progress/Ergebnis.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"

namespace {

std::string DbName(const ::testing::TestParamInfo<tDbArt>& info) {
    return DbArtName(info.param);
}

// A stored result line of a pool.
struct tZeile {
    int platz, platzNr, tn, siegpunkte, wertungspunkte;
    bool operator==(const tZeile& o) const {
        return platz == o.platz && platzNr == o.platzNr && tn == o.tn && siegpunkte == o.siegpunkte &&
               wertungspunkte == o.wertungspunkte;
    }
};
std::ostream& operator<<(std::ostream& os, const tZeile& z) {
    return os << "{Platz " << z.platz << " (" << z.platzNr << "), TN " << z.tn << ", " << z.siegpunkte
              << " SP, " << z.wertungspunkte << " WP}";
}

using tAbzug = tTabellenAbzug;

// Who wins a round-robin fight between the pool's i-th and j-th participant (from 0), and with
// which score; a winner of -1 leaves the fight open.
struct tSieg {
    int sieger;
    int wertung = 10;
};

// One demo class of a round robin or pre-pooled system, played fight by fight through the
// result engine with the real pool placing, as the fight workflow does it.
class PoolPlatzierungTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam(), tDbInhalt::Demo(11));
        ASSERT_TRUE(db->Bereit());
        u = std::make_unique<tKampfCacheUmfeld>(db->Klient(), QStringLiteral("MATTE-1"));
        cache = std::make_unique<tKampfCache>(u->kontext, u->turnier);
        platzierung = std::make_unique<tPoolPlatzierung>(7);
        ende = std::make_unique<tKampfende>(*cache, u->k->meldungen, *platzierung);
    }

    // The demo class of that type and system size; its fight for place 3 as given.
    void Klasse(int typ, int systemgroesse, int kampfUmPlatz3 = 1) {
        const tKlassenSchluessel klasse = ErsteKlasseVomTyp(dm(), typ, systemgroesse);
        ASSERT_TRUE(klasse.Gefunden());
        ag = klasse.Altersgruppe;
        gk = klasse.Gewichtsklasse;
        ASSERT_EQ(dm().DBQuery(QStringLiteral("select W.MaxTN from AktGewichtsklasse G, DefWettkampfsystem W "
                                              "where W.WettkampfsystemPK = G.WettkampfsystemPK and "
                                              "G.AltersgruppePK = %1 and G.GewichtsklassePK = %2")
                                   .arg(ag)
                                   .arg(gk))
                      .AsInteger(0, QStringLiteral("MaxTN")),
                  systemgroesse);
        dm().DBExecute(
            QStringLiteral("update AktGewichtsklasse set KampfumPlatz3 = %1 where AltersgruppePK = %2 "
                           "and GewichtsklassePK = %3")
                .arg(kampfUmPlatz3)
                .arg(ag)
                .arg(gk),
            false);
        KlasseWieAngezeigt(*cache, *ende, ag, gk);
    }

    Tdm1& dm() { return u->k->dm; }
    tScriptedUi& ui() { return u->k->ui; }
    void Laden() { cache->GetFromDB(ag, gk); }
    tEinKampf& K(int nr) { return *cache->Kampf(nr); }

    // The start positions of a pool's participants, ascending.
    QVector<int> Startplaetze(int pool) {
        QSet<int> s;
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
            if (K(i).KampfInKampfliste && K(i).iPool == pool && K(i).BereichPK == bePoolkampf)
                for (const tKampfcacheTN* seite : {&K(i).Rot, &K(i).weiss})
                    if (seite->PK > 0)
                        s << seite->StartNR;
        QVector<int> v(s.begin(), s.end());
        std::sort(v.begin(), v.end());
        return v;
    }
    int TN(int startNr) {
        return dm()
            .DBQuery(QStringLiteral("select TeilnehmerPK from SystemZuordnung where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2 and StartNR = %3")
                         .arg(ag)
                         .arg(gk)
                         .arg(startNr))
            .AsInteger(0, QStringLiteral("TeilnehmerPK"));
    }

    // The result dialog's part: side farbe wins with the score points, then what follows.
    void Eintragen(int nr, tSeite farbe, int wertung = 10) {
        Laden();
        tEinKampf& k = K(nr);
        ASSERT_EQ(k.Status, ksBereit) << nr;
        k.SiegerFarbe = farbe;
        k.Sieger.Assign(farbe == Rot ? k.Rot : k.weiss, u->k->meldungen);
        k.Verlierer.Assign(farbe == Rot ? k.weiss : k.Rot, u->k->meldungen);
        k.Status = ksErgebnis;
        k.Siegpunkte = 1;
        k.WertungspunkteSieger = wertung;
        k.WertungspunkteVerlierer = 0;
        k.SetSekunden(60);
        const auto schritte = [&] {
            ende->AktuellesKampfendeVerarbeiten(nr, false, false);
            ende->WartendeKaempfeEintragen(nr);
            ende->KampfloseTNWeiterschreiben();
        };
        if (inAktion)
            AktionInTransaktion(*cache, u->k->meldungen, *platzierung, schritte);
        else
            schritte();
        Laden();
    }
    // Results go in as the fight workflow stores them: one transaction per action.
    bool inAktion = false;

    using tAusgang = std::function<tSieg(int i, int j)>;

    // Plays the pool's ready round-robin fights in fight order; returns the fights played.
    QVector<int> PoolSpielen(int pool, const tAusgang& ausgang, int auslassen = 0) {
        const QVector<int> plaetze = Startplaetze(pool);
        QVector<int> gespielt;
        for (int nr : PoolKaempfe(pool)) {
            if (nr == auslassen)
                continue;
            const int i = int(plaetze.indexOf(K(nr).Rot.StartNR));
            const int j = int(plaetze.indexOf(K(nr).weiss.StartNR));
            if (K(nr).Status != ksBereit || i < 0 || j < 0)
                continue;
            const tSieg s = ausgang(i, j);
            if (s.sieger < 0)
                continue;
            Eintragen(nr, s.sieger == i ? Rot : Weiss, s.wertung);
            gespielt << nr;
        }
        return gespielt;
    }
    QVector<int> PoolKaempfe(int pool, int bereich = bePoolkampf) {
        QVector<int> v;
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
            if (K(i).KampfInKampfliste && K(i).iPool == pool && K(i).BereichPK == bereich)
                v << i;
        return v;
    }

    QVector<tZeile> Zeilen(int pool) {
        const tRowSet r = dm().DBQuery(
            QStringLiteral(
                "select PlatzPK, PlatzNR, TeilnehmerPK, PunktePl, UnterbewertungPl from Ergebnis where "
                "AltersgruppePK = %1 and GewichtsklassePK = %2 and Pool = %3 and StichkampfBereichPK = 0 "
                "order by PlatzPK")
                .arg(ag)
                .arg(gk)
                .arg(pool));
        QVector<tZeile> z;
        for (int i = 0; i < r.RecordCount(); ++i)
            z << tZeile{r.AsInteger(i, QStringLiteral("PlatzPK")), r.AsInteger(i, QStringLiteral("PlatzNR")),
                        r.AsInteger(i, QStringLiteral("TeilnehmerPK")),
                        r.AsInteger(i, QStringLiteral("PunktePl")),
                        r.AsInteger(i, QStringLiteral("UnterbewertungPl"))};
        return z;
    }

    // Every column of every row of the class's fight table, place lines and start positions.
    tAbzug Abzug(const QString& tabelle, const QString& ordnung) {
        return TabellenAbzug(dm(), tabelle, ag, gk, ordnung);
    }
    tAbzug Fortfuehrung() { return Abzug(QStringLiteral("Fortfuehrung"), QStringLiteral("KampfNR")); }
    tAbzug Ergebnis() {
        return Abzug(QStringLiteral("Ergebnis"),
                     QStringLiteral("Pool, StichkampfBereichPK, PlatzPK, PlatzNR"));
    }
    tAbzug Zuordnung() { return Abzug(QStringLiteral("SystemZuordnung"), QStringLiteral("StartNR")); }

    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tKampfCacheUmfeld> u;
    std::unique_ptr<tKampfCache> cache;
    std::unique_ptr<tPoolPlatzierung> platzierung;
    std::unique_ptr<tKampfende> ende;
    int ag = 0, gk = 0;
};

// The lower index wins: a clear ranking.
const auto kKlar = [](int i, int j) { return tSieg{std::min(i, j)}; };

} // namespace

TEST_P(PoolPlatzierungTest, ClearRankingIsStoredWithThePlaceOfFourShownAsThree) {
    Klasse(stJederGegenJeden, 4);
    const QVector<int> s = Startplaetze(0);
    ASSERT_EQ(s.size(), 4);
    // A beats B, C, D; B beats C, D; C beats D, all 10 points.
    PoolSpielen(0, kKlar);
    EXPECT_EQ(Zeilen(0), (QVector<tZeile>{{1, 1, TN(s[0]), 3, 30},
                                          {2, 2, TN(s[1]), 2, 20},
                                          {3, 3, TN(s[2]), 1, 10},
                                          {4, 3, TN(s[3]), 0, 0}}));
    EXPECT_TRUE(ui().Unerwartet().isEmpty()) << ui().Unerwartet().join(QLatin1Char('\n')).toStdString();

    // With a fight for place 3 the fourth shows place 4. The result cache reads the lines back.
    tErgebnisCache ergebnisse(u->kontext);
    ergebnisse.AltersgruppePK = ag;
    ergebnisse.GewichtsklassePK = gk;
    EXPECT_TRUE(ergebnisse.Istpoolergebnisgespeichert(0));
    ergebnisse.DeletefromDBOhneStichkaempfe(0);
    EXPECT_FALSE(ergebnisse.Istpoolergebnisgespeichert(0));
    dm().DBExecute(
        QStringLiteral("update AktGewichtsklasse set KampfumPlatz3 = -1 where AltersgruppePK = %1 and "
                       "GewichtsklassePK = %2")
            .arg(ag)
            .arg(gk));
    Laden();
    bool eingetragen = false;
    tLosZufall zufall(1);
    ASSERT_TRUE(ErgebnisJGJVorgepooltBerechnen(*cache, zufall, 0, 0, 0, false, eingetragen));
    EXPECT_TRUE(eingetragen);
    EXPECT_EQ(Zeilen(0).at(3), (tZeile{4, 4, TN(s[3]), 0, 0}));

    EXPECT_EQ(ergebnisse.GetFromDB1(ag, gk, 0, cache->iSystemSize), 4);
    EXPECT_EQ(ergebnisse.AnzahlPlaetze(), 4);
    EXPECT_EQ(ergebnisse.PLaetze[2].TeilnehmerPK, TN(s[1]));
    EXPECT_EQ(ergebnisse.PLaetze[2].StartNR, s[1]);
    EXPECT_EQ(ergebnisse.PlatzJGJFormatiert(2), QStringLiteral("2"));
    EXPECT_EQ(ergebnisse.PunkteJGJFormatiert(2), QStringLiteral("2"));
    EXPECT_EQ(ergebnisse.UnterbewertungJGJFormatiert(1), QStringLiteral("30"));
    EXPECT_EQ(ergebnisse.PlatzJGJFormatiert(5), QString());
    EXPECT_FALSE(ergebnisse.PLaetze[1].Name.trimmed().isEmpty());
    // For printing the lines go into start-number order.
    ergebnisse.PLaetze[1].StartNR = 9;
    ergebnisse.Sortieren(2);
    EXPECT_EQ(ergebnisse.PLaetze[4].StartNR, 9);
    EXPECT_EQ(ergebnisse.PLaetze[1].StartNR, s[1]);
}

TEST_P(PoolPlatzierungTest, TwoLevelParticipantsAreSeparatedByTheirMutualFight) {
    Klasse(stJederGegenJeden, 4);
    // A and B win twice with 20 points, C and D once with 10; B beat A and C beat D, so the
    // direct comparison puts B before A and C before D (the list order alone would not).
    const int a = 0, b = 1, c = 2, d = 3;
    const QMap<QPair<int, int>, int> sieger{{{a, b}, b}, {{a, c}, a}, {{a, d}, a},
                                            {{b, c}, b}, {{b, d}, d}, {{c, d}, c}};
    PoolSpielen(0, [&](int i, int j) { return tSieg{sieger.value({std::min(i, j), std::max(i, j)})}; });
    const QVector<int> s = Startplaetze(0);
    EXPECT_EQ(Zeilen(0), (QVector<tZeile>{{1, 1, TN(s[b]), 2, 20},
                                          {2, 2, TN(s[a]), 2, 20},
                                          {3, 3, TN(s[c]), 1, 10},
                                          {4, 3, TN(s[d]), 1, 10}}));
    EXPECT_TRUE(ui().LosAnfragen().isEmpty());
}

TEST_P(PoolPlatzierungTest, TwoLeftLevelByTheComparisonOfThreeAreSeparatedByTheirOwnFight) {
    Klasse(stJederGegenJeden, 4);
    // A, B and C win twice with 17 points each. Among the three A has 10 points, B and C 7: A
    // is first, B and C are still level, and B beat C.
    const int a = 0, b = 1, c = 2, d = 3;
    const QMap<QPair<int, int>, tSieg> sieger{{{a, b}, {a, 10}}, {{b, c}, {b, 7}},  {{a, c}, {c, 7}},
                                              {{a, d}, {a, 7}},  {{b, d}, {b, 10}}, {{c, d}, {c, 10}}};
    PoolSpielen(0, [&](int i, int j) { return sieger.value({std::min(i, j), std::max(i, j)}); });
    const QVector<int> s = Startplaetze(0);
    EXPECT_EQ(Zeilen(0), (QVector<tZeile>{{1, 1, TN(s[a]), 2, 17},
                                          {2, 2, TN(s[b]), 2, 17},
                                          {3, 3, TN(s[c]), 2, 17},
                                          {4, 3, TN(s[d]), 0, 0}}));
    // Nobody had to be asked and no play-off was drawn.
    EXPECT_TRUE(ui().AuswegAnfragen().isEmpty());
    EXPECT_TRUE(ui().LosAnfragen().isEmpty());
}

TEST_P(PoolPlatzierungTest, WalkoversCountNothing) {
    Klasse(stJederGegenJeden, 4);
    const QVector<int> s = Startplaetze(0);
    // The fourth start position is left empty before the class is shown: its fights become
    // walkovers for the others.
    dm().DBExecute(
        QStringLiteral("update Fortfuehrung set RotPK = 0 where AltersgruppePK = %1 and GewichtsklassePK "
                       "= %2 and StartNRRot = %3")
            .arg(ag)
            .arg(gk)
            .arg(s[3]));
    dm().DBExecute(QStringLiteral("update Fortfuehrung set WeissPK = 0 where AltersgruppePK = %1 and "
                                  "GewichtsklassePK = %2 and StartNRWeiss = %3")
                       .arg(ag)
                       .arg(gk)
                       .arg(s[3]));
    Klasse(stJederGegenJeden, 4);
    int kampflos = 0;
    for (int nr : PoolKaempfe(0))
        kampflos += K(nr).Status == ksKampflos;
    EXPECT_EQ(kampflos, 3);
    PoolSpielen(0, kKlar);
    EXPECT_EQ(Zeilen(0),
              (QVector<tZeile>{{1, 1, TN(s[0]), 2, 20}, {2, 2, TN(s[1]), 1, 10}, {3, 3, TN(s[2]), 0, 0}}));
}

TEST_P(PoolPlatzierungTest, ThreeLevelGoToAPlayOffWhoseResultDecidesThePlaces) {
    Klasse(stJederGegenJeden, 3);
    const QVector<int> s = Startplaetze(0);
    // Each wins once with 10 points: level after the direct comparison too. Area 93 ("UP") has
    // the start positions 4, 5, 6: fight 4 (4-5), fight 5 (winner of 4 against 6).
    const auto kreis = [](int i, int j) { return tSieg{(j - i == 1) ? i : j}; };
    // A lot given twice is refused like the dialog refuses it, and the pool stays open.
    ui().LoseAntworten({tLosAntwort::Gegeben, {4, 4, 6}});
    ui().Antworten(mrOk);
    const QVector<int> gespielt = PoolSpielen(0, kreis);
    ASSERT_EQ(gespielt.size(), 3);
    EXPECT_EQ(ui().Nummern(), (QVector<int>{0, 10051}));
    EXPECT_TRUE(Zeilen(0).isEmpty());
    EXPECT_EQ(K(4).Status, ksNichtBereit);

    // The next processed fight of the pool tries again: the draw gives C lot 4, A 5, B 6.
    ui().Leeren();
    ui().LoseAntworten({tLosAntwort::Gegeben, {5, 6, 4}});
    Laden();
    ende->AktuellesKampfendeVerarbeiten(gespielt.last(), false, false);
    Laden();
    ASSERT_EQ(ui().LosAnfragen().size(), 1);
    const tLosAnfrage& anfrage = ui().LosAnfragen().first();
    EXPECT_EQ(anfrage.MinLos, 4);
    EXPECT_EQ(anfrage.MaxLos, 6);
    EXPECT_TRUE(anfrage.AbbrechenVerborgen);
    EXPECT_EQ(anfrage.HelpContext, 7240);
    EXPECT_EQ(anfrage.Schluessel, (QVector<int>{TN(s[0]), TN(s[1]), TN(s[2])}));
    EXPECT_EQ(TN(4), TN(s[2]));
    EXPECT_EQ(TN(5), TN(s[0]));
    EXPECT_EQ(TN(6), TN(s[1]));
    EXPECT_EQ(K(4).Status, ksBereit);
    EXPECT_EQ(K(4).Rot.PK, TN(s[2]));
    EXPECT_EQ(K(4).weiss.PK, TN(s[0]));
    EXPECT_EQ(K(5).Status, ksNichtBereit);
    EXPECT_EQ(K(5).weiss.PK, TN(s[1]));
    EXPECT_TRUE(Zeilen(0).isEmpty());
    // Until the pool is placed the sheet lists its participants, each once, although they now
    // stand at a play-off start position as well.
    tErgebnisCache teilnehmer(u->kontext);
    teilnehmer.GetTeilnehmerFromDB(ag, gk, 0);
    EXPECT_EQ(teilnehmer.AnzahlPlaetze(), 3);
    EXPECT_EQ(teilnehmer.PLaetze[1].TeilnehmerPK, TN(s[0]));
    EXPECT_EQ(teilnehmer.PLaetze[1].StartNR, s[0]);
    EXPECT_EQ(teilnehmer.PLaetze[3].TeilnehmerPK, TN(s[2]));
    EXPECT_FALSE(teilnehmer.PLaetze[4].Valid);

    // C beats A, then B beats C: B first, C second, A (loser of the first) third.
    Eintragen(4, Rot);
    EXPECT_TRUE(Zeilen(0).isEmpty());
    Eintragen(5, Weiss);
    EXPECT_EQ(Zeilen(0),
              (QVector<tZeile>{{1, 1, TN(s[1]), 1, 10}, {2, 2, TN(s[2]), 1, 10}, {3, 3, TN(s[0]), 1, 10}}));

    // The sheet reads the play-off's place lines with the persons holding them.
    tErgebnisCache stich(u->kontext);
    EXPECT_EQ(stich.GetStichkaempfeFromDB(ag, gk, 0, 93, 1, 3), 3);
    EXPECT_EQ(stich.PLaetze[1].TeilnehmerPK, TN(s[1]));
    EXPECT_EQ(stich.PLaetze[3].TeilnehmerPK, TN(s[0]));
    EXPECT_EQ(stich.PLaetze[3].StartNR, -1);
    EXPECT_TRUE(ui().Unerwartet().isEmpty()) << ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST_P(PoolPlatzierungTest, PrePooledPoolMovesItsPlacesOnAndUsesTheSchemeOfTheTiedPlaces) {
    // Pools of four (A the odd start positions): A's places go to 21 red (first), 22 red
    // (second) and 25 red (third).
    Klasse(stVorgepoolt, 8);
    const QVector<int> a = Startplaetze(1);
    ASSERT_EQ(a.size(), 4);
    // Places 2 to 4 level: the first beats everybody, the others beat each other in a circle.
    const auto obenKlar = [](int i, int j) {
        if (std::min(i, j) == 0)
            return tSieg{0};
        return tSieg{(j - i == 1) ? i : j};
    };
    ui().LoseAntworten({tLosAntwort::Zufall, {}});
    PoolSpielen(1, obenKlar);
    ASSERT_EQ(ui().LosAnfragen().size(), 1);
    // "UP" for places 2 to 4 (fights 13 and 14), not "DOWN" (15 and 16).
    EXPECT_EQ(K(13).Status, ksBereit);
    EXPECT_EQ(K(15).Status, ksNichtBereit);
    EXPECT_EQ(K(15).Rot.PK, 0);
    EXPECT_EQ(ui().LosAnfragen().first().MinLos, K(13).Rot.StartNR);
    QSet<int> gelost{K(13).Rot.PK, K(13).weiss.PK, K(14).weiss.PK};
    EXPECT_EQ(gelost, (QSet<int>{TN(a[1]), TN(a[2]), TN(a[3])}));
    EXPECT_EQ(K(21).Rot.PK, 0);

    Eintragen(13, Rot);
    Eintragen(14, Weiss);
    const int zweiter = K(14).weiss.PK;
    const int dritter = K(14).Rot.PK;
    // The pool's lines, and its places in the final round with type 5.
    const QVector<tZeile> zeilen = Zeilen(1);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0].tn, TN(a[0]));
    EXPECT_EQ(zeilen[1].tn, zweiter);
    EXPECT_EQ(zeilen[2].tn, dritter);
    for (const auto& [kampf, tn] : {std::pair{21, TN(a[0])}, {22, zweiter}, {25, dritter}}) {
        SCOPED_TRACE(kampf);
        EXPECT_EQ(K(kampf).Rot.PK, tn);
        EXPECT_EQ(K(kampf).Rot.Typ, tyStartplatzOderPlatzierung);
        EXPECT_EQ(K(kampf).Rot.AusKampfNR, 14);
        EXPECT_EQ(K(kampf).Status, ksNichtBereit);
    }
    // The play-off's result locks the pool's round-robin fights.
    for (int nr : PoolKaempfe(1))
        EXPECT_TRUE(IstGesperrt(K(nr).Status)) << nr << ": " << K(nr).Status;

    // Pool B: places 1 to 3 level ("DOWN", fights 19 and 20), decided by lot at random.
    const auto untenKlar = [](int i, int j) {
        if (std::max(i, j) == 3)
            return tSieg{std::min(i, j)};
        return tSieg{(j - i == 1) ? i : j};
    };
    ui().LoseAntworten({tLosAntwort::Zufall, {}});
    PoolSpielen(2, untenKlar);
    EXPECT_EQ(K(19).Status, ksBereit);
    EXPECT_EQ(K(17).Status, ksNichtBereit);

    // Once the semi-final 21 (A's first against B's second) has a result, the play-off results
    // it rests on cannot be withdrawn either; withdrawing 21 frees them again.
    Eintragen(19, Rot);
    Eintragen(20, Rot);
    ASSERT_EQ(Zeilen(2).size(), 4);
    ASSERT_EQ(K(21).Status, ksBereit);
    const int vorher14 = K(14).Status, vorher20 = K(20).Status;
    Eintragen(21, Rot);
    EXPECT_EQ(K(14).Status, vorher14 + 1);
    EXPECT_EQ(K(20).Status, vorher20 + 1);
    EXPECT_EQ(K(15).Status, ksNichtBereit); // the play-off no tie needed is left alone
    ende->ErgebnisZuruecknehmen(21);
    Laden();
    EXPECT_EQ(K(14).Status, vorher14);
    EXPECT_EQ(K(20).Status, vorher20);
    EXPECT_EQ(K(21).Status, ksBereit);
    EXPECT_FALSE(ui().Nummern().contains(2378));
    EXPECT_TRUE(ui().Unerwartet().isEmpty()) << ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST_P(PoolPlatzierungTest, AllFiveLevelPlayTheEliminationScheme) {
    Klasse(stJederGegenJeden, 5);
    // Everybody beats the next two in a circle: two wins each, level all round.
    const auto kreis = [](int i, int j) { return tSieg{(j - i == 1 || j - i == 2) ? i : j}; };
    ui().LoseAntworten({tLosAntwort::Zufall, {}});
    PoolSpielen(0, kreis);
    ASSERT_EQ(ui().LosAnfragen().size(), 1);
    EXPECT_EQ(ui().LosAnfragen().first().Namen.size(), 5);
    int bereit = 0;
    for (int nr : PoolKaempfe(0, 95))
        bereit += K(nr).Status == ksBereit;
    EXPECT_EQ(bereit, 2);
    EXPECT_TRUE(Zeilen(0).isEmpty());
}

TEST_P(PoolPlatzierungTest, SixInARoundRobinWithThreeLevelReportThenTakeTheOperatorsWayOut) {
    Klasse(stJederGegenJeden, 6);
    const QVector<int> s = Startplaetze(0);
    ASSERT_EQ(s.size(), 6);
    // A, B, C beat each other in a circle and everybody else; D beats E and F, E beats F.
    const auto ausgang = [](int i, int j) {
        if (j <= 2)
            return tSieg{(j - i == 1) ? i : j};
        return tSieg{i};
    };
    ui().Antworten(mrOk);
    ui().AuswegAntworten(tGleichstandAusweg::Abbrechen);
    const QVector<int> gespielt = PoolSpielen(0, ausgang);
    EXPECT_EQ(gespielt.size(), 15);
    EXPECT_EQ(ui().Nummern(), (QVector<int>{6052, 0}));
    ASSERT_EQ(ui().AuswegAnfragen().size(), 1);
    EXPECT_EQ(ui().AuswegAnfragen().first().Namen.size(), 3);
    EXPECT_TRUE(Zeilen(0).isEmpty());
    // Nothing advanced: the last fight is stored, nobody is locked.
    for (int nr : gespielt)
        EXPECT_EQ(K(nr).Status, ksErgebnis) << nr;

    // The next processed fight asks again; this time the operator orders by hand: C, A, B.
    ui().Leeren();
    ui().Antworten(mrOk);
    ui().AuswegAntworten(tGleichstandAusweg::VonHand);
    ui().LoseAntworten({tLosAntwort::Gegeben, {2, 3, 1}});
    ende->AktuellesKampfendeVerarbeiten(gespielt.last(), false, false);
    EXPECT_EQ(ui().Nummern(), (QVector<int>{6052, 0, 0}));
    EXPECT_FALSE(ui().LosAnfragen().first().AbbrechenVerborgen);
    const QVector<tZeile> zeilen = Zeilen(0);
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_EQ(zeilen[0], (tZeile{1, 1, TN(s[2]), 4, 40}));
    EXPECT_EQ(zeilen[1].tn, TN(s[0]));
    EXPECT_EQ(zeilen[2].tn, TN(s[1]));
    EXPECT_EQ(zeilen[3].tn, TN(s[3]));
    EXPECT_EQ(zeilen[5].tn, TN(s[5]));
}

// Inside the action's transaction nobody is asked (the scripted seam fails any dialog there):
// the placing's message and questions come after it, and the placing follows in a transaction
// of its own with the answers given.
TEST_P(PoolPlatzierungTest, QuestionsOfAPlacingInsideAnActionAreAskedAfterItsTransaction) {
    inAktion = true;
    {
        SCOPED_TRACE("six level three, ordered by hand");
        Klasse(stJederGegenJeden, 6);
        const QVector<int> s = Startplaetze(0);
        const auto ausgang = [](int i, int j) {
            if (j <= 2)
                return tSieg{(j - i == 1) ? i : j};
            return tSieg{i};
        };
        ui().Antworten(mrOk);
        ui().AuswegAntworten(tGleichstandAusweg::VonHand);
        ui().LoseAntworten({tLosAntwort::Gegeben, {2, 3, 1}});
        const QVector<int> gespielt = PoolSpielen(0, ausgang);
        EXPECT_EQ(gespielt.size(), 15);
        EXPECT_EQ(ui().Nummern(), (QVector<int>{6052, 0, 0}));
        EXPECT_EQ(ui().AuswegAnfragen().size(), 1);
        EXPECT_EQ(ui().LosAnfragen().size(), 1);
        const QVector<tZeile> zeilen = Zeilen(0);
        ASSERT_EQ(zeilen.size(), 6);
        EXPECT_EQ(zeilen[0].tn, TN(s[2]));
        EXPECT_EQ(zeilen[1].tn, TN(s[0]));
        EXPECT_EQ(zeilen[2].tn, TN(s[1]));
    }
}

// Cancelled after the action's transaction: the result stays stored, the pool unplaced, as a
// cancel always left it.
TEST_P(PoolPlatzierungTest, AQuestionCancelledAfterTheActionLeavesThePoolUnplaced) {
    inAktion = true;
    Klasse(stJederGegenJeden, 6);
    ui().Antworten(mrOk);
    ui().AuswegAntworten(tGleichstandAusweg::Abbrechen);
    const QVector<int> gespielt = PoolSpielen(0, [](int i, int j) {
        if (j <= 2)
            return tSieg{(j - i == 1) ? i : j};
        return tSieg{i};
    });
    EXPECT_EQ(gespielt.size(), 15);
    EXPECT_EQ(ui().Nummern(), (QVector<int>{6052, 0}));
    EXPECT_TRUE(Zeilen(0).isEmpty());
    for (int nr : gespielt)
        EXPECT_EQ(K(nr).Status, ksErgebnis) << nr;
}

TEST_P(PoolPlatzierungTest, APlayOffDrawnAfterTheActionsTransaction) {
    inAktion = true;
    Klasse(stVorgepoolt, 8);
    // Places 2 to 4 of pool A level: their play-off is drawn through the lots dialog.
    const auto obenKlar = [](int i, int j) {
        if (std::min(i, j) == 0)
            return tSieg{0};
        return tSieg{(j - i == 1) ? i : j};
    };
    ui().LoseAntworten({tLosAntwort::Zufall, {}});
    PoolSpielen(1, obenKlar);
    ASSERT_EQ(ui().LosAnfragen().size(), 1);
    EXPECT_TRUE(ui().LosAnfragen().first().AbbrechenVerborgen);
    EXPECT_EQ(K(13).Status, ksBereit);
}

TEST_P(PoolPlatzierungTest, SixInARoundRobinWithThreeLevelOrderedByLot) {
    Klasse(stJederGegenJeden, 6);
    const QVector<int> s = Startplaetze(0);
    const auto ausgang = [](int i, int j) {
        if (j <= 2)
            return tSieg{(j - i == 1) ? i : j};
        return tSieg{i};
    };
    ui().Antworten(mrOk);
    ui().AuswegAntworten(tGleichstandAusweg::PerLos);
    PoolSpielen(0, ausgang);
    const QVector<tZeile> zeilen = Zeilen(0);
    ASSERT_EQ(zeilen.size(), 6);
    QSet<int> oben{zeilen[0].tn, zeilen[1].tn, zeilen[2].tn};
    EXPECT_EQ(oben, (QSet<int>{TN(s[0]), TN(s[1]), TN(s[2])}));
    EXPECT_EQ(zeilen[3].tn, TN(s[3]));
}

TEST_P(PoolPlatzierungTest, WithdrawingTheLastFightOfACompletePoolRestoresTheTables) {
    Klasse(stVorgepoolt, 8);
    // Pool A with a tie on places 2 to 4 (play-offs drawn) and pool B with a clear ranking (its
    // places moved into the final round): withdrawing each pool's last fight returns
    // everything to the state before it, except that the places it fills lose their start
    // position and name it as their origin.
    const auto obenKlar = [](int i, int j) {
        if (std::min(i, j) == 0)
            return tSieg{0};
        return tSieg{(j - i == 1) ? i : j};
    };
    for (int pool : {1, 2}) {
        SCOPED_TRACE(pool);
        const QVector<int> kaempfe = PoolKaempfe(pool);
        const int letzter = kaempfe.last();
        PoolSpielen(pool, pool == 1 ? obenKlar : tAusgang(kKlar), letzter);
        const tAbzug fVorher = Fortfuehrung(), eVorher = Ergebnis(), zVorher = Zuordnung();
        if (pool == 1)
            ui().LoseAntworten({tLosAntwort::Zufall, {}});
        PoolSpielen(pool, pool == 1 ? obenKlar : tAusgang(kKlar));
        ASSERT_EQ(K(letzter).Status, ksErgebnis);
        if (pool == 1) {
            EXPECT_NE(Zuordnung(), zVorher);
            EXPECT_EQ(K(13).Status, ksBereit);
        } else {
            EXPECT_NE(Ergebnis(), eVorher);
            EXPECT_GT(K(22).weiss.PK, 0);
        }

        ende->ErgebnisZuruecknehmen(letzter);
        Laden();
        EXPECT_EQ(Ergebnis(), eVorher);
        EXPECT_EQ(Zuordnung(), zVorher);
        const tAbzug fNachher = Fortfuehrung();
        ASSERT_EQ(fNachher.size(), fVorher.size());
        const tEinKampf& l = K(letzter);
        QMap<QPair<int, int>, int> plaetze{{{l.WsSiegerKampfNR, l.WsSiegerFarbe}, tySiegerAus},
                                           {{l.WsVerliererKampfNR, l.WsVerliererFarbe}, tyVerliererAus},
                                           {{l.WsDritterKampfNR, l.WsDritterFarbe}, tyWartetAufDritten}};
        for (int z = 0; z < fVorher.size(); ++z) {
            auto a = fVorher[z], b = fNachher[z];
            const int kampf = a.value(QStringLiteral("kampfnr")).toInt();
            for (int farbe : {int(Rot), int(Weiss)}) {
                if (!plaetze.contains({kampf, farbe}))
                    continue;
                const QString seite = farbe == Rot ? QStringLiteral("rot") : QStringLiteral("weiss");
                EXPECT_EQ(b.value(QStringLiteral("startnr") + seite), QStringLiteral("<NULL>")) << kampf;
                EXPECT_EQ(b.value(seite + QStringLiteral("pk")), QStringLiteral("0")) << kampf;
                EXPECT_EQ(b.value(seite + QStringLiteral("typ")),
                          QString::number(plaetze.value({kampf, farbe})));
                EXPECT_EQ(b.value(seite + QStringLiteral("auskampfnr")), QString::number(letzter));
                for (const QString& spalte :
                     {QStringLiteral("startnr") + seite, seite + QStringLiteral("typ"),
                      seite + QStringLiteral("auskampfnr"), seite + QStringLiteral("pk")}) {
                    a.remove(spalte);
                    b.remove(spalte);
                }
            }
            EXPECT_EQ(b, a) << "Kampf " << kampf;
        }
        // The pool can be completed again.
        if (pool == 1)
            ui().LoseAntworten({tLosAntwort::Zufall, {}});
        PoolSpielen(pool, pool == 1 ? obenKlar : tAusgang(kKlar));
        EXPECT_EQ(pool == 1 ? K(13).Status : int(Zeilen(pool).size()), pool == 1 ? int(ksBereit) : 4);
    }
    EXPECT_TRUE(ui().Unerwartet().isEmpty()) << ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Databases, PoolPlatzierungTest,
                         ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL), DbName);

// ---- Without a database ----

namespace {

tErgebnisse* Eintrag(int start, int sp, int wp, int dsp = 0, int dwp = 0, int stich = 0) {
    auto* e = new tErgebnisse;
    e->Startnummer = start;
    e->Ergebnis.Siegpunkte = sp;
    e->Ergebnis.Wertungspunkte = wp;
    e->ErgebnisDirektVergleich.Siegpunkte = dsp;
    e->ErgebnisDirektVergleich.Wertungspunkte = dwp;
    e->PlatzStichkaempfe = stich;
    return e;
}

} // namespace

TEST(Ergebnisliste, RanksByWinPointsThenScoreThenDirectComparisonThenPlayOffWithoutSpilling) {
    struct tFall {
        const char* name;
        std::vector<tErgebnisse*> eintraege;
        QVector<int> plaetze; // per entry in list order
    };
    const tFall faelle[] = {
        {"win points first", {Eintrag(1, 1, 50), Eintrag(2, 2, 0)}, {2, 1}},
        // 150 score points would spill into the win points of a key that packs both in one number.
        {"score points of 100 or more",
         {Eintrag(1, 2, 150), Eintrag(2, 3, 0), Eintrag(3, 2, 100)},
         {2, 1, 3}},
        {"direct comparison of 100 or more", {Eintrag(1, 1, 10, 0, 0), Eintrag(2, 1, 10, 1, 120)}, {2, 1}},
        {"a lower play-off place ranks higher",
         {Eintrag(1, 1, 10, 0, 0, 3), Eintrag(2, 1, 10, 0, 0, 1)},
         {2, 1}},
        {"of equals the earlier entry first",
         {Eintrag(5, 1, 10), Eintrag(2, 1, 10), Eintrag(9, 0, 0)},
         {1, 2, 3}},
    };
    tLog log;
    for (const tFall& f : faelle) {
        SCOPED_TRACE(f.name);
        tErgebnisliste liste(true);
        for (tErgebnisse* e : f.eintraege)
            liste.Add(e);
        liste.Plaetzevergeben(false, log);
        QVector<int> plaetze;
        for (int i = 0; i < liste.Count(); ++i) {
            plaetze << liste.getErgebnisse(i)->Ergebnis.Platz;
            EXPECT_EQ(liste.getErgebnisse(i)->Gesamtplatz, plaetze.last());
        }
        EXPECT_EQ(plaetze, f.plaetze);
    }
    tErgebnisliste liste(true);
    liste.Add(Eintrag(4, 1, 2, 3, 4, 5));
    EXPECT_EQ(liste.getErgebnisse(0)->Platzpunkte(), 102030494LL);
    EXPECT_EQ(liste.ItembyStartnummer(4), liste.getErgebnisse(0));
    EXPECT_EQ(liste.ItembyStartnummer(3), nullptr);
}

TEST(Stichkampfbereich, TheTableChoosesTheScheme) {
    struct tFall {
        int x, y;
        QSet<int> t;
        bool jgj;
        int bereich, fehler;
    };
    const tFall faelle[] = {
        {3, 3, {1, 2, 3}, true, 93, 0},       {3, 3, {1, 2, 3}, false, 92, 0},
        {3, 4, {1, 2, 3}, true, 93, 0},       {3, 4, {2, 3, 4}, false, 93, 0},
        {3, 4, {1, 2, 3}, false, 92, 0},      {3, 5, {1, 2, 3}, true, 93, 0},
        {3, 5, {2, 3, 4}, true, 93, 0},       {3, 5, {3, 4, 5}, true, 92, 0},
        {3, 5, {2, 3, 4}, false, 93, 0},      {3, 5, {1, 2, 3}, false, 92, 0},
        {3, 6, {1, 2, 3}, true, 0, 6052},     {3, 6, {4, 5, 6}, false, 93, 0},
        {3, 6, {2, 3, 4}, false, 93, 0},      {3, 6, {3, 4, 5}, false, 92, 0},
        {3, 7, {1, 2, 3}, false, 0, 6053},    {4, 5, {1, 2, 3, 4}, true, 94, 0},
        {5, 5, {1, 2, 3, 4, 5}, true, 95, 0}, {6, 6, {1, 2, 3, 4, 5, 6}, false, 96, 0},
        {2, 4, {1, 2}, true, 0, 0},           {7, 8, {}, false, 0, 0},
    };
    for (const tFall& f : faelle) {
        const tStichkampfbereich b = StichkampfbereichErmitteln(f.x, f.y, f.t, f.jgj);
        EXPECT_EQ(b.Bereich, f.bereich) << f.x << " of " << f.y << (f.jgj ? " round robin" : " pool");
        EXPECT_EQ(b.Fehler, f.fehler) << f.x << " of " << f.y;
    }
}
