#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "db/DbFehler.h"
#include "db/Dialekt.h"
#include "db/RowSet.h"

class QSqlDatabase;
class QSqlQuery;
class tInstallation;
class tMeldungen;
class tLog;
struct tDatenLink;

// The database module: one connection to the shared tournament database, the statement
// helpers, the schema upgrade and the alive timer. Several may exist in one process.
class Tdm1 : public QObject {
    Q_OBJECT
public:
    Tdm1(tInstallation& installation, tMeldungen& meldungen, tLog& log, QObject* parent = nullptr);
    ~Tdm1() override;

    // Reads the switches log, loglevel and logfile and shows the notice when logging is on.
    void InitializeLogging(const QStringList& argumente, const QString& standardLogDatei);

    // Connects through the installation's db.udl and brings the schema up to date (only a
    // program start does that; a tool that only reads passes false and asks SchemaUpgradeNoetig).
    // Shows 9998 or 9997 and returns false when that fails.
    bool ConnectToDatabase(bool schemaAktualisieren = true);
    // Connects straight from a data-link file (turnova-admin, tests); no schema upgrade.
    // Throws tDbFehler when the connection cannot be made.
    // A SQLite file is created only when dateiAnlegen is set.
    void VerbindenMitDatenLink(const QString& udlDatei, bool dateiAnlegen = false);
    // A connection that can only read (the hall's web server): SQLite opened read-only and
    // query_only, a PostgreSQL session whose transactions are read-only. No schema upgrade,
    // no pragma that writes. A locked SQLite file waits at most wartenMs for its reader.
    void VerbindenNurLesen(const QString& udlDatei, int wartenMs = 1000);
    void Trennen();
    bool Verbunden() const;

    tRowSet DBQuery(const QString& statement);
    // Runs one statement, or a "Begin Transaction; ...; Commit Transaction" text as one real
    // transaction (rolled back when a statement fails).
    void DBExecute(const QString& statement, bool log = true);
    // The same with values bound to the '?' placeholders, in order over the whole text: texts
    // from outside (names, client codes, imported data) never become part of the statement.
    // The log shows the statement with the values written in as literals.
    tRowSet DBQuery(const QString& statement, const QVariantList& werte);
    void DBExecute(const QString& statement, const QVariantList& werte, bool log = true);

    // Runs fn inside one transaction (committed when fn returns, rolled back when it throws).
    // Transaction texts given to DBExecute inside it join the outer transaction.
    void Transaktion(const std::function<void()>& fn);
    // Like Transaktion, but begun as a coordination write: the named tables are locked against
    // other clients' writers, so that a select-then-insert inside fn cannot race. Inside an
    // outer transaction fn joins it, and the tables are locked there until its end.
    void KoordinierteTransaktion(const QStringList& tabellen, const std::function<void()>& fn);

    // Runs the upgrade from the stored ClientVersionErforderlich; errors are logged and
    // swallowed.
    void SchemaUpgrade();
    void SchemaAktualisieren();
    // Whether SchemaUpgrade would change the database.
    bool SchemaUpgradeNoetig();

    const tDialekt& Dialekt() const { return *fDialekt; }
    QString VerbindungsName() const { return fVerbindungsName; }
    // Number of statements sent so far (queries and executed statements).
    qint64 StatementZaehler() const { return fStatementZaehler; }
    // Statements sent that may have changed stored rows: everything but selects and the opening
    // and commit of a transaction (a rollback counts: it takes writes back).
    qint64 SchreibZaehler() const { return fSchreibZaehler; }
    // True while a transaction of Transaktion or KoordinierteTransaktion is open.
    bool InTransaktion() const { return fAeussereTransaktion; }
    // The channel of the change notices (PostgreSQL NOTIFY).
    static QString AenderungsKanal() { return QStringLiteral("turnova_aenderung"); }
    // Called before each statement is sent, with its number (StatementZaehler after it) and
    // whether it runs inside a transaction; an exception thrown here stops the statement as a
    // database error would. For fault tests of the tools; empty by default.
    void SetVorStatementHook(std::function<void(qint64, bool)> hook) { fVorStatement = std::move(hook); }

    // Alive timer: every 1000 ms while enabled it calls the alive hook; when the hook reports
    // failure the timer stays off and error 9600 ends the program.
    QTimer tmrAlive;
    void SetAliveHook(std::function<bool()> hook) { fAliveHook = std::move(hook); }
    // Called when the alive hook failed, before termination is requested (sets no-cleanup).
    void SetVerbindungVerlorenHandler(std::function<void()> handler) {
        fVerlorenHandler = std::move(handler);
    }
    void tmrAliveTimer();

private:
    void Oeffnen(const tDatenLink& link, bool dateiAnlegen, int nurLesenWartenMs = -1);
    // On PostgreSQL a write to the tournament's tables (not the coordination tables) tells the
    // listeners on the channel AenderungsKanal, once per transaction, at its commit.
    void AenderungMelden(const QString& statement);
    // Throws tDbFehler when the database cannot be written now.
    void SchreibenPruefen();
    void Ausfuehren(const QString& statement);
    // Runs one statement with the next values of werte for its placeholders.
    void Ausfuehren(const QString& statement, const QVariantList& werte, qsizetype* naechster);
    void LogEintrag(const QString& titel, const QString& text);
    // The prepared form of a statement with placeholders (kept or new), its values bound from
    // werte at naechster; and its execution, which forgets a kept form that failed.
    struct tVorbereitet {
        QString schluessel; // the text as sent; empty when it is not kept
        std::shared_ptr<QSqlQuery> query;
        std::shared_ptr<const tSpalten> spalten; // a read's columns, once known
    };
    tVorbereitet Binden(QSqlDatabase& db, const QString& statement, int platzhalter,
                        const QVariantList& werte, qsizetype* naechster);
    void GebundenAusfuehren(const tVorbereitet& v, const QString& statement);
    // Throws the failure of a statement sent; a kept prepared form goes with it.
    [[noreturn]] void Verwerfen(const tVorbereitet& v, const QString& statement);
    void VerworfeneFreigeben();
    void TransaktionMit(const QStringList& tabellen, const std::function<void()>& fn);

    tInstallation& fInstallation;
    tMeldungen& fMeldungen;
    tLog& fLog;
    QString fVerbindungsName;
    std::unique_ptr<tDialekt> fDialekt;
    qint64 fStatementZaehler = 0;
    // Reads and row changes with placeholders, prepared once per connection and sent again with
    // new values: the text is parsed (on PostgreSQL: prepared on the server) only the first time.
    QHash<QString, tVorbereitet> fVorbereitet;
    // Prepared forms that failed, released once no transaction is open.
    std::vector<std::shared_ptr<QSqlQuery>> fVerworfen;
    qint64 fSchreibZaehler = 0;
    bool fAeussereTransaktion = false;
    bool fOffeneTransaktion = false; // BEGIN sent, COMMIT or ROLLBACK not yet
    bool fAenderungGemeldet = false; // in the open transaction
    std::function<bool()> fAliveHook;
    std::function<void(qint64, bool)> fVorStatement;
    std::function<void()> fVerlorenHandler;
};
