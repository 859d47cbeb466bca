#include "support/TestDatenbank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include "Demo.h"
#include "SchemaAnlegen.h"
#include "platform/DatenLink.h"
#include "support/PgServer.h"
#include "support/TestHilfen.h"

const char* DbArtName(tDbArt art) {
    return art == tDbArt::SQLite ? "SQLite" : "PostgreSQL";
}

QString TestOrdnerMuster() {
    static const QString muster = [] {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        const QString basis = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
        return basis + QStringLiteral("/turnova-test-XXXXXX");
    }();
    return muster;
}

tTestKlient::tTestKlient(const QString& udlOrdner) {
    installation.UDLPath = udlOrdner;
}

tTestKlient::~tTestKlient() = default;

namespace {

const QString kSqliteDatei = QStringLiteral("turnier.db");

// Writes the data-link file of a SQLite file or a database of the test server into the folder.
bool UdlSchreiben(const QString& ordner, tDbArt art, const QString& pgDatenbank) {
    const QString text = art == tDbArt::SQLite ? QStringLiteral("Provider=SQLite;Data Source=") + kSqliteDatei
                                               : tPgTestServer::Instanz().VerbindungsText(pgDatenbank);
    const QString datei = ordner + QStringLiteral("/db.udl");
    if (!tDatenLink::Schreiben(datei, text)) {
        ADD_FAILURE() << "cannot write " << datei.toStdString();
        return false;
    }
    return true;
}

// Fills a database as the content says: schema and base rows, then the demo tournament.
bool Fuellen(const QString& ordner, const tDbInhalt& inhalt) {
    tTestKlient klient(ordner);
    try {
        klient.dm.VerbindenMitDatenLink(ordner + QStringLiteral("/db.udl"), true);
        if (!inhalt.Initialisieren)
            return true; // SQLite: an empty file, so that the program finds a database without tables
        tSchemaOptionen optionen;
        optionen.ClientVersion = inhalt.ClientVersion;
        DatenbankInitialisieren(klient.dm, optionen);
        if (inhalt.DemoSeed)
            DemoAnlegen(klient.dm, *inhalt.DemoSeed);
    } catch (const tDbFehler& fehler) {
        ADD_FAILURE() << "preparing the test database failed: " << fehler.Meldung().toStdString() << " / "
                      << fehler.Statement().left(300).toStdString();
        return false;
    }
    return true;
}

// A database built once per content and kind, kept until the test program ends.
struct tVorlage {
    std::unique_ptr<QTemporaryDir> ordner;
    QString pgDatenbank;
    bool bereit = false;
};

QString Schluessel(tDbArt art, const tDbInhalt& inhalt) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(int(art))
        .arg(inhalt.ClientVersion)
        .arg(inhalt.Initialisieren)
        .arg(inhalt.DemoSeed ? QString::number(*inhalt.DemoSeed) : QStringLiteral("-"));
}

const tVorlage& VorlageHolen(tDbArt art, const tDbInhalt& inhalt) {
    static QMap<QString, std::shared_ptr<tVorlage>> vorlagen;
    std::shared_ptr<tVorlage>& v = vorlagen[Schluessel(art, inhalt)];
    if (v)
        return *v;
    v = std::make_shared<tVorlage>();
    v->ordner = std::make_unique<QTemporaryDir>(TestOrdnerMuster());
    if (art == tDbArt::PostgreSQL) {
        v->pgDatenbank = tPgTestServer::Instanz().NeueDatenbank(QStringLiteral("vorlage"));
        if (v->pgDatenbank.isEmpty())
            return *v;
    }
    // The client that fills it is gone (its connection closed) before the first copy is taken:
    // PostgreSQL copies a template only while nobody is connected to it.
    v->bereit = UdlSchreiben(v->ordner->path(), art, v->pgDatenbank) && Fuellen(v->ordner->path(), inhalt);
    return *v;
}

} // namespace

tTestDatenbank::tTestDatenbank(tDbArt art, const QString& clientVersion, bool initialisieren) : fArt(art) {
    tDbInhalt inhalt;
    inhalt.ClientVersion = clientVersion;
    inhalt.Initialisieren = initialisieren;
    Anlegen(inhalt);
}

tTestDatenbank::tTestDatenbank(tDbArt art, const tDbInhalt& inhalt) : fArt(art) {
    Anlegen(inhalt);
}

void tTestDatenbank::Anlegen(const tDbInhalt& inhalt) {
    if (fArt == tDbArt::PostgreSQL && !tPgTestServer::Instanz().Verfuegbar()) {
        ADD_FAILURE() << "PostgreSQL test server not available: "
                      << tPgTestServer::Instanz().Fehler().toStdString();
        return;
    }
    const tVorlage& vorlage = VorlageHolen(fArt, inhalt);
    if (!vorlage.bereit)
        return;
    if (fArt == tDbArt::SQLite) {
        const QString quelle = vorlage.ordner->filePath(kSqliteDatei);
        if (!QFile::copy(quelle, fOrdner.filePath(kSqliteDatei))) {
            ADD_FAILURE() << "cannot copy " << quelle.toStdString() << " into "
                          << fOrdner.path().toStdString();
            return;
        }
    } else {
        fPgDatenbank = tPgTestServer::Instanz().NeueDatenbank(QStringLiteral("turnier"), vorlage.pgDatenbank);
        if (fPgDatenbank.isEmpty())
            return;
    }
    fBereit = UdlSchreiben(fOrdner.path(), fArt, fPgDatenbank);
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

QString tTestDatenbank::RegistrySchreiben(const QString& produktcode) const {
    const QString registry = Ordner() + QStringLiteral("/registry.ini");
    DateiAnlegen(registry,
                 "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nUDL-PATH=.\nTRANSLATION-PATH=.\nINSTALL-PATH=.\n"
                 "PRODUKTCODE=" +
                     produktcode.toUtf8() + "\n");
    return registry;
}

tKlassenSchluessel ErsteKlasseVomTyp(Tdm1& dm, int typ, int mindestensTN) {
    const tRowSet r = dm.DBQuery(
        QStringLiteral(
            "select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, "
            "DefWettkampfsystem W where W.WettkampfsystemPK = G.WettkampfsystemPK and "
            "W.TypPK = %1 and W.MaxTN >= %2 order by W.MaxTN, G.AltersgruppePK, G.GewichtsklassePK")
            .arg(typ)
            .arg(mindestensTN));
    if (r.IsEmpty())
        return {};
    return {r.AsInteger(0, QStringLiteral("AltersgruppePK")),
            r.AsInteger(0, QStringLiteral("GewichtsklassePK"))};
}
