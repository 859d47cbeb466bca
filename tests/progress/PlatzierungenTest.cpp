/*
 * Tests the place list that Platzierungen builds for one class, once against SQLite and once
 * against PostgreSQL. Each test starts from a new tTestDatenbank with demo content and picks the
 * first class of a given system type. It may play that class through TurnierSpielen with a fixed
 * seed, then compares the returned tPlatzierung lines with the fight cache or with the Ergebnis
 * and Fortfuehrung tables. Some tests change those tables by SQL between two reads to reach states
 * a played tournament would not leave, such as a decided final with every other fight open.
 */
#include <gtest/gtest.h>

#include "Play.h"
#include "progress/KampfCache.h"
#include "progress/Platzierungen.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"

namespace {

// Gives each instantiation its database kind as suffix, so a failing test name shows which backend
// failed.
std::string DbName(const ::testing::TestParamInfo<tDbArt>& info) {
    return DbArtName(info.param);
}

class PlatzierungenTest : public ::testing::TestWithParam<tDbArt> {
protected:
    void SetUp() override {
        db = std::make_unique<tTestDatenbank>(GetParam(), tDbInhalt::Demo(3));
        // An ASSERT here ends the test before the cache environment is built on a database that is
        // not ready.
        ASSERT_TRUE(db->Bereit());
        u = std::make_unique<tKampfCacheUmfeld>(db->Klient(), QStringLiteral("84-PLATZ"));
    }

    Tdm1& dm() { return u->k->dm; }

    tKlassenSchluessel Klasse(int typ, int mindestensTN = 0) {
        // EXPECT rather than ASSERT lets the caller go on with an unfound key; the later
        // assertions on its places then fail as well.
        const tKlassenSchluessel k = ErsteKlasseVomTyp(dm(), typ, mindestensTN);
        EXPECT_TRUE(k.Gefunden());
        return k;
    }

    void Spielen(const tKlassenSchluessel& k) {
        tSpielOptionen o;
        // A fixed seed makes the random outcomes repeatable from run to run, so the checks on
        // played classes do not depend on chance.
        o.Seed = 7;
        o.Altersgruppe = k.Altersgruppe;
        o.Gewichtsklasse = k.Gewichtsklasse;
        o.Ruecknahmequote = 0.2;
        // The progress callback drops every message.
        TurnierSpielen(dm(), u->k->meldungen, u->k->uebersetzer, o, [](const QString&) {});
    }

    std::vector<tPlatzierung> Plaetze(const tKlassenSchluessel& k) {
        // Reads the places afresh on each call, so a test sees every SQL change made since the
        // previous read.
        return Platzierungen(dm(), u->sprache, k.Altersgruppe, k.Gewichtsklasse);
    }

    void Exec(const QString& sql) { dm().DBExecute(sql, false); }

    std::unique_ptr<tTestDatenbank> db;
    std::unique_ptr<tKampfCacheUmfeld> u;
};

// Every line of a played class names whom the fight cache shows as winner or loser of its fight.
TEST_P(PlatzierungenTest, PlayedClassesFillEveryLineFromItsFight) {
    // The same checks run for four elimination system types; SCOPED_TRACE tags each failure with
    // the type being played.
    for (const int typ : {stKOOhneTrostrunde, stDoppelKO, stKODoppelteTrostrunde, stBrasilianisch}) {
        SCOPED_TRACE(typ);
        const tKlassenSchluessel k = Klasse(typ, 16);
        Spielen(k);
        // A cache loaded after playing is the reference for who won and who lost each fight.
        tKampfCache cache(u->kontext, u->turnier);
        cache.GetFromDB(k.Altersgruppe, k.Gewichtsklasse);
        const std::vector<tPlatzierung> plaetze = Plaetze(k);
        ASSERT_GE(plaetze.size(), 3u);
        EXPECT_EQ(plaetze.front().Platz, 1);
        int mitTN = 0;
        for (const tPlatzierung& p : plaetze) {
            SCOPED_TRACE(p.Zeile);
            EXPECT_TRUE(p.Entschieden);
            EXPECT_TRUE(p.Hinweis.isEmpty());
            // Only winner and loser lines are expected in these systems; the ASSERT stops before
            // the fight is looked up for any other kind of line.
            ASSERT_TRUE(p.PlatzTyp == ptSieger || p.PlatzTyp == ptVerlierer);
            const tEinKampf& kampf = *cache.Kampf(p.KampfNR);
            EXPECT_EQ(p.TeilnehmerPK, p.PlatzTyp == ptSieger ? kampf.Sieger.PK : kampf.Verlierer.PK);
            // Lines whose fight side holds no participant (PK 0) are only checked against the
            // cache, not for name or club.
            if (p.TeilnehmerPK > 0) {
                ++mitTN;
                // The cast gives both branches of the conditional the same reference type, so
                // person refers to whichever side the line takes.
                const tKampfcachePerson& person = p.PlatzTyp == ptSieger
                                                      ? static_cast<const tKampfcachePerson&>(kampf.Sieger)
                                                      : kampf.Verlierer;
                EXPECT_EQ(p.Name, person.VollerName);
                EXPECT_EQ(p.Verein, person.Verein);
                // The line holds the short code trimmed, so the cache's padded value is trimmed
                // before the two are compared.
                EXPECT_EQ(p.Kuerzel, person.Kuerzel.trimmed());
            }
        }
        EXPECT_GE(mitTN, 3);
        // The places of a class go to different participants.
        for (std::size_t i = 0; i < plaetze.size(); ++i)
            for (std::size_t j = i + 1; j < plaetze.size(); ++j) {
                // Pairs whose first line has no participant are skipped, since several lines may
                // hold 0.
                if (plaetze[i].TeilnehmerPK > 0) {
                    EXPECT_NE(plaetze[i].TeilnehmerPK, plaetze[j].TeilnehmerPK);
                }
            }
    }
}

// Before any result every line is open and says where its participant comes from; once the
// final is decided (and only it), places 1 and 2 are known and the rest stays open.
TEST_P(PlatzierungenTest, OpenLinesNameWhereTheyComeFrom) {
    const tKlassenSchluessel k = Klasse(stKOOhneTrostrunde, 16);
    // Read before anything is played, so no line can be decided yet.
    const std::vector<tPlatzierung> offen = Plaetze(k);
    ASSERT_GE(offen.size(), 3u);
    for (const tPlatzierung& p : offen) {
        EXPECT_FALSE(p.Entschieden);
        EXPECT_EQ(p.TeilnehmerPK, 0);
        EXPECT_TRUE(p.Name.isEmpty());
    }
    // The first line's fight is the final; places 1 and 2 point to its winner and its loser, e.g.
    // final 31 gives "Sieger Kampf [31]" and "Verlierer Kampf [31]".
    const int finale = offen[0].KampfNR;
    EXPECT_EQ(offen[0].Hinweis, QStringLiteral("Sieger Kampf [%1]").arg(finale));
    EXPECT_EQ(offen[1].Hinweis, QStringLiteral("Verlierer Kampf [%1]").arg(finale));

    Spielen(k);
    // Reopen every fight but the final, as if the place fights were still to come.
    Exec(QStringLiteral(
             "update Fortfuehrung set Status = 1 where AltersgruppePK = %1 and GewichtsklassePK = %2 "
             "and KampfNR <> %3")
             .arg(k.Altersgruppe)
             .arg(k.Gewichtsklasse)
             .arg(finale));
    const std::vector<tPlatzierung> plaetze = Plaetze(k);
    // The same number of lines before and after the results shows that deciding fights fills lines
    // in place rather than adding or removing them.
    ASSERT_EQ(plaetze.size(), offen.size());
    EXPECT_TRUE(plaetze[0].Entschieden);
    EXPECT_TRUE(plaetze[1].Entschieden);
    EXPECT_GT(plaetze[0].TeilnehmerPK, 0);
    EXPECT_GT(plaetze[1].TeilnehmerPK, 0);
    EXPECT_FALSE(plaetze[0].Name.isEmpty());
    for (std::size_t i = 2; i < plaetze.size(); ++i) {
        EXPECT_FALSE(plaetze[i].Entschieden);
        EXPECT_EQ(plaetze[i].TeilnehmerPK, 0);
        // An open line keeps exactly the hint it had before any result.
        EXPECT_EQ(plaetze[i].Hinweis, offen[i].Hinweis);
    }
    // Reading wrote nothing: the place lines stay as the main module made them.
    EXPECT_EQ(dm().DBQuery(QStringLiteral("select count(*) as N from Ergebnis where AltersgruppePK = %1 and "
                                          "GewichtsklassePK = %2 and TeilnehmerPK <> 0")
                               .arg(k.Altersgruppe)
                               .arg(k.Gewichtsklasse))
                  .AsInteger(0, QStringLiteral("N")),
              0);
}

// The pool-derived lines of a pre-pooled class take their pool's stored third or fourth.
TEST_P(PlatzierungenTest, PoolThirdsComeFromThePoolPlacing) {
    const tKlassenSchluessel k = Klasse(stVorgepoolt, 6);
    // Without a fight for place 5 the pool thirds are placed fifth directly.
    Exec(QStringLiteral("update AktGewichtsklasse set KampfumPlatz5 = 1 where AltersgruppePK = %1 and "
                        "GewichtsklassePK = %2")
             .arg(k.Altersgruppe)
             .arg(k.Gewichtsklasse));
    // Removes the class's pool-0 lines of that place type so the line inserted next stands for
    // them alone.
    Exec(QStringLiteral(
             "delete from Ergebnis where AltersgruppePK = %1 and GewichtsklassePK = %2 and Pool = 0 and "
             "PlatzTyp = 6")
             .arg(k.Altersgruppe)
             .arg(k.Gewichtsklasse));
    Exec(QStringLiteral(
             "insert into Ergebnis (AltersgruppePK, GewichtsklassePK, PlatzPK, PlatzNR, KampfNR, "
             "PlatzTyp, Pool, AusPool, StichkampfBereichPK, TeilnehmerPK) values (%1, %2, 15, 5, 0, 6, 0, "
             "2, 0, 0)")
             .arg(k.Altersgruppe)
             .arg(k.Gewichtsklasse));
    const auto zeile = [&]() {
        for (const tPlatzierung& p : Plaetze(k))
            if (p.Zeile == 15)
                return p;
        ADD_FAILURE() << "line 15 missing";
        return tPlatzierung();
    };
    tPlatzierung p = zeile();
    EXPECT_FALSE(p.Entschieden);
    EXPECT_EQ(p.Platz, 5);
    EXPECT_EQ(p.Hinweis, QStringLiteral("Drittplatzierter aus Pool B"));

    Spielen(k);
    const tRowSet dritter =
        dm().DBQuery(QStringLiteral("select TeilnehmerPK from Ergebnis where AltersgruppePK = "
                                    "%1 and GewichtsklassePK = %2 and Pool = 2 and "
                                    "StichkampfBereichPK = 0 and PlatzPK = 3")
                         .arg(k.Altersgruppe)
                         .arg(k.Gewichtsklasse));
    ASSERT_EQ(dritter.RecordCount(), 1);
    p = zeile();
    EXPECT_TRUE(p.Entschieden);
    EXPECT_EQ(p.TeilnehmerPK, dritter.AsInteger(0, QStringLiteral("TeilnehmerPK")));
    EXPECT_FALSE(p.Name.isEmpty());
    EXPECT_TRUE(p.Hinweis.isEmpty());
}

// A round robin lists its participants until it is placed, then its places; a participant who
// won nothing is placed like everyone else.
TEST_P(PlatzierungenTest, RoundRobinBeforeAndAfterThePlacing) {
    const tKlassenSchluessel k = Klasse(stJederGegenJeden, 4);
    const std::vector<tPlatzierung> vorher = Plaetze(k);
    ASSERT_GE(vorher.size(), 4u);
    for (const tPlatzierung& p : vorher) {
        EXPECT_FALSE(p.Entschieden);
        // Before the placing each line lists a participant with place 0.
        EXPECT_EQ(p.Platz, 0);
        EXPECT_GT(p.TeilnehmerPK, 0);
        EXPECT_FALSE(p.Name.isEmpty());
    }
    Spielen(k);
    const std::vector<tPlatzierung> nachher = Plaetze(k);
    ASSERT_EQ(nachher.size(), vorher.size());
    bool ohnePunkte = false;
    for (std::size_t i = 0; i < nachher.size(); ++i) {
        EXPECT_TRUE(nachher[i].Entschieden);
        // After the placing, lines are numbered from 1 in list order.
        EXPECT_EQ(nachher[i].Zeile, int(i) + 1);
        EXPECT_GE(nachher[i].Platz, 1);
        EXPECT_FALSE(nachher[i].Name.isEmpty());
    }
    // Participants of pool 0 stored with zero points; at least one of them must appear among the
    // placed lines.
    const tRowSet null =
        dm().DBQuery(QStringLiteral("select TeilnehmerPK from Ergebnis where AltersgruppePK = %1 "
                                    "and GewichtsklassePK = %2 and Pool = 0 and PunktePl = 0")
                         .arg(k.Altersgruppe)
                         .arg(k.Gewichtsklasse));
    for (int i = 0; i < null.RecordCount(); ++i)
        for (const tPlatzierung& p : nachher)
            ohnePunkte = ohnePunkte || p.TeilnehmerPK == null.AsInteger(i, QStringLiteral("TeilnehmerPK"));
    EXPECT_TRUE(ohnePunkte) << "the played round robin should have a participant without a win";
}

TEST_P(PlatzierungenTest, UnknownClassHasNoPlaces) {
    // A class key not present in the data yields an empty list instead of an error.
    EXPECT_TRUE(Platzierungen(dm(), u->sprache, 99, 99).empty());
}

// Every test runs once per database kind, named through DbName.
INSTANTIATE_TEST_SUITE_P(Databases, PlatzierungenTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         DbName);

} // namespace
