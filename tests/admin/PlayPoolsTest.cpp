#include <QRegularExpression>
#include <gtest/gtest.h>

#include "Demo.h"
#include "Play.h"
#include "app/Meldungen.h"
#include "support/TestDatenbank.h"

namespace {

int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N"));
}

} // namespace

// Round robins and pre-pooled systems are played down to their final over several demo
// tournaments: every pool is placed, ties go to play-offs (or, without a scheme, are ordered by
// lot), withdrawals of pool fights return the tables to their state before, and the final-round
// draw pair of the 20-participant system is drawn through its dialog. TURNOVA_PLAY_SEEDS sets the
// number of tournaments (3 by default; 50 for a long run by hand).
TEST(PlayPools, EveryRoundRobinAndPrePooledClassIsDecidedWithTiesAndPlayOffs) {
    const int seeds = qEnvironmentVariableIsSet("TURNOVA_PLAY_SEEDS")
                          ? qEnvironmentVariableIntValue("TURNOVA_PLAY_SEEDS")
                          : 3;
    int stichkaempfe = 0, gleichstaende = 0, klassen = 0, losungen = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(std::uint64_t(seed)));
        ASSERT_TRUE(db.Bereit());
        auto k = db.Klient();
        const tRowSet r = k->dm.DBQuery(QStringLiteral(
            "select G.AltersgruppePK, G.GewichtsklassePK, W.MaxTN, W.TypPK from AktGewichtsklasse G, "
            "DefWettkampfsystem W where W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK in (4, 6, 9) "
            "order by G.AltersgruppePK, G.GewichtsklassePK"));
        ASSERT_GE(r.RecordCount(), 10);
        for (int i = 0; i < r.RecordCount(); ++i) {
            tSpielOptionen o;
            o.Seed = std::uint64_t(seed * 100 + i);
            o.Altersgruppe = r.AsInteger(i, QStringLiteral("AltersgruppePK"));
            o.Gewichtsklasse = r.AsInteger(i, QStringLiteral("GewichtsklassePK"));
            o.Ruecknahmequote = 0.2;
            QStringList zeilen;
            ASSERT_NO_THROW(TurnierSpielen(k->dm, k->meldungen, k->uebersetzer, o,
                                           [&](const QString& z) { zeilen << z; }));
            ASSERT_EQ(zeilen.size(), 1);
            EXPECT_TRUE(zeilen.first().endsWith(QStringLiteral(" 0 offen, Finale entschieden")))
                << zeilen.first().toStdString();
            ++klassen;
        }
        // The draw pair: both fights decided by the draw (win points 2).
        losungen +=
            Anzahl(k->dm, QStringLiteral("select count(*) as N from Fortfuehrung where BereichPK = 98 "
                                         "and Status >= 3 and Status <= 12 and Bewertung = 2"));
        gleichstaende +=
            Anzahl(k->dm, QStringLiteral("select count(*) as N from (select distinct AltersgruppePK, "
                                         "GewichtsklassePK, Pool, BereichPK from Fortfuehrung where "
                                         "BereichPK in (92, 93, 94, 95, 96) and Status >= 3 and Status "
                                         "<= 12) as X"));
        stichkaempfe +=
            Anzahl(k->dm, QStringLiteral("select count(*) as N from Fortfuehrung where BereichPK in "
                                         "(92, 93, 94, 95, 96) and Status >= 3 and Status <= 12"));
        // Every pool of every class is placed.
        EXPECT_EQ(Anzahl(k->dm, QStringLiteral(
                                    "select count(*) as N from (select distinct F.AltersgruppePK, "
                                    "F.GewichtsklassePK, F.Pool from Fortfuehrung F where F.BereichPK = 6 "
                                    "and not exists (select * from Ergebnis E where E.AltersgruppePK = "
                                    "F.AltersgruppePK and E.GewichtsklassePK = F.GewichtsklassePK and "
                                    "E.Pool = F.Pool and E.StichkampfBereichPK = 0)) as X")),
                  0);
        EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking")), 0);
    }
    std::printf("%d Klassen, %d Gleichstände mit %d Stichkämpfen, %d Kämpfe durch Finalrunden-Losung\n",
                klassen, gleichstaende, stichkaempfe, losungen);
    EXPECT_GT(gleichstaende, 0);
    // One 20-participant class per demo tournament, two fights per draw.
    EXPECT_EQ(losungen, 2 * seeds);
}
