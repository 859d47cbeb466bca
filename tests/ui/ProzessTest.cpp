#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>

#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

// The last statement a start writes: the mat of this client for the hall's pages, stored when the
// main window shows (after the prepared fights of an earlier run were given back).
constexpr const char* kLetzteStartZeile = "insert into ClientMatte";

// Every row of every table, in a stable order, without the alive time stamp of the clients
// (a running instance raises it every second).
QStringList Zeilen(const tTestDatenbank& db) {
    auto k = db.Klient();
    QStringList zeilen;
    const tRowSet tabellen =
        k->dm.DBQuery(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    for (int t = 0; t < tabellen.RecordCount(); ++t) {
        const QString tabelle = tabellen.AsString(t, QStringLiteral("name"));
        const tRowSet r = k->dm.DBQuery(QStringLiteral("select * from %1").arg(tabelle));
        QStringList inhalt;
        for (int z = 0; z < r.RecordCount(); ++z) {
            QStringList felder;
            for (const auto& [name, wert] : r.ZeileAlsHash(z).asKeyValueRange())
                if (!(tabelle.compare(QLatin1String("Clients"), Qt::CaseInsensitive) == 0 &&
                      name.compare(QLatin1String("Zeit"), Qt::CaseInsensitive) == 0))
                    felder << name + QLatin1Char('=') + wert.toString();
            felder.sort();
            inhalt << tabelle + QLatin1Char(':') + felder.join(QLatin1Char(';'));
        }
        inhalt.sort();
        zeilen << inhalt;
    }
    return zeilen;
}

} // namespace

// The real program: a second start of the same installation leaves the first running and
// writes nothing; SIGTERM ends the first through its normal end sequence.
TEST(Prozess, SecondStartWritesNothingAndSigtermEndsNormally) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    const QString registry = db.Ordner() + QStringLiteral("/registry.ini");
    DateiAnlegen(
        registry,
        "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=.\nINSTALL-PATH=.\n");
    const QString log = db.Ordner() + QStringLiteral("/listenfuehrung.log");

    QProcess erster;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TURNOVA_REGISTRY"), registry);
    erster.setProcessEnvironment(env);
    erster.setProcessChannelMode(QProcess::MergedChannels);
    erster.start(ProgrammPfad(QStringLiteral("listenfuehrung")),
                 {QStringLiteral("--no-dialogs"), QStringLiteral("-log"), QStringLiteral("-logfile"), log});
    ASSERT_TRUE(erster.waitForStarted(kHaengerSchutzMs));
    // Started up to the end: the client is registered and has given back what an earlier run
    // of its code held (the last statements of the start).
    ASSERT_TRUE(WartenBis([&] { return DateiLesen(log).contains(QLatin1String(kLetzteStartZeile)); }))
        << "hang guard: the first instance did not finish its start; log:\n"
        << DateiLesen(log).toStdString() << erster.readAll().constData();

    const QString logVorher = DateiLesen(log);
    const QStringList zeilenVorher = Zeilen(db);
    ASSERT_FALSE(zeilenVorher.filter(QRegularExpression(QStringLiteral("^Clients:"))).isEmpty());
    const tLauf zweiter = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--no-dialogs"), QStringLiteral("-log"), QStringLiteral("-logfile"), log}, registry);
    EXPECT_EQ(zweiter.code, 0) << zweiter.ausgabe.toStdString();
    EXPECT_EQ(DateiLesen(log), logVorher);
    EXPECT_EQ(Zeilen(db), zeilenVorher);
    EXPECT_EQ(erster.state(), QProcess::Running);

    ::kill(pid_t(erster.processId()), SIGTERM);
    ASSERT_TRUE(erster.waitForFinished(kHaengerSchutzMs)) << "hang guard: SIGTERM did not end the program";
    EXPECT_EQ(erster.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(erster.exitCode(), 0) << erster.readAll().constData();
}

// Without a display: the update check runs on a 6.0.0.0 database without touching it (no
// upgrade, no registration), and a command line the program does not know ends with the usage
// and exit code 2, equally untouched.
TEST(Prozess, CheckUpdateAndAWrongCommandLineNeedNoDisplayAndTouchNothing) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    const QString registry = db.Ordner() + QStringLiteral("/registry.ini");
    DateiAnlegen(
        registry,
        "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=.\nINSTALL-PATH=.\n");
    const QStringList vorher = Zeilen(db);
    ASSERT_FALSE(vorher
                     .filter(QRegularExpression(QStringLiteral("clientversionerforderlich=6\\.0\\.0\\.0"),
                                                QRegularExpression::CaseInsensitiveOption))
                     .isEmpty());
    const struct {
        QStringList argumente;
        int code;
        const char* ausgabe;
    } faelle[] = {
        // No service configured: the check fails, but it ran.
        {{QStringLiteral("--check-update")}, 1, "Installierte Version: 6.0.25.0"},
        {{QStringLiteral("--chek-update")}, 2, "Gebrauch: listenfuehrung"},
        {{QStringLiteral("--export-sheets"), db.Ordner(), QStringLiteral("--class"), QStringLiteral("0/3")},
         2,
         "Ungültiger Wert \"0/3\" für --class"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.argumente.join(u' ').toStdString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform a desktop session would use, with no display to reach.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("TURNOVA_REGISTRY"), registry);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ProgrammPfad(QStringLiteral("listenfuehrung")), fall.argumente);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(kHaengerSchutzMs));
        const QString ausgabe = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
        EXPECT_EQ(p.exitCode(), fall.code) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QString::fromUtf8(fall.ausgabe))) << ausgabe.toStdString();
        EXPECT_EQ(Zeilen(db), vorher);
    }
}
