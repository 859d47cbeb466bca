// The database failing under the running programs: a SQLite file that cannot be used at start,
// and the PostgreSQL server going away while the program and a play run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/PgServer.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"

namespace {

int Anzahl(Tdm1& dm, const QString& sql) {
    return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N"));
}

QString RegistrySchreiben(const QString& ordner, const QString& produktcode) {
    const QString datei = ordner + QStringLiteral("/registry.ini");
    DateiAnlegen(datei,
                 QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH="
                                "sprachen\nINSTALL-PATH=.\nPRODUKTCODE=%1\n")
                     .arg(produktcode)
                     .toUtf8());
    return datei;
}

QProcessEnvironment Umgebung(const QString& registry) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TURNOVA_REGISTRY"), registry);
    return env;
}

// The program's start as a user who may not write the file: as root (who may write anything)
// the program runs as nobody, with a configuration folder it may write.
tLauf StartOhneSchreibrecht(const QString& ordner, const QString& registry) {
    if (::geteuid() != 0)
        return ProgrammLaufen(QStringLiteral("listenfuehrung"),
                              {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")},
                              registry);
    const QString konfiguration = ordner + QStringLiteral("/konfiguration");
    QDir().mkpath(konfiguration);
    QFile::setPermissions(konfiguration, QFileDevice::Permissions(0x7777));
    QProcess p;
    QProcessEnvironment env = Umgebung(registry);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), konfiguration);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("runuser"),
            {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
             ProgrammPfad(QStringLiteral("listenfuehrung")), QStringLiteral("--no-dialogs"),
             QStringLiteral("--exit-after-start")});
    if (!p.waitForFinished(kHaengerSchutzMs)) {
        p.kill();
        p.waitForFinished(-1);
        return {-1, QStringLiteral("hang guard: listenfuehrung as nobody did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAll())};
}

} // namespace

TEST(SqliteFile, MissingReadOnlyOrLockedFileEndsTheStartWithANumberedErrorAndWritesNothing) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(1));
    ASSERT_TRUE(db.Bereit());
    const QString ordner = db.Ordner();
    QFile::setPermissions(ordner, QFileDevice::Permissions(0x7755));
    const QString datei = ordner + QStringLiteral("/turnier.db");
    const QString registry = RegistrySchreiben(ordner, QStringLiteral("84-MATTE01"));
    const QByteArray vorher = DateiInhalt(datei);

    const auto unveraendert = [&] {
        EXPECT_EQ(DateiInhalt(datei), vorher);
        auto k = db.Klient();
        EXPECT_EQ(Anzahl(k->dm, QStringLiteral("select count(*) as N from Clients")), 0);
    };

    {
        SCOPED_TRACE("missing");
        ASSERT_TRUE(QFile::rename(datei, datei + QStringLiteral(".weg")));
        const tLauf lauf =
            ProgrammLaufen(QStringLiteral("listenfuehrung"),
                           {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")}, registry);
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Fehler 9997: "))) << lauf.ausgabe.toStdString();
        EXPECT_FALSE(QFile::exists(datei));
        ASSERT_TRUE(QFile::rename(datei + QStringLiteral(".weg"), datei));
        unveraendert();
    }
    {
        SCOPED_TRACE("read-only");
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther));
        const tLauf lauf = StartOhneSchreibrecht(ordner, registry);
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Fehler 9997: "))) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("readonly"))) << lauf.ausgabe.toStdString();
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::Permissions(0x6644)));
        unveraendert();
    }
    {
        SCOPED_TRACE("locked by another process");
        // This test process holds the file for longer than the program's busy timeout.
        const QString verbindung = QStringLiteral("sperrer");
        {
            QSqlDatabase sperrer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), verbindung);
            sperrer.setDatabaseName(datei);
            ASSERT_TRUE(sperrer.open());
            QSqlQuery q(sperrer);
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            const tLauf lauf = ProgrammLaufen(
                QStringLiteral("listenfuehrung"),
                {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")}, registry);
            EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
            EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Fehler 9997: "))) << lauf.ausgabe.toStdString();
            EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("locked"))) << lauf.ausgabe.toStdString();
            EXPECT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
            sperrer.close();
        }
        QSqlDatabase::removeDatabase(verbindung);
        unveraendert();
    }
    // Once the file can be used again, the program starts.
    const tLauf lauf =
        ProgrammLaufen(QStringLiteral("listenfuehrung"),
                       {QStringLiteral("--no-dialogs"), QStringLiteral("--exit-after-start")}, registry);
    EXPECT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
}

TEST(PostgreSqlServer, StoppedWhileTheProgramAndAPlayRunBothEndWith9600AndKeepWhatWasConfirmed) {
    const std::unique_ptr<tPgTestServer> server = tPgTestServer::Eigener();
    ASSERT_TRUE(server->Verfuegbar()) << server->Fehler().toStdString();
    QTemporaryDir ordner(TestOrdnerMuster());
    ASSERT_TRUE(ordner.isValid());
    const QString udl = ordner.filePath(QStringLiteral("db.udl"));
    const QString datenbank = server->NeueDatenbank(QStringLiteral("stopp"));
    ASSERT_FALSE(datenbank.isEmpty());
    ASSERT_EQ(ProgrammLaufen(QStringLiteral("turnova-admin"),
                             {QStringLiteral("udl"), udl, QStringLiteral("postgresql"), server->Host(),
                              QString::number(server->Port()), datenbank, server->Benutzer()})
                  .code,
              0);
    for (const QString& verb : {QStringLiteral("init"), QStringLiteral("demo")}) {
        const tLauf lauf = ProgrammLaufen(QStringLiteral("turnova-admin"), {verb, udl});
        ASSERT_EQ(lauf.code, 0) << lauf.ausgabe.toStdString();
    }
    const QString registry = RegistrySchreiben(ordner.path(), QStringLiteral("84-MATTE01"));
    const QString log = ordner.filePath(QStringLiteral("listenfuehrung.log"));

    QProcess programm;
    programm.setProcessEnvironment(Umgebung(registry));
    programm.setProcessChannelMode(QProcess::MergedChannels);
    programm.setStandardInputFile(QProcess::nullDevice());
    programm.start(ProgrammPfad(QStringLiteral("listenfuehrung")),
                   {QStringLiteral("--no-dialogs"), QStringLiteral("-log"), QStringLiteral("-logfile"), log});
    ASSERT_TRUE(programm.waitForStarted(kHaengerSchutzMs));
    // At its start the program runs the walkover pass of the class it shows, under that class's
    // lock. A single play run takes another mat's lock as a broken rule, so it starts once the
    // program has let the class go again.
    {
        const QRegularExpression freigabe(
            QStringLiteral("Delete from Locking\\s+where Produktcode\\s*='84-MATTE01' and AltersgruppePK"));
        QElapsedTimer schutz;
        schutz.start();
        while (!DateiLesen(log).contains(freigabe)) {
            ASSERT_EQ(programm.state(), QProcess::Running) << programm.readAll().toStdString();
            ASSERT_LT(schutz.elapsed(), kHaengerSchutzMs) << "hang guard";
            programm.waitForReadyRead(100);
        }
    }
    QProcess spiel;
    spiel.setProcessEnvironment(Umgebung(registry));
    spiel.setStandardInputFile(QProcess::nullDevice());
    spiel.start(ProgrammPfad(QStringLiteral("turnova-admin")),
                {QStringLiteral("play"), udl, QStringLiteral("--withdraw-rate"), QStringLiteral("0"),
                 QStringLiteral("--client-code"), QStringLiteral("84-MATTE02")});
    ASSERT_TRUE(spiel.waitForStarted(kHaengerSchutzMs));

    // The server goes away once the program is registered and play has confirmed two classes.
    QString bestaetigt;
    {
        tTestKlient k(ordner.path());
        k.dm.VerbindenMitDatenLink(udl);
        QElapsedTimer schutz;
        schutz.start();
        for (;;) {
            spiel.waitForReadyRead(200);
            bestaetigt += QString::fromLocal8Bit(spiel.readAllStandardOutput());
            const bool angemeldet =
                Anzahl(k.dm, QStringLiteral(
                                 "select count(*) as N from Clients where Produktcode = '84-MATTE01'")) == 1;
            if (angemeldet && bestaetigt.count(QLatin1Char('\n')) >= 2)
                break;
            ASSERT_EQ(spiel.state(), QProcess::Running)
                << bestaetigt.toStdString() << spiel.readAllStandardError().toStdString();
            ASSERT_EQ(programm.state(), QProcess::Running) << programm.readAll().toStdString();
            ASSERT_LT(schutz.elapsed(), kHaengerSchutzMs) << "hang guard";
        }
        k.dm.Trennen();
    }
    QString fehler;
    ASSERT_TRUE(server->Anhalten(fehler)) << fehler.toStdString();

    ASSERT_TRUE(spiel.waitForFinished(kHaengerSchutzMs)) << "hang guard: play did not end";
    ASSERT_TRUE(programm.waitForFinished(kHaengerSchutzMs)) << "hang guard: the program did not end";
    bestaetigt += QString::fromLocal8Bit(spiel.readAllStandardOutput());
    const QString spielFehler = QString::fromLocal8Bit(spiel.readAllStandardError());
    const QString programmAusgabe = QString::fromLocal8Bit(programm.readAll());
    EXPECT_EQ(spiel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(spiel.exitCode(), 1);
    EXPECT_TRUE(spielFehler.contains(QStringLiteral("Fehler 9600: "))) << spielFehler.toStdString();
    // Prepared statements the lost server cannot release any more leave no driver warnings.
    EXPECT_FALSE(spielFehler.contains(QStringLiteral("Unable to free"))) << spielFehler.toStdString();
    EXPECT_FALSE(programmAusgabe.contains(QStringLiteral("Unable to free"))) << programmAusgabe.toStdString();
    EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(programmAusgabe.contains(QStringLiteral("Fehler 9600: "))) << programmAusgabe.toStdString();
    // The program logs every write it sends: none after the message.
    const QString logText = DateiLesen(log);
    const qsizetype meldung = logText.indexOf(QStringLiteral("9600"));
    ASSERT_GE(meldung, 0) << logText.toStdString();
    EXPECT_FALSE(logText.mid(meldung).contains(QStringLiteral("SLQ:"))) << logText.mid(meldung).toStdString();

    // Back up, the server holds every class play confirmed, as it confirmed it; neither client
    // signed off, since neither sent anything after the loss.
    ASSERT_TRUE(server->Fortsetzen(fehler)) << fehler.toStdString();
    tTestKlient k(ordner.path());
    k.dm.VerbindenMitDatenLink(udl);
    const QRegularExpression zeile(QStringLiteral("^(\\d+)/(\\d+) .*: (\\d+) entschieden, (\\d+) kampflos, "
                                                  "\\d+ leer, 0 offen, Finale entschieden$"),
                                   QRegularExpression::MultilineOption);
    int klassen = 0;
    for (auto it = zeile.globalMatch(bestaetigt); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        SCOPED_TRACE(m.captured(0).toStdString());
        ++klassen;
        const QString klasse =
            QStringLiteral("select count(*) as N from Fortfuehrung where AltersgruppePK = %1 "
                           "and GewichtsklassePK = %2 and ")
                .arg(m.captured(1), m.captured(2));
        EXPECT_EQ(Anzahl(k.dm, klasse + QStringLiteral("Status >= 3 and Status <= 12")),
                  m.captured(3).toInt());
        EXPECT_EQ(Anzahl(k.dm, klasse + QStringLiteral("Status = 2")), m.captured(4).toInt());
    }
    EXPECT_GE(klassen, 2) << bestaetigt.toStdString();
    EXPECT_EQ(
        Anzahl(k.dm, QStringLiteral("select count(*) as N from Clients where Produktcode in ('84-MATTE01', "
                                    "'84-MATTE02')")),
        2);
}
