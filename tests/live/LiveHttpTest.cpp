// turnova-live as the hall reaches it: the real program on a loopback port, over HTTP.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Import.h"
#include "db/ClientMatte.h"
#include "db/KlassenAbfrage.h"
#include "live/LiveSeiten.h"
#include "live/LiveTestHilfen.h"
#include "support/PgServer.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

class LiveHttp : public ::testing::TestWithParam<tDbArt> {};

// The bytes of every file of the SQLite database folder (the database, its log and index).
QString DateienHash(const QString& ordner) {
    QString text;
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files, QDir::Name)) {
        if (!f.fileName().startsWith(QLatin1String("turnier")) &&
            !f.fileName().endsWith(QLatin1String(".db")))
            continue;
        QFile d(f.filePath());
        if (!d.open(QIODevice::ReadOnly))
            continue;
        text +=
            f.fileName() + u' ' +
            QString::fromLatin1(QCryptographicHash::hash(d.readAll(), QCryptographicHash::Sha256).toHex()) +
            u'\n';
    }
    return text;
}

QString SqliteDatei(const QString& ordner) {
    for (const QFileInfo& f : QDir(ordner).entryInfoList(QDir::Files))
        if (f.suffix() == QLatin1String("db") || f.suffix() == QLatin1String("sqlite"))
            return f.filePath();
    return QString();
}

std::pair<int, int> ErsteKlasse(Tdm1& dm) {
    const tRowSet r = GewichtsklassenAbfrage(dm, 1);
    return {r.AsInteger(0, QStringLiteral("APK")), r.AsInteger(0, QStringLiteral("GewichtsklassePK"))};
}

} // namespace

// Every route with its status and type, the refusals, HEAD and the validator; and the run
// leaves the database as it was: on SQLite the file's bytes, everywhere the Clients table.
TEST_P(LiveHttp, RoutesAnswerAndTheRunChangesNothing) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(5));
    ASSERT_TRUE(db.Bereit());
    QString vorherClients, vorherDateien;
    int a = 0, g = 0;
    {
        auto k = db.Klient();
        std::tie(a, g) = ErsteKlasse(k->dm);
        ClientMatte::Schreiben(k->dm, QStringLiteral("84-HALLE"), QStringLiteral("PC"), 2);
        k->dm.DBExecute(QStringLiteral("insert into Clients (Computername, Produktcode, Zeit) values ('PC', "
                                       "'84-HALLE', 7)"));
        vorherClients = ClientsText(k->dm);
    }
    if (GetParam() == tDbArt::SQLite)
        vorherDateien = DateienHash(db.Ordner());

    {
        tLiveProzess live;
        QString fehler;
        ASSERT_TRUE(live.Starten(db.UdlDatei(), fehler)) << fehler.toStdString();
        const QByteArray klasse = QStringLiteral("/klasse/%1/%2").arg(a).arg(g).toLatin1();
        const QByteArray api = QStringLiteral("/api/klasse/%1/%2").arg(a).arg(g).toLatin1();
        struct tFall {
            QByteArray methode, pfad;
            int status;
            QByteArray typ;
        };
        const tFall faelle[] = {
            {"GET", "/", 200, "text/html"},
            {"GET", klasse, 200, "text/html"},
            {"GET", klasse + "/blatt.svg", 200, "image/svg+xml"},
            {"GET", "/matte/2", 200, "text/html"},
            {"GET", "/matte/7", 200, "text/html"},
            {"GET", "/api/klassen", 200, "application/json"},
            {"GET", api, 200, "application/json"},
            {"GET", "/api/matte/2", 200, "application/json"},
            {"GET", "/?lang=en", 200, "text/html"},
            {"GET", "/klasse/x/1", 404, "text/html"},
            {"GET", "/klasse/1", 404, "text/html"},
            {"GET", "/klasse/999/999", 404, "text/html"},
            {"GET", "/klasse/999/999/blatt.svg", 404, "text/html"},
            {"GET", "/matte/0", 404, "text/html"},
            {"GET", "/api", 404, "text/html"},
            {"GET", "/index.html", 404, "text/html"},
            {"GET", "/klasse/", 404, "text/html"},
            {"GET", "/klasse/1/../1", 400, "text/html"},
            {"GET", "/%2e%2e/%2e%2e/etc/passwd", 400, "text/html"},
            {"GET", "/" + QByteArray(600, 'a'), 400, "text/html"},
            {"POST", "/api/klassen", 405, "text/html"},
            {"PUT", klasse, 405, "text/html"},
            {"DELETE", "/", 405, "text/html"},
        };
        for (const tFall& f : faelle) {
            const tHttpAntwort r = Http(live.Port(), f.methode, f.pfad);
            EXPECT_EQ(r.Status, f.status) << f.methode.constData() << ' ' << f.pfad.left(80).constData();
            EXPECT_TRUE(r.Kopf.value("content-type").startsWith(f.typ))
                << f.pfad.left(80).constData() << ": " << r.Kopf.value("content-type").constData();
            EXPECT_EQ(r.Kopf.value("content-length").toLongLong(), r.Inhalt.size())
                << f.pfad.left(80).constData();
            // No stack trace, no file name of the server in any answer.
            EXPECT_FALSE(r.Inhalt.contains("tDbFehler") || r.Inhalt.contains(".cpp")) << f.pfad.constData();
            if (f.status == 405)
                EXPECT_EQ(r.Kopf.value("allow"), "GET, HEAD");
        }

        // The tournament and its classes as JSON.
        const tHttpAntwort klassen = Http(live.Port(), "GET", "/api/klassen");
        const QJsonObject j = QJsonDocument::fromJson(klassen.Inhalt).object();
        EXPECT_EQ(j.value(QStringLiteral("turnier")).toObject().value(QStringLiteral("name")).toString(),
                  QStringLiteral("Internationales Demo-Turnier"));
        EXPECT_GT(j.value(QStringLiteral("klassen")).toArray().size(), 10);
        const QJsonObject eine = QJsonDocument::fromJson(Http(live.Port(), "GET", api).Inhalt).object();
        EXPECT_GT(eine.value(QStringLiteral("kaempfe")).toArray().size(), 0);
        EXPECT_EQ(QJsonDocument::fromJson(Http(live.Port(), "GET", "/api/matte/2").Inhalt)
                      .object()
                      .value(QStringLiteral("bekannt"))
                      .toBool(),
                  true);

        // HEAD: the headers of GET without the body.
        const tHttpAntwort kopf = Http(live.Port(), "HEAD", "/api/klassen");
        EXPECT_EQ(kopf.Status, 200);
        EXPECT_TRUE(kopf.Inhalt.isEmpty());
        EXPECT_EQ(kopf.Kopf.value("content-length").toLongLong(), klassen.Inhalt.size());

        // The validator: unchanged content is 304 without a body.
        const QByteArray etag = klassen.Kopf.value("etag");
        ASSERT_FALSE(etag.isEmpty());
        const tHttpAntwort gleich = Http(live.Port(), "GET", "/api/klassen", {"If-None-Match: " + etag});
        EXPECT_EQ(gleich.Status, 304);
        EXPECT_TRUE(gleich.Inhalt.isEmpty());

        // Language by header, the parameter first.
        EXPECT_TRUE(
            Http(live.Port(), "GET", klasse, {"Accept-Language: en-GB,en;q=0.9"}).Inhalt.contains("Fights"));
        EXPECT_TRUE(
            Http(live.Port(), "GET", klasse + "?lang=de", {"Accept-Language: en"}).Inhalt.contains("Kämpfe"));
    }

    auto k = db.Klient();
    EXPECT_EQ(ClientsText(k->dm), vorherClients);
    if (GetParam() == tDbArt::SQLite) {
        k.reset();
        EXPECT_EQ(DateienHash(db.Ordner()), vorherDateien);
    }
}

// Names with markup, quotes, ampersands, emoji and right-to-left marks, imported and drawn into
// a class: every page shows them as text, JSON carries them unchanged, the SVG stays XML.
TEST_P(LiveHttp, HostileNamesShowLiterally) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(7));
    ASSERT_TRUE(db.Bereit());
    const QStringList namen = {QStringLiteral("<script>alert(1)</script>"),
                               QStringLiteral("O'Brien \"Q\" & Söhne"),
                               QStringLiteral("</td></tr><img src=x onerror=alert(2)>"),
                               QStringLiteral("Judo 🥋 柔道"),
                               QStringLiteral("\u202Eevil\u202C \u200F\u05E9\u05DC\u05D5\u05DD"),
                               QStringLiteral("100% %1 %2 %s &amp;")};
    const QString turnierName = QStringLiteral("Cup <b>&</b> \"Ü\" 🥋");
    int a = 0, g = 0;
    {
        auto k = db.Klient();
        std::tie(a, g) = ErsteKlasse(k->dm);
        QTemporaryDir ordner;
        const QString csv = ordner.filePath(QStringLiteral("tn.csv"));
        {
            QFile f(csv);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            QString text =
                QStringLiteral("Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad\n");
            for (QString n : namen)
                text += QStringLiteral("%1;%2;\"%3\";\"Vor\";\"JC <i>\";;;\n")
                            .arg(a)
                            .arg(g)
                            .arg(n.replace(u'"', QStringLiteral("\"\"")));
            f.write(text.toUtf8());
        }
        int anzahl = 0;
        ASSERT_TRUE(TeilnehmerImportieren(k->dm, csv, &anzahl).isEmpty());
        ASSERT_EQ(anzahl, namen.size());
        // The class's drawn participants take the names.
        const tRowSet tn =
            k->dm.DBQuery(QStringLiteral("select distinct RotPK from Fortfuehrung where AltersgruppePK = %1 "
                                         "and GewichtsklassePK = %2 and RotPK > 0 order by RotPK")
                              .arg(a)
                              .arg(g));
        ASSERT_GE(tn.RecordCount(), namen.size());
        for (int i = 0; i < namen.size(); ++i)
            k->dm.DBExecute(
                QStringLiteral("update Teilnehmer set Nachname = ?, Vorname = ? where TeilnehmerPK = %1")
                    .arg(tn.AsInteger(i, QStringLiteral("RotPK"))),
                {namen[i], QStringLiteral("&lt;")}, false);
        k->dm.DBExecute(QStringLiteral("update Turnier set Bezeichnung = ?"), {turnierName}, false);
    }

    tLiveProzess live;
    QString fehler;
    ASSERT_TRUE(live.Starten(db.UdlDatei(), fehler)) << fehler.toStdString();
    const QByteArray klasse = QStringLiteral("/klasse/%1/%2").arg(a).arg(g).toLatin1();
    const QString seite = QString::fromUtf8(Http(live.Port(), "GET", klasse).Inhalt);
    const QString uebersicht = QString::fromUtf8(Http(live.Port(), "GET", "/").Inhalt);
    EXPECT_FALSE(seite.contains(QStringLiteral("<script>alert")));
    EXPECT_FALSE(seite.contains(QStringLiteral("<img src=x")));
    EXPECT_FALSE(seite.contains(QStringLiteral("<i>")));
    for (const QString& n : namen)
        EXPECT_TRUE(seite.contains(HtmlText(QStringLiteral("&lt; ") + n))) << n.toStdString();
    EXPECT_TRUE(uebersicht.contains(HtmlText(turnierName)));
    EXPECT_FALSE(uebersicht.contains(QStringLiteral("<b>&</b>")));
    // The one script of the page is its own: the policy names its hash.
    EXPECT_EQ(seite.count(QStringLiteral("<script")), 1);

    // JSON gives the names back exactly.
    const QJsonObject j = QJsonDocument::fromJson(Http(live.Port(), "GET", "/api" + klasse).Inhalt).object();
    QStringList gelesen;
    for (const QJsonValue& v : j.value(QStringLiteral("kaempfe")).toArray())
        gelesen
            << v.toObject().value(QStringLiteral("rot")).toObject().value(QStringLiteral("name")).toString();
    for (const QString& n : namen)
        EXPECT_TRUE(gelesen.contains(QStringLiteral("&lt; ") + n)) << n.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(Http(live.Port(), "GET", "/api/klassen").Inhalt)
                  .object()
                  .value(QStringLiteral("turnier"))
                  .toObject()
                  .value(QStringLiteral("name"))
                  .toString(),
              turnierName);

    // The sheet is well-formed XML and holds the names as text.
    const QByteArray svg = Http(live.Port(), "GET", klasse + "/blatt.svg").Inhalt;
    QXmlStreamReader xml(svg);
    QString texte;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::Characters)
            texte += xml.text();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("<script>alert(1)</script>")))
        << "the sheet shows the name as text";
}

// Requests beyond the limits are refused, and a client that sends without end or stops
// reading does not hold up the next one.
// (The limits are the server's, the same for both databases.)
TEST(LiveGrenzen, BoundsOnRequestsAndClients) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(5));
    ASSERT_TRUE(db.Bereit());
    tLiveProzess live;
    QString fehler;
    ASSERT_TRUE(live.Starten(db.UdlDatei(), fehler)) << fehler.toStdString();

    // A header of 64 KB: the connection is dropped, nothing is answered.
    const tHttpAntwort gross = HttpRoh(
        live.Port(), "GET / HTTP/1.1\r\nHost: x\r\nX-Fill: " + QByteArray(64 * 1024, 'x') + "\r\n\r\n");
    EXPECT_NE(gross.Status, 200);

    // A client that opens connections and sends half a request, and one that asks for pages
    // and never reads them: others are still answered.
    std::vector<std::unique_ptr<QTcpSocket>> traege;
    for (int i = 0; i < 20; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QStringLiteral("127.0.0.1"), live.Port());
        ASSERT_TRUE(s->waitForConnected(kHaengerSchutzMs));
        s->write(i % 2 ? "GET / HTTP/1.1\r\nHost: x\r\n"
                       : QByteArray("GET /api/klassen HTTP/1.1\r\nHost: x\r\n\r\n").repeated(50));
        s->waitForBytesWritten(kHaengerSchutzMs);
        traege.push_back(std::move(s));
    }
    EXPECT_EQ(Http(live.Port(), "GET", "/api/klassen").Status, 200);
    EXPECT_EQ(live.Prozess().state(), QProcess::Running);
}

// Requests sent one after the other on one connection get their answers in that order, also
// when the first is a page never made (it waits for the worker) and the second is in memory.
TEST(LiveReihenfolge, PipelinedRequestsAreAnsweredInOrder) {
    tTestDatenbank db(tDbArt::SQLite, tDbInhalt::Demo(5));
    ASSERT_TRUE(db.Bereit());
    int a = 0, g = 0;
    {
        auto k = db.Klient();
        std::tie(a, g) = ErsteKlasse(k->dm);
    }
    tLiveProzess live;
    QString fehler;
    ASSERT_TRUE(live.Starten(db.UdlDatei(), fehler)) << fehler.toStdString();
    ASSERT_EQ(Http(live.Port(), "GET", "/api/klassen").Status, 200);

    const QByteArray klasse = QStringLiteral("/klasse/%1/%2").arg(a).arg(g).toLatin1();
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), live.Port());
    ASSERT_TRUE(s.waitForConnected(kHaengerSchutzMs));
    s.write("GET " + klasse + " HTTP/1.1\r\nHost: x\r\n\r\nGET /api/klassen HTTP/1.1\r\nHost: x\r\n"
            "Connection: close\r\n\r\n");
    QByteArray roh;
    ASSERT_TRUE(WartenBis([&] {
        s.waitForReadyRead(50);
        roh += s.readAll();
        return s.state() != QAbstractSocket::ConnectedState;
    }));
    roh += s.readAll();
    EXPECT_EQ(roh.count("HTTP/1.1 200 OK\r\n"), 2) << roh.left(400).constData();
    const qsizetype seite = roh.indexOf("Content-Type: text/html");
    const qsizetype json = roh.indexOf("Content-Type: application/json");
    ASSERT_GE(seite, 0);
    EXPECT_LT(seite, json) << "the class page first, as asked";
}

// A lost database gives the "no data just now" page; the server comes back with the database.
// SQLite: another program holds the file locked; PostgreSQL: the server stops and starts again.
TEST_P(LiveHttp, NoDataJustNowAndBackWithTheDatabase) {
    std::unique_ptr<tPgTestServer> server;
    std::unique_ptr<tTestDatenbank> db;
    QTemporaryDir ordner(TestOrdnerMuster());
    QString udl;
    if (GetParam() == tDbArt::SQLite) {
        db = std::make_unique<tTestDatenbank>(tDbArt::SQLite, tDbInhalt::Demo(5));
        ASSERT_TRUE(db->Bereit());
        udl = db->UdlDatei();
    } else {
        server = tPgTestServer::Eigener();
        ASSERT_TRUE(server->Verfuegbar()) << server->Fehler().toStdString();
        const QString name = server->NeueDatenbank(QStringLiteral("live"));
        ASSERT_FALSE(name.isEmpty());
        udl = ordner.filePath(QStringLiteral("db.udl"));
        ASSERT_EQ(ProgrammLaufen(QStringLiteral("turnova-admin"),
                                 {QStringLiteral("udl"), udl, QStringLiteral("postgresql"), server->Host(),
                                  QString::number(server->Port()), name, server->Benutzer()})
                      .code,
                  0);
        for (const QString& verb : {QStringLiteral("init"), QStringLiteral("demo")})
            ASSERT_EQ(ProgrammLaufen(QStringLiteral("turnova-admin"), {verb, udl}).code, 0);
    }
    tLiveProzess live;
    QString fehler;
    ASSERT_TRUE(live.Starten(udl, fehler)) << fehler.toStdString();
    ASSERT_EQ(Http(live.Port(), "GET", "/").Status, 200);

    int sperre = -1;
    if (GetParam() == tDbArt::SQLite) {
        // Another program holds the locks of the log index that every reader needs a mark in
        // (as a writer does while it recovers the log).
        sperre =
            ::open(QFile::encodeName(SqliteDatei(db->Ordner()) + QStringLiteral("-shm")).constData(), O_RDWR);
        ASSERT_GE(sperre, 0) << "no shared-memory index beside the database";
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 120;
        l.l_len = 8;
        // Taken between two of the server's reads (it holds a mark while it reads).
        ASSERT_TRUE(WartenBis([&] { return ::fcntl(sperre, F_SETLK, &l) == 0; })) << errno;
    } else {
        ASSERT_TRUE(server->Anhalten(fehler)) << fehler.toStdString();
    }
    // Pages not read yet need the database; the watch notices the loss for all others.
    tHttpAntwort keine;
    ASSERT_TRUE(WartenBis([&] {
        keine = Http(live.Port(), "GET", "/klasse/1/2");
        return keine.Status == 503;
    }));
    EXPECT_TRUE(keine.Inhalt.contains("Im Moment keine Daten"));
    EXPECT_EQ(keine.Kopf.value("retry-after"), "2");
    ASSERT_TRUE(WartenBis([&] { return Http(live.Port(), "GET", "/").Status == 503; }));

    if (GetParam() == tDbArt::SQLite)
        ::close(sperre);
    else
        ASSERT_TRUE(server->Fortsetzen(fehler)) << fehler.toStdString();
    ASSERT_TRUE(WartenBis([&] { return Http(live.Port(), "GET", "/klasse/1/2").Status == 200; }));
    EXPECT_EQ(Http(live.Port(), "GET", "/").Status, 200);
    EXPECT_EQ(live.Prozess().state(), QProcess::Running);
}

// A database the program does not read: a clear message and exit code 1.
TEST(LiveStart, ADatabaseOfAnotherVersionIsRefused) {
    for (const QString& version : {QStringLiteral("6.0.0.0"), QStringLiteral("7.0.0.0")}) {
        tTestDatenbank db(tDbArt::SQLite, version);
        ASSERT_TRUE(db.Bereit());
        const tLauf lauf = ProgrammLaufen(QStringLiteral("turnova-live"), {db.UdlDatei()});
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
        EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("Version ") + version))
            << lauf.ausgabe.toStdString();
    }
    for (const QStringList& falsch :
         {QStringList{},
          QStringList{QStringLiteral("a.udl"), QStringLiteral("--listen"), QStringLiteral("8080")},
          QStringList{QStringLiteral("a.udl"), QStringLiteral("--listen"), QStringLiteral("x:99999")}}) {
        const tLauf lauf = ProgrammLaufen(QStringLiteral("turnova-live"), falsch);
        EXPECT_EQ(lauf.code, 1) << lauf.ausgabe.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, LiveHttp, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
