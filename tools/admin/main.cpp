// turnova-admin: prepares tournament databases the way the main module leaves them, so that
// the list-keeping program can be used and tested on its own.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "Demo.h"
#include "Einrichten.h"
#include "Import.h"
#include "Kampfleitung.h"
#include "Play.h"
#include "SchemaAnlegen.h"
#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Regelversion.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/ConsoleUi.h"
#include "platform/DatenLink.h"
#include "platform/Log.h"
#include "platform/RegistryDatei.h"
#include "systems/Codes.h"

namespace {

void Ausgabe(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int Gebrauch() {
    Ausgabe(QStringLiteral(
        "Gebrauch:\n"
        "  turnova-admin setup [--registry <datei>] [--code <produktcode>] [--owner <benutzer>] sqlite "
        "<datei>\n"
        "  turnova-admin setup [--registry <datei>] [--code <produktcode>] [--owner <benutzer>] postgresql "
        "<host> <port> <datenbank> <benutzer> [passwort]\n"
        "      richtet diesen Rechner als Matte ein: Registry-Datei (/etc/turnova6/registry.ini)\n"
        "      mit eigenem Produktcode, daneben die Datenbankverknüpfungsdatei db.udl\n"
        "  turnova-admin init <udl> [--client-version V] [--name N] [--ort O] [--sprache DE|EN]\n"
        "      legt Schema und Grunddaten in einer neuen Datenbank an\n"
        "  turnova-admin demo <udl> [--seed N]\n"
        "      legt ein Demo-Turnier an (alle Systeme, Teilnehmer, gelost, Klassen in Listenführung)\n"
        "  turnova-admin import <udl> <csv-datei>\n"
        "      liest Teilnehmer ein (Spalten: "
        "Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad)\n"
        "  turnova-admin draw <udl> <altersgruppe>/<gewichtsklasse> [--seed N]\n"
        "      lost eine Gewichtsklasse neu und legt ihre Kampftabelle an\n"
        "  turnova-admin status <udl> <altersgruppe>/<gewichtsklasse> <status>\n"
        "      setzt den Status einer Gewichtsklasse (0 Erfassung, 2 Kampfliste, 3 Listenführung, 4 "
        "Ergebnis)\n"
        "  turnova-admin play <udl> [--seed N] [--class A/G] [--withdraw-rate R] [--client-code C] [--mats "
        "N]\n"
        "      spielt die Klassen in Listenführung mit Zufallsergebnissen durch und prüft die "
        "Kampftabellen;\n"
        "      mit --mats N spielen N Matten (je ein Prozess und Client) dasselbe Turnier zugleich, ohne\n"
        "      Rücknahmen\n"
        "  turnova-admin fight <udl> <altersgruppe>/<gewichtsklasse> <kampf> [--rule 0|1|2] [--shido 3|4] "
        "[--mat N] [--client-code C] -- <aufruf>...\n"
        "      leitet einen bereiten Kampf auf einer virtuellen Uhr; Aufrufe: hajime, mate, osaekomi:1|2, "
        "toketa,\n"
        "      sonomama, yoshi, tauschen, goldenscore, reset-zeit[:mm:ss], reset-osaekomi, "
        "+|-ippon|wazaari|yuko|shido:1|2,\n"
        "      warte:<sekunden>, ergebnis\n"
        "  turnova-admin block <udl> | unblock <udl>\n"
        "      sperrt die Anmeldung der Clients bzw. gibt sie frei\n"
        "  turnova-admin udl <udl> sqlite <datei>\n"
        "  turnova-admin udl <udl> postgresql <host> <port> <datenbank> <benutzer> [passwort]\n"
        "      schreibt eine Datenbankverknüpfungsdatei (nur für ihren Besitzer lesbar); ohne Passwort\n"
        "      gilt TURNOVA_DB_PASSWORD oder es wird abgefragt"));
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

// "A/G" -> age group and class.
QPair<int, int> Klasse(const QString& text) {
    const QStringList teile = text.split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false;
    const QPair<int, int> k{teile.value(0).toInt(&ok1), teile.value(1).toInt(&ok2)};
    if (teile.size() != 2 || !ok1 || !ok2)
        throw std::invalid_argument(
            QStringLiteral("Gewichtsklasse als <altersgruppe>/<gewichtsklasse> angeben, nicht \"%1\"")
                .arg(text)
                .toStdString());
    return k;
}

std::uint64_t Seed(QStringList& args) {
    bool ok = false;
    const QString text = Option(args, QStringLiteral("--seed"), QStringLiteral("1"));
    const std::uint64_t seed = text.toULongLong(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("--seed braucht eine Zahl, nicht \"%1\"").arg(text).toStdString());
    return seed;
}

int Demo(QStringList args) {
    const std::uint64_t seed = Seed(args);
    if (args.size() != 1)
        return Gebrauch();
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    const tDemoErgebnis e = DemoAnlegen(k.dm, seed);
    Ausgabe(QStringLiteral("Demo-Turnier angelegt: %1 Altersgruppen, %2 Gewichtsklassen, %3 Teilnehmer")
                .arg(e.Altersgruppen)
                .arg(e.Gewichtsklassen)
                .arg(e.Teilnehmer));
    return 0;
}

int Import(const QStringList& args) {
    if (args.size() != 2)
        return Gebrauch();
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    int anzahl = 0;
    const QStringList fehler = TeilnehmerImportieren(k.dm, args.at(1), &anzahl);
    for (const QString& f : fehler)
        Ausgabe(f);
    if (!fehler.isEmpty()) {
        Ausgabe(QStringLiteral("Nichts eingelesen."));
        return 1;
    }
    Ausgabe(QStringLiteral("%1 Teilnehmer eingelesen.").arg(anzahl));
    return 0;
}

int Draw(QStringList args) {
    const std::uint64_t seed = Seed(args);
    if (args.size() != 2)
        return Gebrauch();
    const auto [ag, gk] = Klasse(args.at(1));
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    KlasseLosen(k.dm, ag, gk, seed);
    Ausgabe(QStringLiteral("Gewichtsklasse %1/%2 gelost.").arg(ag).arg(gk));
    return 0;
}

int Status(const QStringList& args) {
    if (args.size() != 3)
        return Gebrauch();
    const auto [ag, gk] = Klasse(args.at(1));
    bool ok = false;
    const int status = args.at(2).toInt(&ok);
    if (!ok || !(status == gsErfassung || status == gsKampfliste || status == gsListenfuehrung ||
                 status == gsErgebnis))
        throw std::invalid_argument(
            QStringLiteral("Status 0, 2, 3 oder 4, nicht \"%1\"").arg(args.at(2)).toStdString());
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    if (k.dm.DBQuery(QStringLiteral("select Status from AktGewichtsklasse where AltersgruppePK = %1 and "
                                    "GewichtsklassePK = %2")
                         .arg(ag)
                         .arg(gk))
            .IsEmpty())
        throw tDbFehler(QStringLiteral("Die Gewichtsklasse %1/%2 gibt es nicht.").arg(ag).arg(gk));
    k.dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = %1 where AltersgruppePK = %2 and "
                                  "GewichtsklassePK = %3")
                       .arg(status)
                       .arg(ag)
                       .arg(gk));
    return 0;
}

// A whole number option within its bounds, or nothing (then the usage is shown).
std::optional<int> ZahlOption(QStringList& args, const QString& name, int standard, int von, int bis) {
    const int i = args.indexOf(name);
    if (i < 0)
        return standard;
    if (i + 1 >= args.size())
        return std::nullopt;
    bool ok = false;
    const int wert = args.at(i + 1).toInt(&ok);
    args.remove(i, 2);
    if (!ok || wert < von || wert > bis)
        return std::nullopt;
    return wert;
}

int Play(QStringList args) {
    tSpielOptionen o;
    o.Seed = Seed(args);
    const QString klasse = Option(args, QStringLiteral("--class"), QString());
    if (!klasse.isEmpty()) {
        const auto [ag, gk] = Klasse(klasse);
        o.Altersgruppe = ag;
        o.Gewichtsklasse = gk;
    }
    const QString quote = Option(args, QStringLiteral("--withdraw-rate"), QString::number(o.Ruecknahmequote));
    bool ok = false;
    o.Ruecknahmequote = quote.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("--withdraw-rate braucht eine Zahl, nicht \"%1\"").arg(quote).toStdString());
    o.Produktcode = Option(args, QStringLiteral("--client-code"), o.Produktcode);
    const auto matten = ZahlOption(args, QStringLiteral("--mats"), 0, 1, 20);
    // One mat of a --mats run, started by it.
    const auto matte = ZahlOption(args, QStringLiteral("--as-mat"), 0, 1, 20);
    if (!matten || !matte || args.size() != 1)
        return Gebrauch();
    const auto ausgeben = [](const QString& zeile) {
        std::printf("%s\n", zeile.toLocal8Bit().constData());
        std::fflush(stdout);
    };
    if (*matten > 0) {
        MattenSpielen(QCoreApplication::applicationFilePath(), QFileInfo(args.at(0)).absoluteFilePath(),
                      *matten, o, ausgeben);
        return 0;
    }
    o.Matte = *matte;
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    // Fault tests: the process kills itself just before its n-th statement, as a mat that loses
    // power at that moment.
    bool mitAbbruch = false;
    const qint64 abbruch = qEnvironmentVariable("TURNOVA_KILL_BEFORE_STATEMENT").toLongLong(&mitAbbruch);
    if (mitAbbruch && abbruch > 0)
        k.dm.SetVorStatementHook([abbruch](qint64 nummer, bool) {
            if (nummer >= abbruch)
                ::kill(::getpid(), SIGKILL);
        });
    TurnierSpielen(k.dm, k.meldungen, k.uebersetzer, o, ausgeben);
    return 0;
}

int Fight(QStringList args) {
    const int trenner = args.indexOf(QStringLiteral("--"));
    if (trenner < 0)
        return Gebrauch();
    tKampfleitungOptionen o;
    o.Aufrufe = args.mid(trenner + 1);
    args = args.mid(0, trenner);
    const auto regel = ZahlOption(args, QStringLiteral("--rule"), 0, 0, Regelversionen().back().Nummer);
    const auto shido = ZahlOption(args, QStringLiteral("--shido"), 3, 3, 4);
    const auto matte = ZahlOption(args, QStringLiteral("--mat"), 1, 1, 20);
    const int code = args.indexOf(QStringLiteral("--client-code"));
    if (code >= 0) {
        if (code + 1 >= args.size())
            return Gebrauch();
        o.Produktcode = args.at(code + 1);
        args.remove(code, 2);
    }
    if (!regel || !RegelversionBekannt(*regel) || !shido || !matte || args.size() != 3)
        return Gebrauch();
    o.Regelversion = *regel;
    o.AnzahlShido = *shido;
    o.Matte = *matte;
    const QStringList klasse = args.at(1).split(QLatin1Char('/'));
    bool okA = false, okG = false, okK = false;
    if (klasse.size() == 2) {
        o.Altersgruppe = klasse[0].toInt(&okA);
        o.Gewichtsklasse = klasse[1].toInt(&okG);
    }
    o.KampfNR = args.at(2).toInt(&okK);
    if (!okA || !okG || !okK || o.KampfNR < 1 || o.KampfNR > 256)
        return Gebrauch();
    const QString falsch = UngueltigerAufruf(o.Aufrufe);
    if (!falsch.isEmpty()) {
        Ausgabe(QStringLiteral("Unbekannter Aufruf \"%1\"").arg(falsch));
        return Gebrauch();
    }
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    return KampfLeiten(k.dm, k.meldungen, k.uebersetzer, o, [](const QString& zeile) {
        std::printf("%s\n", zeile.toLocal8Bit().constData());
        std::fflush(stdout);
    });
}

// The main module blocks registrations with a Clients row of the computer name "--BLOCK--".
int Block(const QStringList& args, bool sperren) {
    if (args.size() != 1)
        return Gebrauch();
    tKontext k;
    k.dm.VerbindenMitDatenLink(args.at(0));
    k.dm.DBExecute(
        QStringLiteral("Begin Transaction; delete from Clients where Computername = '--BLOCK--'; ") +
        (sperren
             ? QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('--BLOCK--', "
                              "'Hauptmodul', 0); ")
             : QString()) +
        QStringLiteral("Commit Transaction"));
    return 0;
}

// The password of a new data link: TURNOVA_DB_PASSWORD, else asked on the terminal without
// echo, else one line of standard input (a script piping it in); nothing there is no password (a
// server that trusts the user). A password on the command line is visible to every user in the
// process list.
QString PasswortErfragen() {
    if (qEnvironmentVariableIsSet("TURNOVA_DB_PASSWORD"))
        return qEnvironmentVariable("TURNOVA_DB_PASSWORD");
    const bool terminal = ::isatty(STDIN_FILENO);
    termios alt{};
    if (terminal) {
        std::fprintf(stderr, "Passwort: ");
        std::fflush(stderr);
        if (::tcgetattr(STDIN_FILENO, &alt) == 0) {
            termios still = alt;
            still.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &still);
        }
    }
    QTextStream ein(stdin);
    const QString zeile = ein.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt);
        std::fprintf(stderr, "\n");
    }
    return zeile.isNull() ? QString() : zeile;
}

int Udl(const QStringList& args) {
    if (args.size() < 3)
        return Gebrauch();
    const QString provider = args.at(1).toLower();
    QString text;
    if (provider == QLatin1String("sqlite") && args.size() == 3) {
        text = QStringLiteral("Provider=SQLite;Data Source=%1").arg(args.at(2));
    } else if (provider == QLatin1String("postgresql") && (args.size() == 6 || args.size() == 7)) {
        const QString passwort = args.size() == 7 ? args.at(6) : PasswortErfragen();
        // A ';' would end the value and begin a key of its own in the link.
        const QStringList werte = args.mid(2, 4) << passwort;
        for (const QString& wert : werte)
            if (wert.contains(u';')) {
                Ausgabe(QStringLiteral("Ein Wert des Datenlinks darf kein \";\" enthalten."));
                return 1;
            }
        text = QStringLiteral(
                   "Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5")
                   .arg(args.at(2), args.at(3), args.at(4), args.at(5), passwort);
    } else {
        return Gebrauch();
    }
    // The file holds a password: only its owner may read it, from the first byte on.
    const mode_t maske = ::umask(077);
    const bool geschrieben = tDatenLink::Schreiben(args.at(0), text);
    ::umask(maske);
    if (!geschrieben || !QFile::setPermissions(args.at(0), QFile::ReadOwner | QFile::WriteOwner)) {
        Ausgabe(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(args.at(0)));
        return 1;
    }
    return 0;
}

// The installation record and the data-link file of this computer in one step.
int Setup(QStringList args) {
    tEinrichtung e;
    e.RegistryDatei = QFileInfo(Option(args, QStringLiteral("--registry"), tRegistryDatei::StandardPfad()))
                          .absoluteFilePath();
    e.Produktcode = Option(args, QStringLiteral("--code"), QString());
    const QString besitzer = Option(args, QStringLiteral("--owner"), qEnvironmentVariable("SUDO_USER"));
    if (args.size() < 2)
        return Gebrauch();
    // The data link lies beside the record, which names the database file from there.
    if (args.at(0).toLower() == QLatin1String("sqlite") && args.size() == 2)
        args[1] = QFileInfo(args.at(1)).absoluteFilePath();
    const QString udl = QFileInfo(e.RegistryDatei).dir().filePath(QStringLiteral("db.udl"));
    const int udlCode = Udl(QStringList{udl} + args);
    if (udlCode != 0)
        return udlCode;
    const QString code = RegistryEinrichten(e);
    if (code.isEmpty()) {
        Ausgabe(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(e.RegistryDatei));
        return 1;
    }
    const QString fehler = DateiUebergeben(udl, besitzer);
    if (!fehler.isEmpty()) {
        Ausgabe(fehler);
        return 1;
    }
    Ausgabe(QStringLiteral("Eingerichtet: %1 (Produktcode %2), Datenbankverknüpfung %3")
                .arg(e.RegistryDatei, code, udl));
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
        if (verb == QLatin1String("setup"))
            return Setup(args);
        if (verb == QLatin1String("demo"))
            return Demo(args);
        if (verb == QLatin1String("import"))
            return Import(args);
        if (verb == QLatin1String("draw"))
            return Draw(args);
        if (verb == QLatin1String("status"))
            return Status(args);
        if (verb == QLatin1String("play"))
            return Play(args);
        if (verb == QLatin1String("fight"))
            return Fight(args);
        if (verb == QLatin1String("block") || verb == QLatin1String("unblock"))
            return Block(args, verb == QLatin1String("block"));
    } catch (const tVerbindungVerloren&) {
        // 9600 has been reported already.
        return 1;
    } catch (const tDbFehler& fehler) {
        Ausgabe(QStringLiteral("Fehler: %1").arg(fehler.Meldung()));
        return 1;
    } catch (const std::exception& fehler) {
        Ausgabe(QStringLiteral("Fehler: %1").arg(QString::fromLocal8Bit(fehler.what())));
        return 1;
    }
    return Gebrauch();
}
