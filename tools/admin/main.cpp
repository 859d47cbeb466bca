// turnova-admin: prepares tournament databases the way the main module leaves them, so that
// the list-keeping program can be used and tested on its own.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

#include "SchemaAnlegen.h"
#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/ConsoleUi.h"
#include "platform/DatenLink.h"
#include "platform/Log.h"

namespace {

void Ausgabe(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int Gebrauch() {
    Ausgabe(QStringLiteral(
        "Gebrauch:\n"
        "  turnova-admin init <udl> [--client-version V] [--name N] [--ort O] [--sprache DE|EN]\n"
        "      legt Schema und Grunddaten in einer neuen Datenbank an\n"
        "  turnova-admin udl <udl> sqlite <datei>\n"
        "  turnova-admin udl <udl> postgresql <host> <port> <datenbank> <benutzer> [passwort]\n"
        "      schreibt eine Datenbankverknüpfungsdatei"));
    return 2;
}

// Value of an option "--name value"; removes both from the list.
QString Option(QStringList& args, const QString& name, const QString& standard) {
    const int i = args.indexOf(name);
    if (i < 0)
        return standard;
    if (i + 1 >= args.size())
        throw std::invalid_argument(QStringLiteral("Option %1 ohne Wert").arg(name).toStdString());
    const QString wert = args.at(i + 1);
    args.remove(i, 2);
    return wert;
}

struct tKontext {
    tConsoleUi ui{false};
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    tInstallation installation{meldungen, QString(), QString()};
    Tdm1 dm{installation, meldungen, log};
};

int Init(QStringList args) {
    tSchemaOptionen o;
    o.ClientVersion = Option(args, QStringLiteral("--client-version"), o.ClientVersion);
    o.TurnierName = Option(args, QStringLiteral("--name"), o.TurnierName);
    o.Ort = Option(args, QStringLiteral("--ort"), o.Ort);
    o.Sprachcode = Option(args, QStringLiteral("--sprache"), o.Sprachcode);
    if (args.size() != 1)
        return Gebrauch();
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0), true);
    DatenbankInitialisieren(k.dm, o);
    Ausgabe(
        QStringLiteral("Datenbank angelegt (%1, Version %2)").arg(k.dm.Dialekt().Name(), o.ClientVersion));
    return 0;
}

int Udl(const QStringList& args) {
    if (args.size() < 3)
        return Gebrauch();
    const QString provider = args.at(1).toLower();
    QString text;
    if (provider == QLatin1String("sqlite") && args.size() == 3) {
        text = QStringLiteral("Provider=SQLite;Data Source=%1").arg(args.at(2));
    } else if (provider == QLatin1String("postgresql") && (args.size() == 6 || args.size() == 7)) {
        text = QStringLiteral(
                   "Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5")
                   .arg(args.at(2), args.at(3), args.at(4), args.at(5),
                        args.size() == 7 ? args.at(6) : QString());
    } else {
        return Gebrauch();
    }
    if (!tDatenLink::Schreiben(args.at(0), text)) {
        Ausgabe(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(args.at(0)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Gebrauch();
    const QString verb = args.takeFirst();
    try {
        if (verb == QLatin1String("init"))
            return Init(args);
        if (verb == QLatin1String("udl"))
            return Udl(args);
    } catch (const tDbFehler& fehler) {
        Ausgabe(QStringLiteral("Fehler: %1").arg(fehler.Meldung()));
        return 1;
    } catch (const std::exception& fehler) {
        Ausgabe(QStringLiteral("Fehler: %1").arg(QString::fromLocal8Bit(fehler.what())));
        return 1;
    }
    return Gebrauch();
}
