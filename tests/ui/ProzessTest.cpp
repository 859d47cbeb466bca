#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

QByteArray Pruefsumme(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

bool WartenBis(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

// The real program: a second start of the same installation leaves the first running and
// writes nothing; SIGTERM ends the first through its normal end sequence.
TEST(Prozess, SecondStartWritesNothingAndSigtermEndsNormally) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    const QString registry = db.Ordner() + QStringLiteral("/registry.ini");
    {
        QFile f(registry);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=.\nINSTALL-PATH=.\n");
    }
    const QString log = db.Ordner() + QStringLiteral("/listenfuehrung.log");

    QProcess erster;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TURNOVA_REGISTRY"), registry);
    erster.setProcessEnvironment(env);
    erster.setProcessChannelMode(QProcess::MergedChannels);
    erster.start(ProgrammPfad(QStringLiteral("listenfuehrung")),
                 {QStringLiteral("--no-dialogs"), QStringLiteral("-log"), QStringLiteral("-logfile"), log});
    ASSERT_TRUE(erster.waitForStarted());
    ASSERT_TRUE(WartenBis([&] { return DateiLesen(log).contains(QStringLiteral("Before Close")); }, 20000))
        << erster.readAll().constData();
    QThread::msleep(300);

    const QString logVorher = DateiLesen(log);
    const QByteArray dbVorher = Pruefsumme(db.Ordner() + QStringLiteral("/turnier.db"));
    const tLauf zweiter = ProgrammLaufen(
        QStringLiteral("listenfuehrung"),
        {QStringLiteral("--no-dialogs"), QStringLiteral("-log"), QStringLiteral("-logfile"), log}, registry,
        20000);
    EXPECT_EQ(zweiter.code, 0) << zweiter.ausgabe.toStdString();
    EXPECT_EQ(DateiLesen(log), logVorher);
    EXPECT_EQ(Pruefsumme(db.Ordner() + QStringLiteral("/turnier.db")), dbVorher);
    EXPECT_EQ(erster.state(), QProcess::Running);

    ::kill(pid_t(erster.processId()), SIGTERM);
    ASSERT_TRUE(erster.waitForFinished(20000));
    EXPECT_EQ(erster.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(erster.exitCode(), 0) << erster.readAll().constData();
}
