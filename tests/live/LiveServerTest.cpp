// The server without the network: what a request costs the database, and what a change drops.
#include <QDir>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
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
    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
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
