// turnova-live: the results of the tournament for the hall, read-only, over HTTP.
#include <QGuiApplication>
#include <QTextStream>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "live/LiveHttp.h"
#include "live/LiveServer.h"
#include "live/LiveStart.h"
#include "platform/ConsoleUi.h"
#include "platform/Log.h"
#include "platform/SignalBeenden.h"

int main(int argc, char** argv) {
    // A hall computer may have no display: the sheets are drawn without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream fehler(stderr);
    QString text;
    const tLiveOptionen o = tLiveOptionen::AusArgumenten(app.arguments().mid(1), text);
    if (!text.isEmpty()) {
        fehler << "turnova-live: " << text << Qt::endl;
        return 1;
    }

    tConsoleUi ui(false);
    tLog log;
    tUebersetzer deutsch;
    tMeldungen meldungen(ui, log, deutsch);
    tInstallation installation(meldungen, QString(), QString());
    Tdm1 dm(installation, meldungen, log);
    try {
        dm.VerbindenNurLesen(o.UdlDatei);
        text = LiveVersionPruefen(dm);
    } catch (const tDbFehler& f) {
        text = f.Meldung();
    }
    if (!text.isEmpty()) {
        fehler << "turnova-live: " << text << Qt::endl;
        return 1;
    }

    // The server reads through a connection of its own, on its worker's thread.
    dm.Trennen();

    const QString ordner = LiveUebersetzungsOrdner(o.Uebersetzungen, QCoreApplication::applicationDirPath());
    deutsch.SetTranslationPath(ordner);
    deutsch.SetSprachCode(QStringLiteral("DE"));
    const tUebersetzer englisch(ordner, QStringLiteral("EN"));
    tLiveServer server(o.UdlDatei, deutsch, englisch);
    QObject::connect(&server, &tLiveServer::Meldung, [&fehler](const QString& meldung) {
        fehler << "turnova-live: " << meldung << Qt::endl;
    });
    server.Starten();
    tLiveHttp http(server);
    if (!http.Lauschen(o.Adresse, o.Port, text)) {
        fehler << "turnova-live: " << o.Adresse.toString() << ":" << o.Port << ": " << text << Qt::endl;
        return 1;
    }
    const QString host = o.Adresse.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + o.Adresse.toString() + QLatin1Char(']')
                             : o.Adresse.toString();
    QTextStream(stdout) << "turnova-live: http://" << host << ":" << http.Port() << "/" << Qt::endl;
    tSignalBeenden signale;
    QObject::connect(&signale, &tSignalBeenden::BeendenVerlangt, &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
