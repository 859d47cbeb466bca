#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live/LiveDaten.h"

class QTimer;
class Tdm1;
class tConsoleUi;
class tInstallation;
class tLog;
class tMeldungen;
class tUebersetzer;

enum class tLiveArt { Keine, Uebersicht, Klasse, Blatt, Matte, ApiKlassen, ApiKlasse, ApiMatte };

// What an answer shows: the route, its numbers, the page language ("" for JSON and SVG).
struct tLiveZiel {
    tLiveArt Art = tLiveArt::Keine;
    int X = 0;
    int Y = 0;
    QString Sprache;

    // The cache's key of the answer.
    QString Schluessel() const;
    bool Html() const { return Art == tLiveArt::Uebersicht || Art == tLiveArt::Klasse || Art == tLiveArt::Matte; }
    // The class the answer shows, -1 when it shows every class (overview, boards).
    qint64 Klasse() const;
};

// A made answer as the cache keeps it. The ETag is taken from the content, so that an answer
// made anew with the same content keeps its validator and a changed one never does.
struct tLiveEintrag {
    tLiveZiel Ziel;
    int Status = 200;
    QByteArray Typ;
    QByteArray Inhalt;
    QByteArray Etag;
    QByteArray Cache;
    QString BlattVersion; // of a sheet: the version its page names it by
};

// What the worker hands over in one piece: the answers it made, and whether the database
// could be read. Answers with status 200 are kept; others answer who waits and are dropped.
struct tLiveLieferung {
    std::vector<tLiveEintrag> Eintraege;
    bool DatenDa = true;
};

// How often the worker looks at the database and how often it may make answers anew.
struct tLiveTakt {
    // Asking the database whether it changed (SQLite data_version, PostgreSQL's notices).
    int PruefenMs = 250;
    // The shortest time from one round of making answers anew to the next: changes within it
    // are taken together. An open page asks every second, so it shows a change within about
    // this time plus one second.
    int NeuBauenMs = 1000;
    // PostgreSQL: compared also without a notice (a writer of another version sends none).
    qint64 OhneHinweisMs = 30000;
};

// Points where tests hold or break the worker. Each runs on the worker's thread.
struct tLiveHaken {
    // After a round has made its answers, before it hands them over.
    std::function<void()> VorLieferung;
    // Before every statement of the worker's connection; a tDbFehler thrown stops it.
    std::function<void(qint64, bool)> VorAnweisung;
};

// The server's worker: runs on a thread of its own with its own read-only connection (Qt's
// SQL connections belong to the thread that opened them), watches the database, reads what
// changed and makes the answers anew, and hands each round over at once. Everything it knows
// about the database lives here; the HTTP side only keeps the last answers.
class tLiveArbeiter : public QObject {
    Q_OBJECT
public:
    tLiveArbeiter(QString udlDatei, tLiveTakt takt, tLiveHaken haken, const tUebersetzer& deutsch,
                  const tUebersetzer& englisch, QString startKennung);
    ~tLiveArbeiter() override;

    // Statements the worker's connection has sent (read from any thread).
    qint64 Anweisungen() const { return fAnweisungen.load(); }

public slots:
    // On the worker's thread: connects, reads the database once and starts watching it.
    void Starten();
    // Answers asked for that are not made yet: made and handed over.
    void Bestellen(const QList<tLiveZiel>& ziele);
    // Looks for a change now, without waiting for the interval; then Geprueft.
    void JetztPruefen();
    // Closes the connection on the worker's thread, before the thread ends.
    void Beenden();

signals:
    void Geliefert(const tLiveLieferung& lieferung);
    // A look at the database has ended (whether or not it found a change).
    void Geprueft();
    // What an operator should read: the database lost or back, a read that took long.
    void Meldung(const QString& text);

private:
    void Takt();
    bool Aenderung();
    void Runde();
    std::vector<tLiveZiel> Verwerfen(const tLiveAbdruck& neu);
    tLiveEintrag Bauen(const tLiveZiel& z);
    QString BlattVersion(qint64 klasse) const;
    const tLiveKlasse* Klasse(int a, int g);
    const std::vector<tLiveKlassenStand>& Klassen();
    const tLiveTurnier& Turnier();
    bool Verbinden();
    void Abonnieren();
    void Stoerung(const QString& grund);
    void Liefern(tLiveLieferung lieferung);
    // Reports a look at the database that took long; text has %1 for the seconds.
    void Gemessen(const QElapsedTimer& uhr, const QString& text);
    void Benachrichtigt();

    QString fUdlDatei;
    tLiveTakt fTakt;
    tLiveHaken fHaken;
    const tUebersetzer& fDeutsch;
    const tUebersetzer& fEnglisch;
    QString fStartKennung;

    // Made on the worker's thread in Starten.
    std::unique_ptr<tConsoleUi> fUi;
    std::unique_ptr<tLog> fLog;
    std::unique_ptr<tMeldungen> fMeldungen;
    std::unique_ptr<tInstallation> fInstallation;
    std::unique_ptr<Tdm1> fDm;
    std::unique_ptr<tLiveDaten> fDaten;
    QTimer* fTimer = nullptr;

    std::atomic<qint64> fAnweisungen{0};
    bool fGestoert = false;
    bool fGemeldetGestoert = false;
    bool fAenderung = true;
    bool fBenachrichtigt = false;
    qint64 fDatenVersion = -1;
    QElapsedTimer fSeitRunde;
    QElapsedTimer fSeitVergleich;
    QElapsedTimer fSeitLebenszeichen;
    QElapsedTimer fSeitVerbinden;

    std::optional<tLiveAbdruck> fAbdruck;
    QHash<qint64, qint64> fKlassenStand;
    qint64 fRestStand = 1;
    // The answers kept up to date: those made with status 200.
    QHash<QString, tLiveZiel> fGewuenscht;
    QHash<qint64, std::optional<tLiveKlasse>> fKlassen;
    std::optional<std::vector<tLiveKlassenStand>> fKlassenListe;
    std::optional<tLiveTurnier> fTurnier;
    std::optional<std::vector<int>> fMatten;
};
