/*
 * Runs a throwaway PostgreSQL server for tests. Starten finds the server programs, initialises a
 * cluster in a temporary folder with trust authentication, starts it on a free loopback port and
 * then checks it through the Qt QPSQL driver. Every server program runs through Ausfuehren, which
 * wraps it in runuser when the process is root and enforces a time limit. A detached shell watcher
 * stops the server and removes its folder should this process die. Once fVerfuegbar is set,
 * NeueDatenbank and DatenbankLoeschen create and drop uniquely named databases under fMutex, and
 * Anhalten and Fortsetzen stop and restart the same cluster.
 */
#include "support/PgServer.h"

#include "support/Prozess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The bin folder of the server programs: the one pg_config names, else the newest one of the
// Debian layout /usr/lib/postgresql/<version>/bin.
QString BinOrdnerFinden() {
    QProcess p;
    p.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    // pg_config is only taken at its word if its folder really contains an executable initdb;
    // otherwise the Debian layout is searched.
    if (p.waitForFinished(kHaengerSchutzMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
        const QString ordner = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (!ordner.isEmpty() && QFileInfo(ordner + QStringLiteral("/initdb")).isExecutable())
            return ordner;
    }
    QDir basis(QStringLiteral("/usr/lib/postgresql"));
    QStringList versionen = basis.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Versions are compared as numbers, not as text, so "16" comes before "9.6". Names that are
    // not numbers count as 0 and come last.
    std::sort(versionen.begin(), versionen.end(),
              [](const QString& a, const QString& b) { return a.toDouble() > b.toDouble(); });
    for (const QString& v : versionen) {
        const QString ordner = basis.filePath(v + QStringLiteral("/bin"));
        if (QFileInfo(ordner + QStringLiteral("/initdb")).isExecutable())
            return ordner;
    }
    // An empty result makes Starten fail with its message.
    return QString();
}

// Asks the kernel for a free port on the loopback address. Another process could take it before
// the server binds it; the start is retried on a new port in that case.
int FreierPort() {
    // Returns 0 when no socket can be made or bound; Starten treats 0 as failure.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads back the chosen one.
    adresse.sin_port = 0;
    int port = 0;
    socklen_t laenge = sizeof(adresse);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &laenge) == 0)
        port = ntohs(adresse.sin_port);
    ::close(fd);
    return port;
}

// Returns the last zeichen bytes of the file, or an empty string if it cannot be opened. Starten
// uses it to attach the end of the server log to an error.
QString DateiEnde(const QString& pfad, qint64 zeichen = 4000) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    if (f.size() > zeichen)
        f.seek(f.size() - zeichen);
    return QString::fromUtf8(f.readAll());
}

QString Bezeichner(const QString& name) {
    QString s = name;
    // Doubling each quote makes the name a quoted SQL identifier, e.g. a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

tPgTestServer& tPgTestServer::Instanz() {
    // Created and started on the first call and shared by all tests in the process; it is stopped
    // at program exit.
    static tPgTestServer server;
    return server;
}

std::unique_ptr<tPgTestServer> tPgTestServer::Eigener() {
    // A server of its own, for tests that stop and restart it without disturbing the shared one.
    return std::unique_ptr<tPgTestServer>(new tPgTestServer());
}

tPgTestServer::tPgTestServer() {
    fVerfuegbar = Starten();
    // Clears whatever a failed start left behind (watcher, half-started server, folder); fFehler
    // keeps the reason.
    if (!fVerfuegbar)
        Stoppen();
}

tPgTestServer::~tPgTestServer() {
    Stoppen();
}

// Returns true only when the program started, finished within zeitMs and exited normally with code
// 0; otherwise fehler holds the command line and the program's merged output.
bool tPgTestServer::Ausfuehren(const QString& programm, const QStringList& argumente, int zeitMs,
                               QString& fehler) {
    QProcess p;
    QStringList alle = argumente;
    QString aufruf = programm;
    if (!fRunuser.isEmpty()) {
        // As root, e.g. initdb -D x becomes runuser -u postgres -- initdb -D x.
        alle = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programm} +
               argumente;
        aufruf = fRunuser;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Fixes the locale so initdb and pg_ctl behave the same whatever the caller's environment is.
    umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(umgebung);
    if (fOrdner)
        p.setWorkingDirectory(fOrdner->path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With no input, a program that asks for something gets end of file instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(aufruf, alle);
    const QString zeile = aufruf + QLatin1Char(' ') + alle.join(QLatin1Char(' '));
    if (!p.waitForStarted(kHaengerSchutzMs)) {
        fehler = QStringLiteral("could not run %1: %2").arg(zeile, p.errorString());
        return false;
    }
    if (!p.waitForFinished(zeitMs)) {
        p.kill();
        // Waits without limit after the kill so the process is reaped and its output can be read.
        p.waitForFinished(-1);
        fehler = QStringLiteral("hang guard: %1 did not finish within %2 s:\n%3")
                     .arg(zeile)
                     .arg(zeitMs / 1000)
                     .arg(QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        fehler = QStringLiteral("%1 failed (exit code %2):\n%3")
                     .arg(zeile)
                     .arg(p.exitCode())
                     .arg(QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool tPgTestServer::Starten() {
    fBinDir = BinOrdnerFinden();
    if (fBinDir.isEmpty()) {
        fFehler = QStringLiteral("no PostgreSQL server programs found (neither pg_config --bindir nor "
                                 "/usr/lib/postgresql/*/bin has initdb)");
        return false;
    }

    // When the process is root, fRunuser is set here and from then on every program runs through
    // it.
    if (::geteuid() == 0) {
        // The server refuses to run as root; its programs run as the postgres user.
        if (::getpwnam("postgres") == nullptr) {
            fFehler = QStringLiteral("running as root, but there is no user postgres to run the server");
            return false;
        }
        fRunuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
        if (fRunuser.isEmpty())
            fRunuser = QStandardPaths::findExecutable(QStringLiteral("runuser"),
                                                      {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                       QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (fRunuser.isEmpty()) {
            fFehler = QStringLiteral("running as root, but runuser was not found");
            return false;
        }
    }

    // A short path under /tmp keeps the socket path within its length limit and is reachable for
    // the postgres user.
    fOrdner = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/turnova-pg-XXXXXX"));
    if (!fOrdner->isValid()) {
        fFehler = QStringLiteral("could not create a temporary folder: %1").arg(fOrdner->errorString());
        return false;
    }
    const QString ordner = fOrdner->path();
    const QString daten = ordner + QStringLiteral("/data");
    const QString log = ordner + QStringLiteral("/log");

    // As root the folder belongs to root, so it is handed to postgres, or initdb could not write
    // into it.
    if (!fRunuser.isEmpty()) {
        QProcess chown;
        chown.setProcessChannelMode(QProcess::MergedChannels);
        chown.start(QStringLiteral("chown"),
                    {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), ordner});
        if (!chown.waitForFinished(kHaengerSchutzMs) || chown.exitStatus() != QProcess::NormalExit ||
            chown.exitCode() != 0) {
            fFehler = QStringLiteral("chown -R postgres:postgres %1 failed: %2%3")
                          .arg(ordner, chown.errorString(), QString::fromLocal8Bit(chown.readAll()));
            return false;
        }
    }

    QString fehler;
    // Trust authentication lets VerbindungsText use an empty password. --no-sync skips flushing to
    // disk, which a throwaway cluster does not need.
    if (!Ausfuehren(fBinDir + QStringLiteral("/initdb"),
                    {QStringLiteral("-D"), daten, QStringLiteral("-A"), QStringLiteral("trust"),
                     QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
                     QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                    kHaengerSchutzMs, fehler)) {
        fFehler = fehler;
        return false;
    }

    // The port is free when asked for but could be taken before the server binds it; then the
    // start is tried again on another one.
    bool gestartet = false;
    // At most three tries, and only a log saying the address is already in use leads to another;
    // any other failure ends the loop at once with its log excerpt in fFehler.
    for (int versuch = 0; versuch < 3 && !gestartet; ++versuch) {
        fPort = FreierPort();
        if (fPort == 0) {
            fFehler = QStringLiteral("could not find a free port on 127.0.0.1");
            return false;
        }
        gestartet = PgCtlStart(fehler);
        if (!gestartet) {
            const QString logText = DateiEnde(log);
            fFehler = fehler + QStringLiteral("\nserver log %1:\n%2").arg(log, logText);
            if (!logText.contains(QStringLiteral("already in use")))
                break;
        }
    }
    // pg_ctl may have given up waiting on a server that still comes up; Stoppen() stops that too.
    fGestartet = true;
    // The watcher is started before the outcome is checked, so a server left running after a
    // failed start is still covered.
    WaechterStarten();
    if (!gestartet)
        return false;

    // The server runs; check that this process can reach it through the Qt driver as well.
    if (!Verwalten(QStringLiteral("SELECT 1"), fehler)) {
        fFehler = QStringLiteral("the server runs on port %1, but a QPSQL connection failed: %2")
                      .arg(fPort)
                      .arg(fehler);
        return false;
    }
    fFehler.clear();
    return true;
}

bool tPgTestServer::PgCtlStart(QString& fehler) {
    const QString ordner = fOrdner->path();
    // -k puts the Unix socket into the temporary folder. The settings after it trade durability
    // for speed. The port is the fPort set before the call, so Fortsetzen restarts on the same
    // port.
    const QString optionen = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                            "-c synchronous_commit=off -c full_page_writes=off "
                                            "-c max_connections=100")
                                 .arg(fPort)
                                 .arg(ordner);
    // pg_ctl waits kHaengerSchutzMs / 1000 seconds for the server itself, and the outer limit is
    // one minute longer, so pg_ctl normally gives up and reports first.
    return Ausfuehren(fBinDir + QStringLiteral("/pg_ctl"),
                      {QStringLiteral("-D"), ordner + QStringLiteral("/data"), QStringLiteral("-w"),
                       QStringLiteral("-t"), QString::number(kHaengerSchutzMs / 1000), QStringLiteral("-l"),
                       ordner + QStringLiteral("/log"), QStringLiteral("-o"), optionen,
                       QStringLiteral("start")},
                      kHaengerSchutzMs + 60000, fehler);
}

// A fast stop that keeps the data folder, so Fortsetzen can start the same cluster again; a server
// that never became available is refused.
bool tPgTestServer::Anhalten(QString& fehler) {
    if (!fVerfuegbar || !fOrdner) {
        fehler = QStringLiteral("the server is not running");
        return false;
    }
    return Ausfuehren(fBinDir + QStringLiteral("/pg_ctl"),
                      {QStringLiteral("-D"), fOrdner->path() + QStringLiteral("/data"), QStringLiteral("-w"),
                       QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")},
                      kHaengerSchutzMs, fehler);
}

// Restarts the cluster stopped by Anhalten, on the same port and data, without running initdb
// again.
bool tPgTestServer::Fortsetzen(QString& fehler) {
    if (!fVerfuegbar || !fOrdner) {
        fehler = QStringLiteral("the server was never started");
        return false;
    }
    return PgCtlStart(fehler);
}

// Should the test process die without its exit handlers (a crash, a kill on timeout), the server
// would run on. A detached shell waits for this process to go away and then stops the server and
// removes its folder. On a normal exit it is ended before the server is stopped.
void tPgTestServer::WaechterStarten() {
    // $1 is this process's pid, $2 the folder, $3 pg_ctl and $4 runuser, which is empty when not
    // root. kill -0 only probes whether the pid still exists, once per second.
    const QString skript = QStringLiteral(
        "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done\n"
        "if [ -n \"$4\" ]; then \"$4\" -u postgres -- \"$3\" -D \"$2/data\" -m immediate stop\n"
        "else \"$3\" -D \"$2/data\" -m immediate stop; fi\n"
        "rm -rf \"$2\"\n");
    QProcess p;
    p.setProgram(QStringLiteral("/bin/sh"));
    // This string becomes $0 of the script, so the real arguments start at $1.
    p.setArguments({QStringLiteral("-c"), skript, QStringLiteral("turnova-pg-waechter"),
                    QString::number(::getpid()), fOrdner->path(), fBinDir + QStringLiteral("/pg_ctl"),
                    fRunuser});
    p.setWorkingDirectory(QStringLiteral("/"));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // If the detached start fails, fWaechter stays 0 and the server runs without a guard.
    if (p.startDetached(&pid))
        fWaechter = static_cast<pid_t>(pid);
}

// Works on any partial state and can be called more than once. It runs from the constructor after
// a failed start and from the destructor.
void tPgTestServer::Stoppen() {
    if (fWaechter > 0) {
        ::kill(fWaechter, SIGTERM);
        fWaechter = 0;
    }
    if (fGestartet && fOrdner) {
        QString fehler;
        Ausfuehren(fBinDir + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), fOrdner->path() + QStringLiteral("/data"), QStringLiteral("-m"),
                    QStringLiteral("immediate"), QStringLiteral("stop")},
                   kHaengerSchutzMs, fehler);
        fGestartet = false;
    }
    // Destroying the QTemporaryDir removes the data directory and log with it.
    fOrdner.reset();
    fVerfuegbar = false;
}

// Runs one statement on the postgres maintenance database through a new QPSQL connection. The
// connection name is unique per process and call, so concurrent or repeated calls never share a
// connection.
bool tPgTestServer::Verwalten(const QString& sql, QString& fehler) {
    static int verbindungen = 0;
    const QString verbindung =
        QStringLiteral("turnova_pgtestserver_%1_%2").arg(::getpid()).arg(++verbindungen);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), verbindung);
        db.setHostName(Host());
        db.setPort(fPort);
        db.setUserName(Benutzer());
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.isValid()) {
            fehler = QStringLiteral("the Qt driver QPSQL is not available (drivers: %1)")
                         .arg(QSqlDatabase::drivers().join(QStringLiteral(", ")));
        } else if (!db.open()) {
            fehler = db.lastError().text();
        } else {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                fehler = QStringLiteral("%1: %2").arg(sql, q.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(verbindung);
    return ok;
}

// Returns the new database's name, or an empty string after recording a test failure when the
// server is unavailable or creation fails.
QString tPgTestServer::NeueDatenbank(const QString& praefix, const QString& vorlage) {
    QMutexLocker sperre(&fMutex);
    if (!fVerfuegbar) {
        ADD_FAILURE() << "PostgreSQL test server not available: " << fFehler.toStdString();
        return QString();
    }
    QString p;
    // Only lowercase letters, digits and underscores are kept, e.g. "Mein-Test 2" becomes
    // "meintest2". An empty or digit-led result gets a "t" in front, so "3abc" becomes "t3abc".
    for (const QChar c : praefix.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit() || c == QLatin1Char('_'))
            p += c;
    if (p.isEmpty() || p.front().isDigit())
        p.prepend(QLatin1Char('t'));
    p.truncate(40); // names are limited to 63 bytes
    // The counter and the pid make the name unique across calls and processes, e.g. prefix
    // "meintest2", counter 5 and pid 1234 give "meintest25_1234".
    const QString name = QStringLiteral("%1%2_%3").arg(p).arg(++fZaehler).arg(::getpid());
    QString fehler;
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(Bezeichner(name));
    // With a template, the new database starts as a copy of it.
    if (!vorlage.isEmpty())
        sql += QStringLiteral(" TEMPLATE %1").arg(Bezeichner(vorlage));
    if (!Verwalten(sql, fehler)) {
        ADD_FAILURE() << "could not create test database " << name.toStdString() << ": "
                      << fehler.toStdString();
        return QString();
    }
    return name;
}

// An empty name is ignored, so the result of a failed NeueDatenbank can be passed in as it is.
void tPgTestServer::DatenbankLoeschen(const QString& name) {
    QMutexLocker sperre(&fMutex);
    if (!fVerfuegbar || name.isEmpty())
        return;
    QString fehler;
    // FORCE ends any sessions still connected to the database before dropping it; IF EXISTS makes
    // dropping twice harmless.
    if (!Verwalten(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Bezeichner(name)), fehler))
        ADD_FAILURE() << "could not drop test database " << name.toStdString() << ": "
                      << fehler.toStdString();
}

// Builds the connection string for a database on this server; the password is empty because the
// cluster uses trust authentication.
QString tPgTestServer::VerbindungsText(const QString& datenbank) const {
    return QStringLiteral(
               "Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=")
        .arg(Host())
        .arg(fPort)
        .arg(datenbank, Benutzer());
}
