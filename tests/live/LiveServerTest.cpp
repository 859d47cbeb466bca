// The server without the network: what a request costs the database, what a change drops, and
// what the HTTP side does while its worker reads, waits or has lost the database.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
#include "db/DbFehler.h"
#include "db/Dm1.h"
#include "db/KlassenAbfrage.h"
#include "live/LiveDaten.h"
#include "live/LiveSeiten.h"
#include "live/LiveServer.h"
#include "live/LiveTestHilfen.h"
#include "support/Prozess.h"
#include "support/TestDatenbank.h"

namespace {

class LiveServer : public ::testing::TestWithParam<tDbArt> {};

const QString kUebersetzungen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

struct tGeholt {
    tLiveAntwort antwort;
    bool da = false;
    bool sofort = false; // answered from memory within the call
};

tLiveAnfrage Anfrage(const QString& pfad, const QByteArray& etag = QByteArray()) {
    tLiveAnfrage a;
    a.Methode = "GET";
    a.Pfad = pfad.toLatin1();
    a.WennNichtPasst = etag;
    return a;
}

// Asks without waiting; the answer lands in the returned object.
std::shared_ptr<tGeholt> Fragen(tLiveServer& s, const QString& pfad, const QByteArray& etag = QByteArray()) {
    auto g = std::make_shared<tGeholt>();
    s.Beantworten(Anfrage(pfad, etag), [g](const tLiveAntwort& a) {
        g->antwort = a;
        g->da = true;
    });
    g->sofort = g->da;
    return g;
}

// Asks and waits for the answer (a hang guard only).
tGeholt Get(tLiveServer& s, const QString& pfad, const QByteArray& etag = QByteArray()) {
    const auto g = Fragen(s, pfad, etag);
    EXPECT_TRUE(WartenBis([&] { return g->da; })) << "hang guard: " << pfad.toStdString();
    return *g;
}

// The worker looks at the database only when told.
tLiveTakt NurAufZuruf() {
    tLiveTakt t;
    t.PruefenMs = kHaengerSchutzMs;
    t.NeuBauenMs = 0;
    t.OhneHinweisMs = 2LL * kHaengerSchutzMs;
    return t;
}

// Looks at the database now and waits until what the look found has been taken over.
void Pruefen(tLiveServer& s) {
    const qint64 vorher = s.Pruefungen();
    s.Pruefen();
    ASSERT_TRUE(WartenBis([&] { return s.Pruefungen() > vorher; })) << "hang guard";
}

void Starten(tLiveServer& s) {
    s.Starten();
    ASSERT_TRUE(WartenBis([&] { return s.Pruefungen() > 0; })) << "hang guard";
}

// The first two shown classes: the first one's keys, and both pages' addresses.
void ZweiKlassen(Tdm1& dm, std::pair<int, int>& erste, QString& seite1, QString& seite2) {
    const tRowSet klassen = GewichtsklassenAbfrage(dm, 1);
    ASSERT_GE(klassen.RecordCount(), 2);
    const auto pfad = [&](int i) {
        return QStringLiteral("/klasse/%1/%2")
            .arg(klassen.AsInteger(i, QStringLiteral("APK")))
            .arg(klassen.AsInteger(i, QStringLiteral("GewichtsklassePK")));
    };
    erste = {klassen.AsInteger(0, QStringLiteral("APK")), klassen.AsInteger(0, QStringLiteral("GewichtsklassePK"))};
    seite1 = pfad(0);
    seite2 = pfad(1);
}

// A result at a mat, through the program's own fight workflow.
void Ergebnis(const QString& udl, std::pair<int, int> k, int nr) {
    const tLauf kampf = ProgrammLaufen(
        QStringLiteral("turnova-admin"),
        {QStringLiteral("fight"), udl, QStringLiteral("%1/%2").arg(k.first).arg(k.second), QString::number(nr),
         QStringLiteral("--"), QStringLiteral("hajime"), QStringLiteral("warte:75"), QStringLiteral("+wazaari:2"),
         QStringLiteral("mate"), QStringLiteral("ergebnis")});
    ASSERT_EQ(kampf.code, 0) << kampf.ausgabe.toStdString();
}

// The fight's state word in the class's JSON ("" when the fight is not listed).
QString Zustand(const tLiveAntwort& json, int nr) {
    for (const QJsonValue& k : QJsonDocument::fromJson(json.Inhalt).object().value(QStringLiteral("kaempfe")).toArray())
        if (k.toObject().value(QStringLiteral("nr")).toInt() == nr)
            return k.toObject().value(QStringLiteral("zustand")).toString();
    return QString();
}

// Holds back the next round the worker hands over until the test lets it go (or the test ends).
class tRundenSperre {
public:
    ~tRundenSperre() { Freigeben(); }
    // The next hand-over waits.
    void Anhalten() {
        std::lock_guard<std::mutex> lock(fMutex);
        fZustand = tZustand::Anhalten;
    }
    // Whether a hand-over is waiting now.
    bool Haelt() {
        std::lock_guard<std::mutex> lock(fMutex);
        return fZustand == tZustand::Haelt;
    }
    void Freigeben() {
        {
            std::lock_guard<std::mutex> lock(fMutex);
            fZustand = tZustand::Frei;
        }
        fWecker.notify_all();
    }
    // Called by the worker before each hand-over.
    void Liefern() {
        std::unique_lock<std::mutex> lock(fMutex);
        if (fZustand != tZustand::Anhalten)
            return;
        fZustand = tZustand::Haelt;
        fWecker.wait_for(lock, std::chrono::milliseconds(kHaengerSchutzMs),
                         [this] { return fZustand != tZustand::Haelt; });
    }

private:
    enum class tZustand { Frei, Anhalten, Haelt };
    std::mutex fMutex;
    std::condition_variable fWecker;
    tZustand fZustand = tZustand::Frei;
};

} // namespace

// An unchanged page is answered from memory at once (with or without its validator) and costs
// no statement; a result entered at a mat renews that class's pages and the overview, and
// leaves the other classes' pages and validators alone.
TEST_P(LiveServer, UnchangedPagesCostNothingAndAChangeDropsOnlyItsClass) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    std::pair<int, int> kl1;
    QString k1, k2;
    ASSERT_NO_FATAL_FAILURE(ZweiKlassen(schreiber->dm, kl1, k1, k2));

    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    tLiveServer server(db.UdlDatei(), deutsch, englisch, NurAufZuruf());
    int geaendert = 0;
    QObject::connect(&server, &tLiveServer::Geaendert, [&] { ++geaendert; });
    Starten(server);

    const tLiveAntwort seite1 = Get(server, k1).antwort;
    const tLiveAntwort seite2 = Get(server, k2).antwort;
    const tLiveAntwort uebersicht = Get(server, QStringLiteral("/")).antwort;
    const tLiveAntwort json1 = Get(server, QStringLiteral("/api") + k1).antwort;
    ASSERT_EQ(seite1.Status, 200);
    ASSERT_EQ(uebersicht.Status, 200);
    const QByteArray etag1 = seite1.KopfWert("ETag"), etag2 = seite2.KopfWert("ETag"),
                     etagU = uebersicht.KopfWert("ETag");
    EXPECT_TRUE(seite1.Inhalt.contains("data-etag=\"" + HtmlText(QString::fromLatin1(etag1)).toUtf8() + '"'))
        << "the page carries its own validator";

    const qint64 statements = server.Anweisungen();
    struct tFall {
        QString pfad;
        QByteArray etag;
        int status;
    };
    for (const tFall& f : {tFall{k1, etag1, 304}, tFall{QStringLiteral("/"), "W/" + etagU, 304},
                           tFall{QStringLiteral("/api") + k1, QByteArray(), 200}, tFall{k2, QByteArray(), 200}}) {
        const tGeholt g = Get(server, f.pfad, f.etag);
        EXPECT_TRUE(g.sofort) << f.pfad.toStdString();
        EXPECT_EQ(g.antwort.Status, f.status) << f.pfad.toStdString();
    }
    EXPECT_EQ(Get(server, k2).antwort.Inhalt, seite2.Inhalt);
    EXPECT_EQ(server.Anweisungen(), statements) << "answered from memory";
    EXPECT_EQ(Get(server, k1 + QStringLiteral("/blatt.svg")).antwort.Status, 200);
    const qint64 mitBlatt = server.Anweisungen();
    EXPECT_TRUE(Get(server, k1 + QStringLiteral("/blatt.svg")).sofort);
    EXPECT_EQ(server.Anweisungen(), mitBlatt) << "the sheet is drawn once";
    geaendert = 0;
    Pruefen(server);
    EXPECT_EQ(geaendert, 0);
    EXPECT_EQ(Get(server, k1, etag1).antwort.Status, 304);

    const int nr = BereiterKampf(schreiber->dm, kl1.first, kl1.second);
    ASSERT_GT(nr, 0);
    Ergebnis(db.UdlDatei(), kl1, nr);
    Pruefen(server);
    EXPECT_GT(geaendert, 0);
    const tGeholt neu1 = Get(server, k1, etag1);
    EXPECT_TRUE(neu1.sofort) << "made anew before it was asked for";
    EXPECT_EQ(neu1.antwort.Status, 200);
    EXPECT_NE(neu1.antwort.KopfWert("ETag"), etag1);
    EXPECT_TRUE(neu1.antwort.Inhalt.contains("1:15")) << "the fight time of the result";
    EXPECT_EQ(Get(server, k2, etag2).antwort.Status, 304) << "another class keeps its page";
    EXPECT_EQ(Get(server, QStringLiteral("/"), etagU).antwort.Status, 200);
    EXPECT_NE(Get(server, QStringLiteral("/api") + k1).antwort.Inhalt, json1.Inhalt);
    geaendert = 0;
    Pruefen(server);
    EXPECT_EQ(geaendert, 0);

    // A participant of the second class renamed: every answer is made anew, and those whose
    // content stayed the same keep their validators.
    const QByteArray etagJson1 = Get(server, QStringLiteral("/api") + k1).antwort.KopfWert("ETag");
    const QStringList teile2 = k2.split(u'/');
    const tRowSet tn = schreiber->dm.DBQuery(
        QStringLiteral("select RotPK from Fortfuehrung where AltersgruppePK = %1 and GewichtsklassePK = %2 and "
                       "RotPK > 0 order by KampfNR")
            .arg(teile2.value(2), teile2.value(3)));
    ASSERT_FALSE(tn.IsEmpty());
    schreiber->dm.DBExecute(QStringLiteral("update Teilnehmer set Nachname = 'Umbenannt' where TeilnehmerPK = %1")
                                .arg(tn.AsInteger(0, QStringLiteral("RotPK"))));
    Pruefen(server);
    EXPECT_EQ(Get(server, QStringLiteral("/api") + k1, etagJson1).antwort.Status, 304);
    EXPECT_TRUE(Get(server, k2, etag2).antwort.Inhalt.contains("Umbenannt"));
}

// While the worker holds back a round it has made, every page asked for before is answered at
// once with what it showed; only a page never made waits, for the worker alone. A result entered
// while the round is held back is not lost in the coalescing: the pages show it after.
TEST_P(LiveServer, PagesAreAnsweredWhileARoundIsHeldBackAndNoChangeIsLost) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    std::pair<int, int> kl1;
    QString k1, k2;
    ASSERT_NO_FATAL_FAILURE(ZweiKlassen(schreiber->dm, kl1, k1, k2));

    tRundenSperre sperre;
    tLiveHaken haken;
    haken.VorLieferung = [&sperre] { sperre.Liefern(); };
    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    tLiveTakt takt;
    takt.PruefenMs = 20;
    tLiveServer server(db.UdlDatei(), deutsch, englisch, takt, haken);
    Starten(server);
    const tLiveAntwort seite1 = Get(server, k1).antwort;
    const QByteArray etag1 = seite1.KopfWert("ETag");
    ASSERT_EQ(seite1.Status, 200);

    const int nr1 = BereiterKampf(schreiber->dm, kl1.first, kl1.second);
    ASSERT_GT(nr1, 0);
    sperre.Anhalten();
    Ergebnis(db.UdlDatei(), kl1, nr1);
    ASSERT_TRUE(WartenBis([&] { return sperre.Haelt(); })) << "hang guard";

    const tGeholt validiert = Get(server, k1, etag1);
    EXPECT_TRUE(validiert.sofort);
    EXPECT_EQ(validiert.antwort.Status, 304);
    const tGeholt ganz = Get(server, k1);
    EXPECT_TRUE(ganz.sofort);
    EXPECT_EQ(ganz.antwort.Inhalt, seite1.Inhalt) << "the last complete page until the new one is handed over";
    const auto neueSeite = Fragen(server, k2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(neueSeite->da) << "a page never made waits for the worker";

    const int nr2 = BereiterKampf(schreiber->dm, kl1.first, kl1.second);
    ASSERT_GT(nr2, 0);
    Ergebnis(db.UdlDatei(), kl1, nr2);
    sperre.Freigeben();
    ASSERT_TRUE(WartenBis([&] { return neueSeite->da; })) << "hang guard";
    EXPECT_EQ(neueSeite->antwort.Status, 200);
    const QString json = QStringLiteral("/api") + k1;
    EXPECT_TRUE(WartenBis([&] {
        const tLiveAntwort a = Get(server, json).antwort;
        return Zustand(a, nr1) == QLatin1String("ergebnis") && Zustand(a, nr2) == QLatin1String("ergebnis");
    })) << "hang guard: both results never showed";
    EXPECT_NE(Get(server, k1).antwort.KopfWert("ETag"), etag1);
}

// A database that cannot be read gives the "no data" page to every request, also to those for
// pages in memory; the worker connects again by itself and shows what changed meanwhile.
TEST_P(LiveServer, TheWorkerComesBackAfterALostDatabase) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    std::atomic<bool> verloren{false};
    tLiveHaken haken;
    haken.VorAnweisung = [&verloren](qint64, bool) {
        if (verloren.load())
            throw tDbFehler(QStringLiteral("Verbindung verloren"));
    };
    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    tLiveTakt takt;
    takt.PruefenMs = 20;
    tLiveServer server(db.UdlDatei(), deutsch, englisch, takt, haken);
    QStringList meldungen;
    QObject::connect(&server, &tLiveServer::Meldung, [&](const QString& m) { meldungen << m; });
    Starten(server);
    ASSERT_EQ(Get(server, QStringLiteral("/")).antwort.Status, 200);

    verloren = true;
    ASSERT_TRUE(WartenBis([&] { return !server.DatenDa(); })) << "hang guard";
    for (const QString& pfad : {QStringLiteral("/"), QStringLiteral("/matte/1")}) {
        const tGeholt g = Get(server, pfad);
        EXPECT_TRUE(g.sofort) << pfad.toStdString();
        EXPECT_EQ(g.antwort.Status, 503) << pfad.toStdString();
        EXPECT_TRUE(g.antwort.Inhalt.contains("Im Moment keine Daten"));
        EXPECT_EQ(g.antwort.KopfWert("Retry-After"), "2");
    }
    schreiber->dm.DBExecute(QStringLiteral("update Turnier set Ort = 'Halle 9'"));

    verloren = false;
    ASSERT_TRUE(WartenBis([&] { return server.DatenDa(); })) << "hang guard";
    const tGeholt wieder = Get(server, QStringLiteral("/"));
    EXPECT_EQ(wieder.antwort.Status, 200);
    EXPECT_TRUE(wieder.antwort.Inhalt.contains("Halle 9")) << "read anew after the loss";
    // Both told to the operator, in that order (a slow read may be told besides).
    const auto stelle = [&](const char* text) {
        for (qsizetype i = 0; i < meldungen.size(); ++i)
            if (meldungen[i].contains(QLatin1String(text)))
                return i;
        return qsizetype(-1);
    };
    const qsizetype weg = stelle("Verbindung verloren");
    const qsizetype zurueck = stelle("wieder zu lesen");
    EXPECT_GE(weg, 0) << meldungen.join(u'\n').toStdString();
    EXPECT_GT(zurueck, weg) << meldungen.join(u'\n').toStdString();
}

// Every text a page shows of a participant or an age group changes the fingerprint, also an
// edit that keeps its length.
TEST_P(LiveServer, EveryShownTextChangesTheFingerprint) {
    tTestDatenbank db(GetParam(), tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    tTestKlient leser(db.Ordner());
    leser.dm.VerbindenNurLesen(db.UdlDatei());
    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    tLiveDaten daten(leser.dm, leser.meldungen, deutsch);

    struct tFall {
        const char* tabelle;
        const char* schluessel;
        const char* spalte;
    };
    const tFall faelle[] = {
        {"Teilnehmer", "TeilnehmerPK", "Nachname"},
        {"Teilnehmer", "TeilnehmerPK", "Vorname"},
        {"Teilnehmer", "TeilnehmerPK", "REDAusgeschrieben"},
        {"Teilnehmer", "TeilnehmerPK", "REDKuerzel"},
        {"AktAltersgruppe", "AltersgruppePK", "Bezeichnung"},
    };
    for (const tFall& f : faelle) {
        const tRowSet zeile = schreiber->dm.DBQuery(
            QStringLiteral("select %1 as K, %2 as W from %3 where %2 is not null and %2 <> '' order by %1")
                .arg(QLatin1String(f.schluessel), QLatin1String(f.spalte), QLatin1String(f.tabelle)));
        ASSERT_FALSE(zeile.IsEmpty()) << f.spalte;
        // The same length, one letter else.
        QString wert = zeile.AsString(0, QStringLiteral("W"));
        wert[0] = wert[0] == u'X' ? u'Y' : u'X';
        const tLiveAbdruck vorher = daten.Abdruck();
        schreiber->dm.DBExecute(QStringLiteral("update %1 set %2 = ? where %3 = %4")
                                    .arg(QLatin1String(f.tabelle), QLatin1String(f.spalte),
                                         QLatin1String(f.schluessel), zeile.AsString(0, QStringLiteral("K"))),
                                {wert}, false);
        EXPECT_FALSE(daten.Abdruck() == vorher) << f.tabelle << '.' << f.spalte;
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, LiveServer, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });

// On PostgreSQL the server learns of a change by notice: one per committed transaction that
// wrote the tournament's tables, none for the alive counter or a rolled-back transaction, and
// the server reads the database again on it.
TEST(LiveBenachrichtigung, PostgreSqlWritersTellTheServerOfWhatShows) {
    tTestDatenbank db(tDbArt::PostgreSQL, tDbInhalt::Demo(4));
    ASSERT_TRUE(db.Bereit());
    auto schreiber = db.Klient();
    Tdm1& dm = schreiber->dm;
    // A listener of its own counts the notices the writers send.
    tTestKlient leser(db.Ordner());
    leser.dm.VerbindenNurLesen(db.UdlDatei());
    QSqlDriver* treiber = QSqlDatabase::database(leser.dm.VerbindungsName(), false).driver();
    ASSERT_TRUE(treiber->subscribeToNotification(Tdm1::AenderungsKanal()));
    int hinweise = 0;
    QObject::connect(treiber, &QSqlDriver::notification, [&] { ++hinweise; });

    const tUebersetzer deutsch(kUebersetzungen, QStringLiteral("DE"));
    const tUebersetzer englisch(kUebersetzungen, QStringLiteral("EN"));
    // Only a notice can make the server look: no comparison without one while the test runs.
    tLiveTakt takt;
    takt.PruefenMs = 50;
    takt.OhneHinweisMs = 2LL * kHaengerSchutzMs;
    tLiveServer server(db.UdlDatei(), deutsch, englisch, takt);
    Starten(server);
    ASSERT_EQ(Get(server, QStringLiteral("/")).antwort.Status, 200);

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
    ASSERT_TRUE(WartenBis([&] {
        return hinweise >= 1 && Get(server, QStringLiteral("/")).antwort.Inhalt.contains("Halle 2");
    }));
    EXPECT_EQ(hinweise, 1);
}
