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
// lot), withdrawals of pool fights return the tables to their state before. Only the final-round
// draw pair of the 20-participant system is left to its own dialog. TURNOVA_PLAY_SEEDS sets the
// number of tournaments (3 by default; 50 for a long run by hand).
TEST(PlayPools, EveryRoundRobinAndPrePooledClassIsDecidedWithTiesAndPlayOffs) {
    const int seeds = qEnvironmentVariableIsSet("TURNOVA_PLAY_SEEDS")
                          ? qEnvironmentVariableIntValue("TURNOVA_PLAY_SEEDS")
                          : 3;
    int stichkaempfe = 0, gleichstaende = 0, klassen = 0, losungOffen = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        tTestDatenbank db(tDbArt::SQLite);
        ASSERT_TRUE(db.Bereit());
        auto k = db.Klient();
        DemoAnlegen(k->dm, std::uint64_t(seed));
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
            const bool zwanzig =
                r.AsInteger(i, QStringLiteral("MaxTN")) == 20 && r.AsInteger(i, QStringLiteral("TypPK")) == 6;
            const QString erwartet =
                zwanzig ? QStringLiteral("Finalrunden-Losung offen (wird in play nicht entschieden)")
                        : QStringLiteral("Finale entschieden");
            EXPECT_TRUE(zeilen.first().endsWith(erwartet)) << zeilen.first().toStdString();
            ++klassen;
            losungOffen += zwanzig;
        }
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
    std::printf("%d Klassen, %d Gleichstände mit %d Stichkämpfen, %d Finalrunden-Losungen offen\n", klassen,
                gleichstaende, stichkaempfe, losungOffen);
    EXPECT_GT(gleichstaende, 0);
}
