#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"

enum class tDbArt { SQLite, PostgreSQL };
const char* DbArtName(tDbArt art);

// The pattern for the temporary folder of a test database: in memory (/dev/shm) where the
// machine has it, so that the many synced commits of a test run cost no disk flushes; the
// statements and their transactions are the same as on disk.
QString TestOrdnerMuster();

// One client as a test sees it: scripted dialogs, its own log, an installation record whose
// UDLPath is the given folder, and its own database module. A dialog nobody queued an answer
// for fails the running test, and so does an answer still queued when the client goes away.
struct tTestKlient {
    explicit tTestKlient(const QString& udlOrdner);
    ~tTestKlient();
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    tInstallation installation{meldungen, QString(), QString()};
    Tdm1 dm{installation, meldungen, log};
};

// What a fresh test database holds: the schema of a client version (turnova-admin init), or
// nothing at all, and optionally the demo tournament of a seed.
struct tDbInhalt {
    QString ClientVersion = QStringLiteral("6.0.0.0");
    bool Initialisieren = true;
    std::optional<std::uint64_t> DemoSeed;

    static tDbInhalt Demo(std::uint64_t seed) {
        tDbInhalt inhalt;
        inhalt.DemoSeed = seed;
        return inhalt;
    }
};

// A fresh database in a temporary folder with its db.udl: a SQLite file, or a new database
// on the throwaway PostgreSQL server. Each content is built once per test program and copied
// for every database that asks for it (the SQLite file, or CREATE DATABASE ... TEMPLATE).
class tTestDatenbank {
public:
    explicit tTestDatenbank(tDbArt art, const QString& clientVersion = QStringLiteral("6.0.0.0"),
                            bool initialisieren = true);
    tTestDatenbank(tDbArt art, const tDbInhalt& inhalt);
    ~tTestDatenbank();

    tDbArt Art() const { return fArt; }
    QString Ordner() const { return fOrdner.path(); }
    QString UdlDatei() const;
    bool Bereit() const { return fBereit; }

    // A client connected straight through the data-link file (no upgrade).
    std::unique_ptr<tTestKlient> Klient() const;

    // registry.ini in the database's folder, naming its data link and the client code: the
    // installation for a run of listenfuehrung on this database. Returns the file's path.
    QString RegistrySchreiben(const QString& produktcode) const;

private:
    void Anlegen(const tDbInhalt& inhalt);

    tDbArt fArt;
    QTemporaryDir fOrdner{TestOrdnerMuster()};
    QString fPgDatenbank;
    bool fBereit = false;
};

// The first weight class (age group, class) whose system has the type and at least that many
// start positions, the smallest system first; {0, 0} when there is none.
struct tKlassenSchluessel {
    int Altersgruppe = 0;
    int Gewichtsklasse = 0;
    bool Gefunden() const { return Altersgruppe > 0 || Gewichtsklasse > 0; }
};
tKlassenSchluessel ErsteKlasseVomTyp(Tdm1& dm, int typ, int mindestensTN = 0);
