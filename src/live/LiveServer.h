#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "live/LiveDaten.h"

class Tdm1;
class tMeldungen;
class tUebersetzer;

// One request as the server sees it: the raw path (still percent-encoded) and query, and the
// two headers that matter.
struct tLiveAnfrage {
    QByteArray Methode;
    QByteArray Pfad;
    QByteArray Abfrage;
    QByteArray Sprachen;       // Accept-Language
    QByteArray WennNichtPasst; // If-None-Match
};

struct tLiveAntwort {
    int Status = 200;
    QList<QPair<QByteArray, QByteArray>> Kopf;
    QByteArray Inhalt;
    // HEAD and 304: the headers alone (Content-Length still tells the body's size for HEAD).
    bool OhneInhalt = false;
    QByteArray KopfWert(const QByteArray& name) const;
};

// Limits of what a request may be.
inline constexpr int kLiveMaxPfad = 512;
// Mats are numbered 1 to 20 at the mats; a little room above.
inline constexpr int kLiveMaxMatte = 99;

// The hall's web server without the network: routes, language, validators and the caches of
// rendered pages, SVG and JSON, dropped class by class when the database changes. Requests
// answered from the cache cost the database nothing; the database is watched on a timer
// (SQLite's data_version) or by notices (PostgreSQL LISTEN), and only a change there reads it.
class tLiveServer : public QObject {
    Q_OBJECT
public:
    // dm must be connected read-only (Tdm1::VerbindenNurLesen) to udlDatei, which is used to
    // connect again after a lost connection.
    tLiveServer(Tdm1& dm, QString udlDatei, tMeldungen& meldungen, tUebersetzer& deutsch,
                const tUebersetzer& englisch, QObject* parent = nullptr);
    ~tLiveServer() override;

    tLiveAntwort Beantworten(const tLiveAnfrage& anfrage);

    // Starts watching the database (timer and notices). On PostgreSQL the database is compared
    // also without a notice every ohneHinweisMs (a writer of another version sends none).
    void Beobachten(int intervallMs = 500, qint64 ohneHinweisMs = 30000);
    // Looks for changes now; true when something a page shows has changed. Public for tests.
    bool Pruefen();
    // Makes anew at once what the last change made stale (the event loop does it step by step).
    void NacharbeitAbschliessen();
    // False while the database cannot be read; requests then get the "no data" page.
    bool DatenDa() const { return !fGestoert; }

signals:
    void Geaendert();

private slots:
    // A change notice from PostgreSQL: the next tick reads the database.
    void Benachrichtigt();

private:
    enum class tArt { Keine, Uebersicht, Klasse, Blatt, Matte, ApiKlassen, ApiKlasse, ApiMatte };
    // What an answer shows: the route, its numbers, the page language ("" for JSON and SVG).
    struct tZiel {
        tArt art = tArt::Keine;
        int x = 0;
        int y = 0;
        QString sprache;
    };
    struct tEintrag {
        tZiel ziel;
        bool veraltet = false; // shown until its new form is made
        QString blattVersion;  // of a sheet: the version the pages name it by
        int status = 200;
        QByteArray typ;
        QByteArray inhalt;
        QByteArray etag;
        QByteArray cache;
        qint64 klasse = -1; // the class it shows, -1 when it shows every class
    };

    tLiveAntwort Antwort(const tLiveAnfrage& a);
    tEintrag Bauen(const tZiel& ziel);
    QString BlattVersion(qint64 klasse) const;
    // One step of making anew what a change made stale: a class, then each answer.
    void Nacharbeiten();
    const tLiveKlasse* Klasse(int a, int g);
    const std::vector<tLiveKlassenStand>& Klassen();
    const tLiveTurnier& Turnier();
    QString Etag(qint64 klasse, const QString& sprache) const;
    void Verwerfen(const tLiveAbdruck& neu);
    void Stoerung();
    void Takt();
    bool Verbinden();
    void Abonnieren();

    Tdm1& fDm;
    QString fUdlDatei;
    tLiveDaten fDaten;
    const tUebersetzer& fDeutsch;
    const tUebersetzer& fEnglisch;
    QString fStartKennung; // differs from run to run, so that validators never collide
    qint64 fStand = 1;     // raised by every change
    QHash<qint64, qint64> fKlassenStand;
    qint64 fRestStand = 1;
    std::optional<tLiveAbdruck> fAbdruck;
    qint64 fDatenVersion = -1;
    bool fGestoert = false;
    bool fBenachrichtigt = false;
    qint64 fOhneHinweisMs = 30000;
    QTimer fTakt;
    QElapsedTimer fSeitPruefung;
    QElapsedTimer fSeitLebenszeichen;

    QHash<QString, tEintrag> fAntworten;
    QList<qint64> fNachladen;
    QStringList fNachbauen;
    QTimer fNacharbeit;
    QHash<qint64, std::optional<tLiveKlasse>> fKlassen;
    std::optional<std::vector<tLiveKlassenStand>> fKlassenListe;
    std::optional<tLiveTurnier> fTurnier;
    std::optional<std::vector<int>> fMatten;
};
