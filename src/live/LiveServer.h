#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>
#include <memory>
#include <functional>

#include "live/LiveArbeiter.h"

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

// The hall's web server without the network: routes, language, validators and the last made
// form of every answer asked for. The database is read by a worker on a thread of its own
// (tLiveArbeiter), which watches it and hands over new forms of the answers a round at a
// time; this side answers from memory and never waits for the database. Only an answer that
// was never made waits for the worker, and only its own request does.
class tLiveServer : public QObject {
    Q_OBJECT
public:
    using tAntworten = std::function<void(const tLiveAntwort&)>;

    tLiveServer(QString udlDatei, const tUebersetzer& deutsch, const tUebersetzer& englisch,
                tLiveTakt takt = {}, tLiveHaken haken = {}, QObject* parent = nullptr);
    ~tLiveServer() override;

    // Starts the worker: it connects, reads the database and watches it.
    void Starten();

    // Calls antworten with the answer: at once from memory (also while its new form is being
    // made), or later on this thread for an answer not made yet.
    void Beantworten(const tLiveAnfrage& anfrage, tAntworten antworten);

    // Makes the worker look for a change now, regardless of its intervals (tests).
    void Pruefen();
    // Looks the worker has ended on request (the first one after Starten, and each Pruefen);
    // counted once what the look handed over has been taken over here.
    qint64 Pruefungen() const { return fPruefungen; }
    // Statements the worker has sent so far.
    qint64 Anweisungen() const;
    // False while the database cannot be read; requests then get the "no data" page.
    bool DatenDa() const { return !fGestoert; }

signals:
    // Some answer has new content.
    void Geaendert();
    // What the operator should read (the database lost or back, a slow read).
    void Meldung(const QString& text);

private:
    struct tWartend {
        tLiveAnfrage anfrage;
        tAntworten antworten;
    };
    void Uebernehmen(const tLiveLieferung& lieferung);
    tLiveAntwort Antwort(const tLiveAnfrage& a, const tLiveEintrag& e) const;
    tLiveAntwort Fehler(int status, const tLiveAnfrage& a) const;
    static tLiveAntwort Abschliessen(const tLiveAnfrage& a, tLiveAntwort antwort);

    const tUebersetzer& fDeutsch;
    const tUebersetzer& fEnglisch;
    bool fGestoert = false;
    qint64 fPruefungen = 0;
    QHash<QString, tLiveEintrag> fAntworten;
    // Requests for answers the worker is making, by the answer's key.
    QHash<QString, std::vector<tWartend>> fWartend;
    QThread fFaden;
    tLiveArbeiter* fArbeiter;
};
