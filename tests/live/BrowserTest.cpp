// The pages in a real browser: headless Chromium opens a class page on a phone and a mat's
// call board on a TV, results are entered at the mat, and both pages show them in place.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/KlassenAbfrage.h"
#include "live/LiveTestHilfen.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

TEST(LiveBrowser, AResultAtTheMatShowsOnTheOpenPagesWithoutReload) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(11));
    ASSERT_TRUE(db.Bereit());
    QString klasse;
    int nr = 0;
    {
        auto k = db.Klient();
        const tRowSet klassen = GewichtsklassenAbfrage(k->dm, 1);
        ASSERT_GE(klassen.RecordCount(), 2);
        const int a = klassen.AsInteger(0, QStringLiteral("APK")),
                  g = klassen.AsInteger(0, QStringLiteral("GewichtsklassePK"));
        klasse = QStringLiteral("%1/%2").arg(a).arg(g);
        nr = BereiterKampf(k->dm, a, g);
        ASSERT_GT(nr, 0);
        // Another class played to its end, so that the overview has medallists to show.
        const QString andere = QStringLiteral("%1/%2")
                                   .arg(klassen.AsInteger(1, QStringLiteral("APK")))
                                   .arg(klassen.AsInteger(1, QStringLiteral("GewichtsklassePK")));
        const tLauf spiel = ProgrammLaufen(QStringLiteral("turnova-admin"),
                                           {QStringLiteral("play"), db.UdlDatei(), QStringLiteral("--class"),
                                            andere, QStringLiteral("--withdraw-rate"), QStringLiteral("0")});
        ASSERT_EQ(spiel.code, 0) << spiel.ausgabe.toStdString();
    }
    tLiveProzess live;
    QString fehler;
    ASSERT_TRUE(live.Starten(db.UdlDatei(), fehler)) << fehler.toStdString();

    // Screenshots only where asked for (docs/screenshots), never into the source tree by default.
    QTemporaryDir ordner;
    const QString bilder = qEnvironmentVariable("TURNOVA_SCREENSHOT_ORDNER");
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.setWorkingDirectory(ordner.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), ordner.path()); // the browser's profile and caches
    browser.setProcessEnvironment(env);
    // Debian's interpreter: the one python3-selenium belongs to.
    browser.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TURNOVA_SOURCE_DIR "/tests/live/browser_test.py"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:%1").arg(live.Port()), QStringLiteral("--admin"),
                   ProgrammPfad(QStringLiteral("turnova-admin")), QStringLiteral("--udl"), db.UdlDatei(),
                   QStringLiteral("--klasse"), klasse, QStringLiteral("--kampf"), QString::number(nr),
                   QStringLiteral("--bilder"), bilder.isEmpty() ? QString() : QDir(bilder).absolutePath(),
                   QStringLiteral("--hang-guard-s"), QString::number(kHaengerSchutzMs / 1000)});
    ASSERT_TRUE(browser.waitForStarted(kHaengerSchutzMs)) << browser.errorString().toStdString();
    const bool fertig = browser.waitForFinished(kHaengerSchutzMs);
    if (!fertig)
        browser.kill();
    const QString ausgabe = QString::fromUtf8(browser.readAll());
    ASSERT_TRUE(fertig) << "hang guard\n" << ausgabe.toStdString();
    EXPECT_EQ(browser.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains(QStringLiteral("every step held"))) << ausgabe.toStdString();
}
