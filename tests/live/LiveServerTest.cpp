// The server without the network: what a request costs the database, and what a change drops.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "db/KlassenAbfrage.h"
#include "live/LiveServer.h"
#include "live/LiveTestHilfen.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

class LiveServer : public ::testing::TestWithParam<tDbArt> {};

const QString kUebersetzungen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

tLiveAntwort Get(tLiveServer& s, const QString& pfad, const QByteArray& etag = QByteArray()) {
    tLiveAnfrage a;
    a.Methode = "GET";
    a.Pfad = pfad.toLatin1();
    a.WennNichtPasst = etag;
    return s.Beantworten(a);
}

} // namespace

// An unchanged page is answered from memory (with or without its validator) and costs no
// statement; a result entered at a mat drops that class's pages and the overview, and leaves
// the other classes' pages and validators alone.
TEST_P(LiveServer, UnchangedPagesCostNothingAndAChangeDropsOnlyItsClass) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    const tRowSet klassen = GewichtsklassenAbfrage(schreiber->dm, 1);
    ASSERT_GE(klassen.RecordCount(), 2);
    const int a1 = klassen.AsInteger(0, QStringLiteral("APK")),
              g1 = klassen.AsInteger(0, QStringLiteral("GewichtsklassePK"));
    const int a2 = klassen.AsInteger(1, QStringLiteral("APK")),
              g2 = klassen.AsInteger(1, QStringLiteral("GewichtsklassePK"));
    const QString k1 = QStringLiteral("/klasse/%1/%2").arg(a1).arg(g1);
    const QString k2 = QStringLiteral("/klasse/%1/%2").arg(a2).arg(g2);

    tTestKlient leser(db.Ordner());
    leser.dm.VerbindenNurLesen(db.UdlDatei());
    tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    tLiveServer server(leser.dm, db.UdlDatei(), leser.meldungen, deutsch, englisch);
    EXPECT_TRUE(server.Pruefen());

    const tLiveAntwort seite1 = Get(server, k1);
    const tLiveAntwort seite2 = Get(server, k2);
    const tLiveAntwort uebersicht = Get(server, QStringLiteral("/"));
    const tLiveAntwort json1 = Get(server, QStringLiteral("/api") + k1);
    ASSERT_EQ(seite1.Status, 200);
    ASSERT_EQ(uebersicht.Status, 200);
    const QByteArray etag1 = seite1.KopfWert("ETag"), etag2 = seite2.KopfWert("ETag"),
                     etagU = uebersicht.KopfWert("ETag");

    const qint64 statements = leser.dm.StatementZaehler();
    EXPECT_EQ(Get(server, k1, etag1).Status, 304);
    EXPECT_EQ(Get(server, QStringLiteral("/"), "W/" + etagU).Status, 304);
    EXPECT_EQ(Get(server, QStringLiteral("/api") + k1).Inhalt, json1.Inhalt);
    EXPECT_EQ(Get(server, k2).Inhalt, seite2.Inhalt);
    EXPECT_EQ(leser.dm.StatementZaehler(), statements) << "answered from memory";
    EXPECT_EQ(Get(server, k1 + QStringLiteral("/blatt.svg")).Status, 200);
    const qint64 mitBlatt = leser.dm.StatementZaehler();
    EXPECT_EQ(Get(server, k1 + QStringLiteral("/blatt.svg")).Status, 200);
    EXPECT_EQ(leser.dm.StatementZaehler(), mitBlatt) << "the sheet is drawn once";
    EXPECT_FALSE(server.Pruefen());
    EXPECT_EQ(Get(server, k1, etag1).Status, 304);

    // A result at a mat, through the program's own fight workflow.
    const int nr = BereiterKampf(schreiber->dm, a1, g1);
    ASSERT_GT(nr, 0);
    const tLauf kampf = ProgrammLaufen(
        QStringLiteral("turnova-admin"),
        {QStringLiteral("fight"), db.UdlDatei(), QStringLiteral("%1/%2").arg(a1).arg(g1), QString::number(nr),
         QStringLiteral("--"), QStringLiteral("hajime"), QStringLiteral("warte:75"),
         QStringLiteral("+wazaari:2"), QStringLiteral("mate"), QStringLiteral("ergebnis")});
    ASSERT_EQ(kampf.code, 0) << kampf.ausgabe.toStdString();

    EXPECT_TRUE(server.Pruefen());
    // Until made anew, the pages show what they showed.
    EXPECT_EQ(Get(server, k1, etag1).Status, 304);
    server.NacharbeitAbschliessen();
    const tLiveAntwort neu1 = Get(server, k1, etag1);
    EXPECT_EQ(neu1.Status, 200);
    EXPECT_NE(neu1.KopfWert("ETag"), etag1);
    EXPECT_TRUE(neu1.Inhalt.contains("1:15")) << "the fight time of the result";
    EXPECT_EQ(Get(server, k2, etag2).Status, 304) << "another class keeps its page";
    EXPECT_EQ(Get(server, QStringLiteral("/"), etagU).Status, 200);
    EXPECT_NE(Get(server, QStringLiteral("/api") + k1).Inhalt, json1.Inhalt);
    EXPECT_FALSE(server.Pruefen());
}

INSTANTIATE_TEST_SUITE_P(Datenbanken, LiveServer, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// On PostgreSQL the server learns of a change by notice: one per committed transaction that
// wrote the tournament's tables, none for the alive counter or a rolled-back transaction, and
// the server reads the database again on it.
TEST(LiveBenachrichtigung, PostgreSqlWritersTellTheServerOfWhatShows) {
    tTestDatenbank db(tDbArt::PostgreSQL, tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    Tdm1& dm = schreiber->dm;
    tTestKlient leser(db.Ordner());
    leser.dm.VerbindenNurLesen(db.UdlDatei());
    tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    tLiveServer server(leser.dm, db.UdlDatei(), leser.meldungen, deutsch, englisch);
    int aenderungen = 0;
    QObject::connect(&server, &tLiveServer::Geaendert, [&] { ++aenderungen; });
    // Only a notice can make it look: no comparison without one while the test runs.
    server.Beobachten(50, kHaengerSchutzMs * 2);
    int hinweise = 0;
    QSqlDriver* treiber = QSqlDatabase::database(leser.dm.VerbindungsName(), false).driver();
    QObject::connect(treiber, &QSqlDriver::notification, [&] { ++hinweise; });
    aenderungen = 0;

    dm.DBExecute(QStringLiteral("Begin Transaction; update Clients set Zeit = Zeit + 1; Commit Transaction"));
    EXPECT_THROW(dm.Transaktion([&] {
        dm.DBExecute(QStringLiteral("update Turnier set Ort = 'Nirgends'"));
        throw tDbFehler(QStringLiteral("abgebrochen"));
    }),
                 tDbFehler);
    dm.DBExecute(
        QStringLiteral("Begin Transaction; update Turnier set Ort = 'Halle 1'; update Turnier set Ort = "
                       "'Halle 2'; Commit Transaction"));
    // Notices arrive in commit order: once the last one is here, any earlier one would be too.
    ASSERT_TRUE(WartenBis([&] { return hinweise >= 1 && aenderungen >= 1; }));
    EXPECT_EQ(hinweise, 1);
    const tLiveAntwort seite = Get(server, QStringLiteral("/"));
    EXPECT_TRUE(seite.Inhalt.contains("Halle 2"));
}
