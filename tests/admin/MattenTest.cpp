// Several mats on one tournament database, set up as the README tells an operator to: the
// data-link file, `init`, `demo`, then `play --mats 4`.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Play.h"
#include "support/PgServer.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

// Reads column N of row 0 from the query's result, so every SQL string passed here aliases
// count(*) as N.
int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N"));
}

// Starts the admin tool as a child process with these arguments. The returned run holds the exit
// code and the captured output that the tests parse.
tLauf Admin(const QStringList& argumente) {
    return ProgrammLaufen(QStringLiteral("turnova-admin"), argumente);
}

} // namespace

class MattenSoak : public ::testing::TestWithParam<tDbArt> {};

// Follows the operator's order of data link, init, demo and then play with four mats. It then
// checks the per-class and per-mat lines of the output against counts read directly from
// Fortfuehrung.
TEST_P(MattenSoak, FourMatsShareTheWholeDemoAndEveryResultIsStoredOnce) {
    QTemporaryDir ordner(TestOrdnerMuster());
    ASSERT_TRUE(ordner.isValid());
    const QString udl = ordner.filePath(QStringLiteral("db.udl"));
    QString pgDatenbank, pgBenutzer;
    // SQLite needs only a data-link file that names the database file. The PostgreSQL branch first
    // creates a login role and a database owned by it, and the data link then points at them.
    if (GetParam() == tDbArt::SQLite) {
        ASSERT_EQ(
            Admin({QStringLiteral("udl"), udl, QStringLiteral("sqlite"), QStringLiteral("turnier.db")}).code,
            0);
    } else {
        // Its own user and database on the server, as a tournament gets them.
        TURNOVA_PG_VERLANGEN();
        tPgTestServer& s = tPgTestServer::Instanz();
        // The process id in the role and database names keeps test processes that share one server
        // apart. The same names are dropped at the end.
        pgBenutzer = QStringLiteral("matten_%1").arg(QCoreApplication::applicationPid());
        pgDatenbank = pgBenutzer + QStringLiteral("_turnier");
        QString fehler;
        ASSERT_TRUE(
            s.Verwalten(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'geheim'").arg(pgBenutzer), fehler))
            << fehler.toStdString();
        ASSERT_TRUE(
            s.Verwalten(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(pgDatenbank, pgBenutzer), fehler))
            << fehler.toStdString();
        ASSERT_EQ(Admin({QStringLiteral("udl"), udl, QStringLiteral("postgresql"), s.Host(),
                         QString::number(s.Port()), pgDatenbank, pgBenutzer, QStringLiteral("geheim")})
                      .code,
                  0);
    }
    // Init and demo must both succeed before play is started. On failure the tool's output is
    // printed.
    const tLauf init = Admin({QStringLiteral("init"), udl});
    ASSERT_EQ(init.code, 0) << init.ausgabe.toStdString();
    const tLauf demo = Admin({QStringLiteral("demo"), udl});
    ASSERT_EQ(demo.code, 0) << demo.ausgabe.toStdString();

    const tLauf lauf = Admin({QStringLiteral("play"), udl, QStringLiteral("--mats"), QStringLiteral("4"),
                              QStringLiteral("--seed"), QStringLiteral("3")});
    ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    // Prints the tool's output so the mat and class summary appears in the test log.
    std::printf("%s", lauf.ausgabe.toLocal8Bit().constData());

    // A second client connects through the same data-link file to read what the mats stored.
    tTestKlient k(ordner.path());
    k.dm.VerbindenMitDatenLink(udl);
    // The captured groups are 1 age group, 2 weight class, 3 decided, 4 walkovers, 5 open and 6
    // final state; the empty count is matched but not captured. For example, "12/3 …: 14
    // entschieden, 2 kampflos, 0 leer, 0 offen, Finale entschieden" gives 14 decided for class
    // 12/3.
    const QRegularExpression klassenZeile(
        QStringLiteral(
            "^(\\d+)/(\\d+) .*: (\\d+) entschieden, (\\d+) kampflos, \\d+ leer, (\\d+) offen, (.*)$"),
        QRegularExpression::MultilineOption);
    int klassen = 0, entschiedenSumme = 0;
    for (auto it = klassenZeile.globalMatch(lauf.ausgabe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        SCOPED_TRACE(m.captured(0).toStdString());
        ++klassen;
        // Every class line must show nothing open and a decided final, whichever mat ended the
        // class.
        EXPECT_EQ(m.captured(5).toInt(), 0);
        EXPECT_EQ(m.captured(6), QStringLiteral("Finale entschieden"));
        entschiedenSumme += m.captured(3).toInt();
        const QString klasse =
            QStringLiteral("select count(*) as N from Fortfuehrung where AltersgruppePK = %1 "
                           "and GewichtsklassePK = %2 and ")
                .arg(m.captured(1), m.captured(2));
        // Decided fights are the class's rows with Status 3 to 12, and walkovers are its rows with
        // Status 2. Both database counts must equal the numbers the line reports.
        EXPECT_EQ(Anzahl(k.dm, klasse + QStringLiteral("Status >= 3 and Status <= 12")),
                  m.captured(3).toInt());
        EXPECT_EQ(Anzahl(k.dm, klasse + QStringLiteral("Status = 2")), m.captured(4).toInt());
        // After the run, no fight with both participants set may still be at Status 0 or 1.
        EXPECT_EQ(Anzahl(k.dm, klasse + QStringLiteral("Status in (0, 1) and RotPK > 0 and WeissPK > 0")), 0);
    }
    // One line per class in list keeping, which every mat saw ended alike.
    EXPECT_EQ(klassen,
              Anzahl(k.dm, QStringLiteral("select count(*) as N from AktGewichtsklasse where Status = 3")));
    // A change in the line format that the regex no longer matches would show here as fewer than
    // 39 classes.
    EXPECT_EQ(klassen, 39);

    // What the mats say they stored is what the database holds: no result twice, none lost.
    const QRegularExpression mattenZeile(
        QStringLiteral("^Matte (\\d): (\\d+) Ergebnisse gespeichert, (\\d+) Ablehnungen wiederholt$"),
        QRegularExpression::MultilineOption);
    // The captured groups are 1 mat number (a single digit), 2 results stored and 3 refusals
    // retried.
    int matten = 0, gespeichert = 0, ablehnungen = 0;
    for (auto it = mattenZeile.globalMatch(lauf.ausgabe); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++matten;
        // Each mat must have stored at least one result, so the work was really spread across the
        // mats.
        EXPECT_GT(m.captured(2).toInt(), 0) << m.captured(0).toStdString();
        gespeichert += m.captured(2).toInt();
        ablehnungen += m.captured(3).toInt();
    }
    EXPECT_EQ(matten, 4);
    const int gespeichertDb = Anzahl(
        k.dm, QStringLiteral("select count(*) as N from Fortfuehrung where Status >= 3 and Status <= 12"));
    // The sum over the mats, the database count and the sum of decided fights over the class lines
    // must all be equal. A result stored twice or lost breaks at least one of these equalities.
    EXPECT_EQ(gespeichert, gespeichertDb);
    EXPECT_EQ(entschiedenSumme, gespeichertDb);
    // Adds the totals to the test's report as properties.
    RecordProperty("results", gespeichert);
    RecordProperty("refusals", ablehnungen);

    // Nobody registered, nothing locked or claimed at a mat.
    EXPECT_EQ(Anzahl(k.dm, QStringLiteral("select count(*) as N from Clients")), 0);
    // Locks, and fights at Status 13 or 14, must all be gone once the mats have finished.
    EXPECT_EQ(Anzahl(k.dm, QStringLiteral("select count(*) as N from Locking")), 0);
    EXPECT_EQ(Anzahl(k.dm, QStringLiteral("select count(*) as N from Fortfuehrung where Status in (13, 14)")),
              0);

    // Only the PostgreSQL branch sets pgDatenbank. The client disconnects first, then the database
    // is dropped and then its role.
    if (!pgDatenbank.isEmpty()) {
        k.dm.Trennen();
        tPgTestServer::Instanz().DatenbankLoeschen(pgDatenbank);
        QString fehler;
        EXPECT_TRUE(
            tPgTestServer::Instanz().Verwalten(QStringLiteral("DROP ROLE %1").arg(pgBenutzer), fehler))
            << fehler.toStdString();
    }
}

// Names each instance after its database kind.
INSTANTIATE_TEST_SUITE_P(Databases, MattenSoak, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// The invalid cases are 0 mats, 21 mats, a non-numeric count and a class option combined with
// mats.
TEST(Matten, BadMatCountsAndAClassOptionAreRefusedBeforeAnyMatStarts) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    for (const QStringList& weitere : {QStringList{QStringLiteral("--mats"), QStringLiteral("0")},
                                       QStringList{QStringLiteral("--mats"), QStringLiteral("21")},
                                       QStringList{QStringLiteral("--mats"), QStringLiteral("zwei")},
                                       QStringList{QStringLiteral("--mats"), QStringLiteral("2"),
                                                   QStringLiteral("--class"), QStringLiteral("1/1")}}) {
        SCOPED_TRACE(weitere.join(QLatin1Char(' ')).toStdString());
        const tLauf lauf = Admin(QStringList{QStringLiteral("play"), db.UdlDatei()} + weitere);
        EXPECT_NE(lauf.code, 0) << lauf.ausgabe.toStdString();
        // Nothing may be stored after any refused run, which shows that the refusal comes before a
        // mat plays.
        EXPECT_EQ(Anzahl(db.Klient()->dm,
                         QStringLiteral(
                             "select count(*) as N from Fortfuehrung where Status >= 3 and Status <= 12")),
                  0);
    }
}

// A mat that finds every class held by another client comes back to them only so often: then it
// gives up with the count and the classes left, signed off and with nothing of its own left behind.
TEST(Matten, AMatGivesUpAfterItsRefusalLimitAndLeavesNothingBehind) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Counts the classes at Status 3, which are the ones a mat can take.
    const int klassen =
        Anzahl(k->dm, QStringLiteral("select count(*) as N from AktGewichtsklasse where Status = 3"));
    ASSERT_GT(klassen, 0);
    // Locks every such class under another computer and product code, so the mat finds no free
    // class.
    k->dm.DBExecute(QStringLiteral("insert into Locking (Computername, Produktcode, AltersgruppePK, "
                                   "GewichtsklassePK) select 'MATTE9', '84-ANDERE', AltersgruppePK, "
                                   "GewichtsklassePK from AktGewichtsklasse where Status = 3"));
    // Plays in-process as mat 1 with a refusal limit of 25.
    tSpielOptionen o;
    o.Matte = 1;
    o.MaxAblehnungen = 25;
    o.Produktcode = QStringLiteral("84-PLAY-M1");
    QStringList zeilen;
    try {
        TurnierSpielen(k->dm, k->meldungen, k->uebersetzer, o, [&](const QString& z) { zeilen << z; });
        // Reaching this line means TurnierSpielen returned normally instead of throwing.
        ADD_FAILURE() << "the mat did not give up";
    } catch (const tSpielFehler& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Matte 1 gibt nach 26 Ablehnungen auf, %1 Klassen sind offen").arg(klassen));
    }
    // No class was played, so no class line may have been emitted.
    EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(QLatin1Char('\n')).toStdString();
    // The foreign locks stay untouched, the mat leaves no lock and no registration of its own, and
    // no result is stored.
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking where Produktcode = '84-ANDERE'")),
              klassen);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Locking where Produktcode <> '84-ANDERE'")),
              0);
    EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients where Produktcode = '84-PLAY-M1'")),
              0);
    EXPECT_EQ(Anzahl(k->dm,
                     QStringLiteral("select count(*) as N from Fortfuehrung where Status >= 3 and Status <= 12")),
              0);
}
