/*
 * Runs the admin play command as a child process against demo databases. It judges the outcome by
 * the printed class lines and by counts from Fortfuehrung, Clients and Locking. KlassenVomTyp
 * picks the classes to play or inspect, and Spielen adds seed 1 and a withdrawal rate of 0.2 to
 * every run. The tests cover a full run of all classes, restarts after random kills, refusals
 * while registration is blocked or when a class is not in list keeping, and two corrupted classes
 * that must end with exit code 1 and a named error.
 */
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <random>

#include "Demo.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

// Reads column N of row 0, so each query aliases count(*) as N.
int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N"));
}

// The demo's classes of one system type, as "A/G".
QStringList KlassenVomTyp(Tdm1& dm, int typ) {
    // Sorting by MaxTN first makes the list's first entry the smallest system of that type and its
    // last entry the largest.
    const tRowSet r = dm.DBQuery(
        QStringLiteral(
            "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, "
            "DefWettkampfsystem W where W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = %1 "
            "order by W.MaxTN, G.AltersgruppePK, G.GewichtsklassePK")
            .arg(typ));
    // Builds "A/G" keys, which match the first two groups of a printed class line.
    QStringList klassen;
    for (int i = 0; i < r.RecordCount(); ++i)
        klassen << QStringLiteral("%1/%2")
                       .arg(r.AsInteger(i, QStringLiteral("AltersgruppePK")))
                       .arg(r.AsInteger(i, QStringLiteral("GewichtsklassePK")));
    return klassen;
}

// Fixes seed 1 and a withdrawal rate of 0.2 for every run, so withdrawals are always exercised.
// Extra arguments such as --class are appended after these.
tLauf Spielen(const QString& udl, const QStringList& weitere) {
    return ProgrammLaufen(QStringLiteral("turnova-admin"),
                          QStringList{QStringLiteral("play"), udl, QStringLiteral("--seed"),
                                      QStringLiteral("1"), QStringLiteral("--withdraw-rate"),
                                      QStringLiteral("0.2")} +
                              weitere);
}

} // namespace

// Every class of the demo (every type and size) in one run, on both databases.
class PlayAllClasses : public ::testing::TestWithParam<tDbArt> {};

TEST_P(PlayAllClasses, EveryClassIsPlayedToItsFinalWithWithdrawalsAndLeavesNoClientOrLock) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();

    const tLauf lauf = Spielen(db.UdlDatei(), {});
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    // The captured groups are 1 age group, 2 weight class, 3 decided, 4 walkovers, 5 open and 6
    // final state.
    const QRegularExpression zeile(
        QStringLiteral(
            "^(\\d+)/(\\d+) .*: (\\d+) entschieden, (\\d+) kampflos, \\d+ leer, (\\d+) offen, (.*)$"),
        QRegularExpression::MultilineOption);
    // The map is keyed by "A/G", so a class printed twice keeps only its later line.
    QMap<QString, QRegularExpressionMatch> zeilen;
    for (auto it = zeile.globalMatch(lauf.ausgabe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        zeilen.insert(m.captured(1) + QLatin1Char('/') + m.captured(2), m);
    }

    int klassen = 0;
    // Every class of the nine system types is looked up in the output. Together the types must
    // account for all 39 classes.
    for (int typ : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        for (const QString& klasse : KlassenVomTyp(k->dm, typ)) {
            SCOPED_TRACE(klasse.toStdString());
            ++klassen;
            ASSERT_TRUE(zeilen.contains(klasse)) << lauf.ausgabe.toStdString();
            const QRegularExpressionMatch& m = zeilen[klasse];
            EXPECT_EQ(m.captured(6), QStringLiteral("Finale entschieden"));
            EXPECT_EQ(m.captured(5).toInt(), 0);
            // A round robin of one has a single walkover and nothing to fight.
            EXPECT_GT(m.captured(3).toInt() + m.captured(4).toInt(), 0);
            // The results are in the database and nothing is left ready to fight.
            const QString klasseSql =
                QStringLiteral("select count(*) as N from Fortfuehrung where AltersgruppePK = %1 and "
                               "GewichtsklassePK = %2 and ")
                    .arg(klasse.section(QLatin1Char('/'), 0, 0), klasse.section(QLatin1Char('/'), 1, 1));
            // Decided fights are rows with Status 3 to 12, and walkovers are rows with Status 2.
            // Both must match the class line.
            EXPECT_EQ(Anzahl(k->dm, klasseSql + QStringLiteral("Status >= 3 and Status <= 12")),
                      m.captured(3).toInt());
            EXPECT_EQ(Anzahl(k->dm, klasseSql + QStringLiteral("Status = 2")), m.captured(4).toInt());
            // This check is stricter than the plain status check: no fight with either participant
            // set may be at Status 0, 1, 13 or 14.
            EXPECT_EQ(Anzahl(k->dm, klasseSql + QStringLiteral("Status in (0, 1, 13, 14) and "
                                                               "(RotPK > 0 or WeissPK > 0)")),
                      0);
        }
    }
    // 39 classes found through the types and 39 distinct printed lines mean no class was missed
    // and none was printed outside these types.
    EXPECT_EQ(klassen, 39);
    EXPECT_EQ(zeilen.size(), 39);
    // The run must leave no registration and no lock behind.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients")), 0);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking")), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, PlayAllClasses, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// A mat that is killed at any moment (SIGKILL just before its n-th statement, as on a power cut)
// and started again with the same client code finds the class whole: its stale registration,
// locks and claims are cleaned at the start, no result is half written, and the class is played
// to its final. Bounded by the number of kills, not by time.
class PlayKilled : public ::testing::TestWithParam<tDbArt> {};

TEST_P(PlayKilled, AMatKilledAtRandomStatementsCompletesTheClassAfterEachRestart) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // The largest elimination with single repechage: results with waiting losers and walkovers.
    const QString klasse = KlassenVomTyp(k->dm, 5).last();
    const QStringList argumente{QStringLiteral("--class"), klasse};

    // Seed 17 makes the sequence of kill points the same on every run. Each point lies between
    // statement 1 and statement 500.
    std::mt19937 zufall(17);
    std::uniform_int_distribution<int> statement(1, 500);
    int getoetet = 0;
    for (int lauf = 0; lauf < 30; ++lauf) {
        const int n = statement(zufall);
        // The variable is set in this process so that the child started by Spielen inherits it. It
        // is removed right after, so later runs play unhindered.
        qputenv("TURNOVA_KILL_BEFORE_STATEMENT", QByteArray::number(n));
        const tLauf l = Spielen(db.UdlDatei(), argumente);
        qunsetenv("TURNOVA_KILL_BEFORE_STATEMENT");
        // Exit code 0 means the class was finished before the n-th statement, so no kill happened
        // and the loop stops.
        if (l.code == 0)
            break;
        // Killed, or else the restart found a broken class.
        ASSERT_EQ(l.code, -2) << "run " << lauf << ", killed before statement " << n << ":\n"
                              << l.ausgabe.toStdString();
        ++getoetet;
    }
    // At least 10 of the 30 runs must have been killed, so that restarts were exercised many
    // times.
    EXPECT_GE(getoetet, 10);

    // A final run without a kill must finish whatever is left of the class.
    const tLauf ende = Spielen(db.UdlDatei(), argumente);
    ASSERT_EQ(ende.code, 0) << ende.ausgabe.toStdString();
    EXPECT_TRUE(ende.ausgabe.contains(QStringLiteral(" 0 offen, Finale entschieden")))
        << ende.ausgabe.toStdString();
    // The stale registration, the locks and the claims must all have been cleaned up.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients")), 0);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking")), 0);
    EXPECT_EQ(
        Anzahl(k->dm, QStringLiteral("select count(*) as N from Fortfuehrung where Status in (13, 14)")), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, PlayKilled, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

TEST(Play, RefusesWhileRegistrationsAreBlockedAndForAClassNotInListKeeping) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const QString udl = db.UdlDatei();
    // Uses the smallest class of type 1.
    const QString klasse = KlassenVomTyp(k->dm, 1).first();

    // The count uses Status >= 2, so walkovers are included and any change made by a refused run
    // would show.
    const QString ergebnisse = QStringLiteral("select count(*) as N from Fortfuehrung where Status >= 2");
    const int vorher = Anzahl(k->dm, ergebnisse);
    // Inserts a Clients row with computer name '--BLOCK--' and product 'Hauptmodul'. Play must
    // exit with code 1 and write nothing while this row exists.
    k->dm.DBExecute(
        QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('--BLOCK--', "
                       "'Hauptmodul', 0)"));
    const tLauf gesperrt = Spielen(udl, {QStringLiteral("--class"), klasse});
    EXPECT_EQ(gesperrt.code, 1) << gesperrt.ausgabe.toStdString();
    EXPECT_EQ(Anzahl(k->dm, ergebnisse), vorher);
    // Removes the block before the next case.
    k->dm.DBExecute(QStringLiteral("delete from Clients"));

    const QString ag = klasse.section(QLatin1Char('/'), 0, 0);
    const QString gk = klasse.section(QLatin1Char('/'), 1, 1);
    // Moves the class off Status 3, so play must refuse it with a message naming Listenführung.
    k->dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 2 where AltersgruppePK = %1 and "
                                   "GewichtsklassePK = %2")
                        .arg(ag, gk));
    const tLauf falsch = Spielen(udl, {QStringLiteral("--class"), klasse});
    EXPECT_EQ(falsch.code, 1) << falsch.ausgabe.toStdString();
    EXPECT_TRUE(falsch.ausgabe.contains(QStringLiteral("Listenführung"))) << falsch.ausgabe.toStdString();
    // The refused run must not leave a registration behind.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients")), 0);
}

TEST(Play, AParticipantInTwoOpenFightsStopsThePlayWithTheFightsNamed) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    const QString klasse = KlassenVomTyp(k->dm, 1).first();
    const QString ag = klasse.section(QLatin1Char('/'), 0, 0);
    const QString gk = klasse.section(QLatin1Char('/'), 1, 1);
    // The red participant of the first ready fight is put onto a second ready fight as well.
    const tRowSet r =
        k->dm.DBQuery(QStringLiteral("select KampfNR, RotPK from Fortfuehrung where AltersgruppePK = "
                                     "%1 and GewichtsklassePK = %2 and Status = 1 and RotPK > 0 and "
                                     "WeissPK > 0 order by KampfNR")
                          .arg(ag, gk));
    // At least two ready fights with both participants are needed to place one participant into
    // two of them.
    ASSERT_GE(r.RecordCount(), 2);
    const int doppelt = r.AsInteger(0, QStringLiteral("RotPK"));
    // Sets the red participant of the second ready fight to that of the first.
    k->dm.DBExecute(QStringLiteral("update Fortfuehrung set RotPK = %1 where AltersgruppePK = %2 and "
                                   "GewichtsklassePK = %3 and KampfNR = %4")
                        .arg(doppelt)
                        .arg(ag, gk)
                        .arg(r.AsInteger(1, QStringLiteral("KampfNR"))));

    const tLauf lauf = Spielen(db.UdlDatei(), {QStringLiteral("--class"), klasse});
    EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
    // The message must name the participant and both fight numbers, in KampfNR order.
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Teilnehmer %1 steht in den offenen Kämpfen %2 und %3")
                                          .arg(doppelt)
                                          .arg(r.AsInteger(0, QStringLiteral("KampfNR")))
                                          .arg(r.AsInteger(1, QStringLiteral("KampfNR")))))
        << lauf.ausgabe.toStdString();
    // Signed off and unlocked although the play broke off.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients")), 0);
    // Even though the play broke off, the client must have signed off and released its locks.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking")), 0);
}

TEST(Play, AFightWithParticipantsThatNeverBecomesReadyIsReportedAsABrokenClass) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Uses the smallest class of type 8.
    const QString klasse = KlassenVomTyp(k->dm, 8).first();
    const QString ag = klasse.section(QLatin1Char('/'), 0, 0);
    const QString gk = klasse.section(QLatin1Char('/'), 1, 1);
    // A drawn first-round fight put back to waiting: its two participants are stuck in it.
    const tRowSet r =
        k->dm.DBQuery(QStringLiteral("select min(KampfNR) as N from Fortfuehrung where AltersgruppePK = "
                                     "%1 and GewichtsklassePK = %2 and Status = 1 and RotPK > 0 and "
                                     "WeissPK > 0")
                          .arg(ag, gk));
    // Puts the lowest ready fight with both participants back to Status 0. Play must stop with
    // code 1 and report that fights with participants are open but none is ready.
    k->dm.DBExecute(QStringLiteral("update Fortfuehrung set Status = 0 where AltersgruppePK = %1 and "
                                   "GewichtsklassePK = %2 and KampfNR = %3")
                        .arg(ag, gk)
                        .arg(r.AsInteger(0, QStringLiteral("N"))));

    const tLauf lauf = Spielen(db.UdlDatei(), {QStringLiteral("--class"), klasse});
    EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
    EXPECT_TRUE(
        lauf.ausgabe.contains(QStringLiteral("Kämpfe mit Teilnehmern sind offen, aber keiner ist bereit")))
        << lauf.ausgabe.toStdString();
}
