#include <QSet>
#include <gtest/gtest.h>

#include "db/Definitionen.h"
#include "db/NjvSysteme.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "systems/Kampftabelle.h"

namespace {

// Age group 1 with two classes of system 38:
//   class 1: 20 participants (key = start position), with the fight for place 3, without 5;
//            start positions 1..64 all have a row (play-off positions empty);
//   class 2: 13 participants (key = 100 + start position), without the fight for place 3,
//            with 5; rows 14..17 empty, no rows for 18..20; play-off rows 21..23 filled.
class KampftabelleTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam(), QStringLiteral("6.0.25.0"));
        ASSERT_TRUE(db->Bereit());
        k = db->Klient();
        SystemEinfuegen(dm(), NjvSysteme().at(0));
        QStringList s;
        s << QStringLiteral("insert into AktAltersgruppe (AltersgruppePK, Bezeichnung) values (1, 'U15')");
        s << QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
                            "KampfumPlatz3, KampfumPlatz5, Status, WettkampfsystemPK, WettkampfsystemTypPK) "
                            "values (1, 1, '-40', -1, 1, 2, 38, 9), (1, 2, '-45', 1, -1, 2, 38, 9)");
        auto teilnehmer = [&](int gk, int pk) {
            s << QStringLiteral("insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, "
                                "Nachname) values (%1, 1, %2, 'TN%1')")
                     .arg(pk)
                     .arg(gk);
        };
        auto platz = [&](int gk, int start, int tn) {
            s << QStringLiteral("insert into SystemZuordnung (AltersgruppePK, GewichtsklassePK, StartNR, "
                                "TeilnehmerPK) values (1, %1, %2, %3)")
                     .arg(gk)
                     .arg(start)
                     .arg(tn);
        };
        for (int start = 1; start <= 64; ++start) {
            if (start <= 20)
                teilnehmer(1, start);
            platz(1, start, start <= 20 ? start : 0);
        }
        for (int start = 1; start <= 17; ++start) {
            if (start <= 13)
                teilnehmer(2, 100 + start);
            platz(2, start, start <= 13 ? 100 + start : 0);
        }
        for (int start = 21; start <= 23; ++start)
            platz(2, start, 100 + start - 20);
        dm().DBExecute(QStringLiteral("Begin Transaction; ") + s.join(QStringLiteral("; ")) +
                       QStringLiteral("; Commit Transaction"));
        KampftabelleAnlegen(dm(), 1, 1);
        KampftabelleAnlegen(dm(), 1, 2);
    }

    Tdm1& dm() { return k->dm; }

    tRowSet Kampf(int gk, int kampf) {
        return dm().DBQuery(QStringLiteral("select * from Fortfuehrung where AltersgruppePK = 1 and "
                                           "GewichtsklassePK = %1 and KampfNR = %2")
                                .arg(gk)
                                .arg(kampf));
    }
    int Wert(int gk, int kampf, const char* feld) {
        const tRowSet r = Kampf(gk, kampf);
        EXPECT_EQ(r.RecordCount(), 1) << "fight " << kampf;
        return r.IsEmpty() ? -99 : r.AsNullableInteger(0, QLatin1String(feld));
    }
    int Startplatz(int gk, int start) {
        return dm()
            .DBQuery(QStringLiteral("select TeilnehmerPK from SystemZuordnung where AltersgruppePK = 1 and "
                                    "GewichtsklassePK = %1 and StartNR = %2")
                         .arg(gk)
                         .arg(start))
            .AsInteger(0, QStringLiteral("TeilnehmerPK"));
    }
    void StartplatzSetzen(int gk, int start, int tn) {
        dm().DBExecute(QStringLiteral("update SystemZuordnung set TeilnehmerPK = %3 where AltersgruppePK = 1 "
                                      "and GewichtsklassePK = %1 and StartNR = %2")
                           .arg(gk)
                           .arg(start)
                           .arg(tn));
    }

    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tTestKlient> k;
};

} // namespace

TEST_P(KampftabelleTest, FightsArriveInTheirInitialForm) {
    struct tFall {
        int gk, kampf;
        int startRot, startWeiss, rotPK, weissPK, status;
        int sieger, siegerFarbe, verlierer, verliererFarbe, warte, pool, bereich, nichtWeitertragen;
    };
    const tFall faelle[] = {
        // start-list pool fights are ready, even with an empty side
        {1, 1, 1, 9, 1, 9, ksBereit, 77, 0, 79, 1, 0, 1, 6, 0},
        {1, 40, 8, 20, 8, 20, ksBereit, 80, 0, 78, 1, 0, 4, 6, 0},
        {2, 17, 1, 13, 101, 113, ksBereit, 77, 0, 79, 1, 0, 1, 6, 0},
        {2, 9, 1, 17, 101, 0, ksBereit, 77, 0, 79, 1, 0, 1, 6, 0}, // empty start position
        {2, 32, 16, 20, 0, 0, ksBereit, 80, 0, 78, 1, 0, 4, 6, 0}, // one side without a row
        // play-off fights wait for the draw; a NULL red start position arrives as 0
        {1, 41, 21, 22, 0, 0, ksNichtBereit, 42, 0, 0, 0, 0, 1, 93, 0},
        {2, 41, 21, 22, 101, 102, ksNichtBereit, 42, 0, 0, 0, 0, 1, 93, 0},
        {1, 42, 0, 23, 0, 0, ksNichtBereit, 77, 0, 79, 1, 0, 1, 93, 0},
        {1, 48, 0, 0, 0, 0, ksNichtBereit, 77, 0, 79, 1, 0, 1, 95, 1},
        // follow-up fights; the final rounds belong to no pool (0)
        {1, 77, 0, 0, 0, 0, ksNichtBereit, 81, 0, 83, 0, 81, 0, 1, 0},
        {1, 85, 0, 0, 0, 0, ksNichtBereit, 0, 1, 0, 0, 0, 0, 9, 0},
        {1, 86, 0, 0, 0, 0, ksNichtBereit, 0, 1, 0, 0, 0, 0, 4, 0},
        {2, 87, 0, 0, 0, 0, ksNichtBereit, 0, 1, 0, 0, 0, 0, 5, 0},
    };
    for (const tFall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("class %1 fight %2").arg(f.gk).arg(f.kampf).toStdString());
        const tRowSet r = Kampf(f.gk, f.kampf);
        ASSERT_EQ(r.RecordCount(), 1);
        auto w = [&](const char* feld) { return r.AsNullableInteger(0, QLatin1String(feld)); };
        EXPECT_EQ(w("StartNRRot"), f.startRot);
        EXPECT_EQ(w("StartNRWeiss"), f.startWeiss);
        EXPECT_EQ(w("RotPK"), f.rotPK);
        EXPECT_EQ(w("WeissPK"), f.weissPK);
        EXPECT_EQ(w("Status"), f.status);
        EXPECT_EQ(w("SiegerKampfNR"), f.sieger);
        EXPECT_EQ(w("SiegerFarbe"), f.siegerFarbe);
        EXPECT_EQ(w("VerliererKampfNR"), f.verlierer);
        EXPECT_EQ(w("VerliererFarbe"), f.verliererFarbe);
        EXPECT_EQ(w("DritterKampfNR"), 0);
        EXPECT_EQ(w("DritterFarbe"), 0);
        EXPECT_EQ(w("WarteAufSiegerAusKampf"), f.warte);
        EXPECT_EQ(w("Pool"), f.pool);
        EXPECT_EQ(w("BereichPK"), f.bereich);
        EXPECT_EQ(w("StichkampfNichtWeitertragen"), f.nichtWeitertragen);
        EXPECT_EQ(w("RotTyp"), tyGelost);
        EXPECT_EQ(w("WeissTyp"), tyGelost);
        for (const char* feld : {"SiegerPK", "VerliererPK", "Bewertung", "UnterBewertungSieger",
                                 "UnterBewertungVerlierer", "Zeit", "RotAusKampfNR", "WeissAusKampfNR",
                                 "RotAusgeschiedenKampfNr", "WeissAusgeschiedenKampfNr", "Produktcode"})
            EXPECT_TRUE(r.IsNull(0, QLatin1String(feld))) << feld;
    }
    // Only the class with the fight for place 3 (5) has fight 86 (87).
    EXPECT_TRUE(Kampf(1, 87).IsEmpty());
    EXPECT_TRUE(Kampf(2, 86).IsEmpty());
    for (int gk : {1, 2})
        EXPECT_EQ(dm().DBQuery(QStringLiteral("select KampfNR from Fortfuehrung where AltersgruppePK = 1 and "
                                              "GewichtsklassePK = %1")
                                   .arg(gk))
                      .RecordCount(),
                  86);
}

TEST_P(KampftabelleTest, PlaceLinesFollowTheSignRule) {
    // class, lines of the class result (pool 0) as line:place/kind/fight
    const struct {
        int gk;
        QSet<QString> zeilen;
    } faelle[] = {
        {1, {"1:1/1/85", "2:2/2/85", "3:3/1/86", "4:4/2/86", "5:5/2/83", "6:5/2/84"}},
        {2, {"1:1/1/85", "2:2/2/85", "3:3/1/83", "4:3/1/84", "5:5/1/87", "6:6/2/87"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gk);
        const tRowSet r = dm().DBQuery(QStringLiteral("select * from Ergebnis where AltersgruppePK = 1 and "
                                                      "GewichtsklassePK = %1")
                                           .arg(f.gk));
        EXPECT_EQ(r.RecordCount(), 6 + 4 * 11);
        QSet<QString> klasse;
        for (int i = 0; i < r.RecordCount(); ++i) {
            EXPECT_EQ(r.AsInteger(i, QStringLiteral("TeilnehmerPK")), 0);
            if (r.AsInteger(i, QStringLiteral("Pool")) == 0)
                klasse.insert(QStringLiteral("%1:%2/%3/%4")
                                  .arg(r.AsInteger(i, QStringLiteral("PlatzPK")))
                                  .arg(r.AsInteger(i, QStringLiteral("PlatzNR")))
                                  .arg(r.AsInteger(i, QStringLiteral("PlatzTyp")))
                                  .arg(r.AsInteger(i, QStringLiteral("KampfNR"))));
        }
        EXPECT_EQ(klasse, f.zeilen);
    }
    // A play-off line of pool 3, area 95: 4:3 T2 K64.
    const tRowSet z =
        dm().DBQuery(QStringLiteral("select * from Ergebnis where GewichtsklassePK = 1 and Pool = 3 "
                                    "and StichkampfBereichPK = 95 and PlatzPK = 4"));
    ASSERT_EQ(z.RecordCount(), 1);
    EXPECT_EQ(z.AsInteger(0, QStringLiteral("PlatzNR")), 3);
    EXPECT_EQ(z.AsInteger(0, QStringLiteral("PlatzTyp")), ptVerlierer);
    EXPECT_EQ(z.AsInteger(0, QStringLiteral("KampfNR")), 64);
    EXPECT_EQ(z.AsInteger(0, QStringLiteral("AusPool")), 0);
}

TEST_P(KampftabelleTest, CreatingAgainReplacesAndBadClassesAreRefused) {
    StartplatzSetzen(1, 1, 0);
    KampftabelleAnlegen(dm(), 1, 1);
    EXPECT_EQ(Wert(1, 1, "RotPK"), 0);
    EXPECT_EQ(
        dm().DBQuery(QStringLiteral("select * from Fortfuehrung where GewichtsklassePK = 1")).RecordCount(),
        86);
    EXPECT_EQ(dm().DBQuery(QStringLiteral("select * from Ergebnis where GewichtsklassePK = 1")).RecordCount(),
              50);

    dm().DBExecute(QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, "
                                  "WettkampfsystemPK) values (1, 3, NULL), "
                                  "(1, 4, 77)"));
    for (int gk : {3, 4, 5}) {
        SCOPED_TRACE(gk);
        EXPECT_THROW(KampftabelleAnlegen(dm(), 1, gk), tDbFehler);
        EXPECT_TRUE(
            dm().DBQuery(QStringLiteral("select * from Fortfuehrung where GewichtsklassePK = %1").arg(gk))
                .IsEmpty());
    }
}

TEST_P(KampftabelleTest, PlayOffOperationsActOnOnePoolOfOneClass) {
    // The draw of pool 1's play-off (area 93: 41 = 21-22, 42 = N-23) writes the start positions.
    StartplatzSetzen(1, 21, 5);
    StartplatzSetzen(1, 22, 9);
    StartplatzSetzen(1, 23, 13);
    for (int start : {21, 22, 23})
        StartnummerInKaempfeEintragen(dm(), 1, 1, start);
    EXPECT_EQ(Wert(1, 41, "RotPK"), 5);
    EXPECT_EQ(Wert(1, 41, "RotTyp"), tyStartplatzOderPlatzierung);
    EXPECT_EQ(Wert(1, 41, "WeissPK"), 9);
    EXPECT_EQ(Wert(1, 41, "WeissTyp"), tyStartplatzOderPlatzierung);
    EXPECT_EQ(Wert(1, 42, "RotPK"), 0); // red comes from fight 41
    EXPECT_EQ(Wert(1, 42, "RotTyp"), tyGelost);
    EXPECT_EQ(Wert(1, 42, "WeissPK"), 13);
    EXPECT_EQ(Wert(1, 41, "Status"), ksNichtBereit);
    EXPECT_EQ(Wert(2, 41, "RotPK"), 101); // the other class keeps its own
    EXPECT_EQ(Wert(2, 41, "RotTyp"), tyGelost);

    StichkampfStatusSetzen(dm(), 1, 1, 1, ksBereit, 93);
    EXPECT_EQ(Wert(1, 41, "Status"), ksBereit);
    EXPECT_EQ(Wert(1, 42, "Status"), ksNichtBereit); // waits for fight 41
    EXPECT_EQ(Wert(1, 43, "Status"), ksNichtBereit); // other area
    EXPECT_EQ(Wert(1, 50, "Status"), ksNichtBereit); // other pool
    EXPECT_EQ(Wert(2, 41, "Status"), ksNichtBereit); // other class

    // Pool 2's play-off is filled too; resetting pool 1 leaves it and the pool fights alone.
    StartplatzSetzen(1, 32, 3);
    StartnummerInKaempfeEintragen(dm(), 1, 1, 32);
    EXPECT_EQ(Wert(1, 50, "RotPK"), 3);
    StichkaempfeZuruecksetzen(dm(), 1, 1, 1);
    for (int kampf = 41; kampf <= 49; ++kampf) {
        SCOPED_TRACE(kampf);
        EXPECT_EQ(Wert(1, kampf, "RotPK"), 0);
        EXPECT_EQ(Wert(1, kampf, "WeissPK"), 0);
        EXPECT_EQ(Wert(1, kampf, "Status"), ksNichtBereit);
        // Back in the form the fight table was created in, ready for a new draw.
        EXPECT_EQ(Wert(1, kampf, "RotTyp"), tyGelost);
        EXPECT_EQ(Wert(1, kampf, "WeissTyp"), tyGelost);
    }
    EXPECT_EQ(Wert(1, 50, "RotPK"), 3);
    EXPECT_EQ(Wert(1, 50, "RotTyp"), tyStartplatzOderPlatzierung);
    EXPECT_EQ(Wert(1, 1, "RotPK"), 1);
    EXPECT_EQ(Wert(1, 1, "Status"), ksBereit);
    EXPECT_EQ(Wert(2, 41, "RotPK"), 101);

    // Freeing pool 1, then all pools: only play-off start positions of this class are emptied.
    struct tSchritt {
        int pool;
        QVector<int> frei;   // start positions of class 1 now empty
        QVector<int> belegt; // still held
    };
    const tSchritt schritte[] = {{1, {21, 22, 23}, {32, 1, 20}}, {-1, {21, 22, 23, 32}, {1, 20}}};
    for (const tSchritt& s : schritte) {
        SCOPED_TRACE(s.pool);
        StichkampfStartplaetzeFreigeben(dm(), 1, 1, s.pool);
        for (int start : s.frei)
            EXPECT_EQ(Startplatz(1, start), 0) << start;
        for (int start : s.belegt)
            EXPECT_NE(Startplatz(1, start), 0) << start;
        EXPECT_EQ(Startplatz(2, 21), 101);
        EXPECT_EQ(Startplatz(2, 1), 101);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, KampftabelleTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
