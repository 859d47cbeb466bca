#include "support/Prozess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

QString ProgrammPfad(const QString& programm) {
    return QStringLiteral(TURNOVA_BIN_DIR) + QLatin1Char('/') + programm;
}

tLauf ProgrammLaufen(const QString& programm, const QStringList& argumente, const QString& registry) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!registry.isEmpty())
        env.insert(QStringLiteral("TURNOVA_REGISTRY"), registry);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ProgrammPfad(programm), argumente);
    p.closeWriteChannel();
    if (!p.waitForFinished(kHaengerSchutzMs)) {
        p.kill();
        p.waitForFinished(-1);
        return {-1, QStringLiteral("hang guard: %1 %2 did not end within %3 minutes; its output so far:\n%4")
                        .arg(programm, argumente.join(QLatin1Char(' ')))
                        .arg(kHaengerSchutzMs / 60000)
                        .arg(QString::fromLocal8Bit(p.readAll()))};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromLocal8Bit(p.readAll())};
}

QString WerkzeugAusgabe(const QString& werkzeug, const QStringList& argumente) {
    QProcess p;
    p.start(werkzeug, argumente);
    if (!p.waitForStarted(kHaengerSchutzMs)) {
        ADD_FAILURE() << "could not run " << werkzeug.toStdString() << ": " << p.errorString().toStdString();
        return QString();
    }
    if (!p.waitForFinished(kHaengerSchutzMs)) {
        p.kill();
        p.waitForFinished(-1);
        ADD_FAILURE() << "hang guard: " << werkzeug.toStdString() << " did not end";
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool WartenBis(const std::function<bool()>& bedingung) {
    QDeadlineTimer schutz(kHaengerSchutzMs);
    QEventLoop schleife;
    QTimer nachsehen;
    QObject::connect(&nachsehen, &QTimer::timeout, &schleife, [&] {
        if (bedingung() || schutz.hasExpired())
            schleife.quit();
    });
    if (!bedingung()) {
        nachsehen.start(20);
        schleife.exec();
    }
    return bedingung();
}
