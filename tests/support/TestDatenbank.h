#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"

enum class tDbArt { SQLite, PostgreSQL };
const char* DbArtName(tDbArt art);

// One client as a test sees it: scripted dialogs, its own log, an installation record whose
// UDLPath is the given folder, and its own database module.
struct tTestKlient {
    explicit tTestKlient(const QString& udlOrdner);
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    tInstallation installation{meldungen, QString(), QString()};
    Tdm1 dm{installation, meldungen, log};
};

// A fresh database in a temporary folder with its db.udl: a SQLite file, or a new database
// on the throwaway PostgreSQL server. Initialised as turnova-admin init does unless told not to.
class tTestDatenbank {
public:
    explicit tTestDatenbank(tDbArt art, const QString& clientVersion = QStringLiteral("6.0.0.0"),
                            bool initialisieren = true);
    ~tTestDatenbank();

    tDbArt Art() const { return fArt; }
    QString Ordner() const { return fOrdner.path(); }
    QString UdlDatei() const;
    bool Bereit() const { return fBereit; }

    // A client connected straight through the data-link file (no upgrade).
    std::unique_ptr<tTestKlient> Klient() const;

private:
    tDbArt fArt;
    QTemporaryDir fOrdner;
    QString fPgDatenbank;
    bool fBereit = false;
};
