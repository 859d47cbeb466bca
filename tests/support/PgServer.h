#pragma once
#include <QMutex>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/types.h>

// A throwaway PostgreSQL server for the tests of one process. It is started (initdb into a fresh
// folder under /tmp, then pg_ctl start on a free loopback port) the first time Instanz() is called
// and stopped with its folder removed when the process exits. A small watcher process stops it as
// well should the test process die without running its exit handlers.
class tPgTestServer {
public:
    static tPgTestServer& Instanz();
    // A server of the caller's own, for a test that stops it and starts it again; the shared
    // one is never stopped while the test program runs.
    static std::unique_ptr<tPgTestServer> Eigener();
    ~tPgTestServer();

    // false when the server could not be started; Fehler() then says why
    bool Verfuegbar() const { return fVerfuegbar; }
    const QString& Fehler() const { return fFehler; }

    QString Host() const { return QStringLiteral("127.0.0.1"); }
    int Port() const { return fPort; }
    QString Benutzer() const { return QStringLiteral("postgres"); }

    // Creates a fresh empty database named <prefix><counter>_<pid> and returns its name. The
    // prefix is folded to lower case. On failure the current test gets a failure and the result
    // is empty.
    // With a template, the new database is a copy of it (nobody may be connected to the template).
    QString NeueDatenbank(const QString& praefix = QStringLiteral("t"), const QString& vorlage = QString());
    // Drops the database, closing any sessions that are still connected to it.
    void DatenbankLoeschen(const QString& name);

    // The data-link text for a database of this server.
    QString VerbindungsText(const QString& datenbank) const;

    // Runs one statement on the maintenance database "postgres" (roles, databases).
    bool Verwalten(const QString& sql, QString& fehler);

    // Stops the server as an operator or a failing machine would (fast: open sessions are ended),
    // keeping its data; Fortsetzen starts it again on the same port.
    bool Anhalten(QString& fehler);
    bool Fortsetzen(QString& fehler);

    tPgTestServer(const tPgTestServer&) = delete;
    tPgTestServer& operator=(const tPgTestServer&) = delete;

private:
    tPgTestServer();

    bool Starten();
    void Stoppen();
    void WaechterStarten();
    // Runs a server program, as the postgres user when this process runs as root. Returns false
    // and fills fehler with the program's output when it fails.
    bool Ausfuehren(const QString& programm, const QStringList& argumente, int zeitMs, QString& fehler);
    bool PgCtlStart(QString& fehler);

    bool fVerfuegbar = false;
    QString fFehler;
    int fPort = 0;
    QString fBinDir;
    QString fRunuser; // empty when not running as root
    std::unique_ptr<QTemporaryDir> fOrdner;
    bool fGestartet = false;
    pid_t fWaechter = 0;
    int fZaehler = 0;
    QMutex fMutex;
};

// Fails the current test (and returns from it) when the PostgreSQL test server is not available,
// with the reason. Tests that need the server call this first; they never skip silently.
#define TURNOVA_PG_VERLANGEN()                                                                               \
    do {                                                                                                     \
        if (!tPgTestServer::Instanz().Verfuegbar())                                                          \
            GTEST_FAIL() << "PostgreSQL test server not available: "                                         \
                         << tPgTestServer::Instanz().Fehler().toStdString();                                 \
    } while (0)
