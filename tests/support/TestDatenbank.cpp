#include "support/TestDatenbank.h"

#include <gtest/gtest.h>

#include "SchemaAnlegen.h"
#include "platform/DatenLink.h"
#include "support/PgServer.h"

const char* DbArtName(tDbArt art) {
    return art == tDbArt::SQLite ? "SQLite" : "PostgreSQL";
}

tTestKlient::tTestKlient(const QString& udlOrdner) {
    installation.UDLPath = udlOrdner;
}

tTestDatenbank::tTestDatenbank(tDbArt art, const QString& clientVersion, bool initialisieren) : fArt(art) {
    QString text;
    if (art == tDbArt::SQLite) {
        text = QStringLiteral("Provider=SQLite;Data Source=turnier.db");
    } else {
        tPgTestServer& server = tPgTestServer::Instanz();
        if (!server.Verfuegbar()) {
            ADD_FAILURE() << "PostgreSQL test server not available: " << server.Fehler().toStdString();
            return;
        }
        fPgDatenbank = server.NeueDatenbank(QStringLiteral("turnier"));
        if (fPgDatenbank.isEmpty())
            return;
        text = server.VerbindungsText(fPgDatenbank);
    }
    if (!tDatenLink::Schreiben(UdlDatei(), text)) {
        ADD_FAILURE() << "cannot write " << UdlDatei().toStdString();
        return;
    }
    if (initialisieren) {
        tTestKlient klient(Ordner());
        try {
            klient.dm.VerbindenMitDatenLink(UdlDatei(), true);
            tSchemaOptionen optionen;
            optionen.ClientVersion = clientVersion;
            DatenbankInitialisieren(klient.dm, optionen);
        } catch (const tDbFehler& fehler) {
            ADD_FAILURE() << "init failed: " << fehler.Meldung().toStdString() << " / "
                          << fehler.Statement().left(300).toStdString();
            return;
        }
    } else if (art == tDbArt::SQLite) {
        // An empty file, so that the program finds a database (without tables).
        tTestKlient klient(Ordner());
        klient.dm.VerbindenMitDatenLink(UdlDatei(), true);
    }
    fBereit = true;
}

tTestDatenbank::~tTestDatenbank() {
    if (!fPgDatenbank.isEmpty())
        tPgTestServer::Instanz().DatenbankLoeschen(fPgDatenbank);
}

QString tTestDatenbank::UdlDatei() const {
    return fOrdner.filePath(QStringLiteral("db.udl"));
}

std::unique_ptr<tTestKlient> tTestDatenbank::Klient() const {
    auto klient = std::make_unique<tTestKlient>(Ordner());
    klient->dm.VerbindenMitDatenLink(UdlDatei());
    return klient;
}
