#include "db/Dm1.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/SqlText.h"
#include "platform/DatenLink.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace {

QAtomicInt gVerbindungsZaehler;

enum class tSteuerung { Keine, Beginn, Ende, Abbruch };

// Transaction control as the program writes it ("Begin Transaction", "Commit Transaction").
tSteuerung Steuerung(const QString& statement) {
    // Every control statement is short; the long ones need no closer look.
    if (statement.size() > 40)
        return tSteuerung::Keine;
    static const QRegularExpression leer(QStringLiteral("\\s+"));
    const QString s = statement.simplified().toLower().replace(leer, QStringLiteral(" "));
    if (s == QLatin1String("begin transaction") || s == QLatin1String("begin tran") ||
        s == QLatin1String("begin"))
        return tSteuerung::Beginn;
    if (s == QLatin1String("commit transaction") || s == QLatin1String("commit tran") ||
        s == QLatin1String("commit"))
        return tSteuerung::Ende;
    if (s == QLatin1String("rollback transaction") || s == QLatin1String("rollback tran") ||
        s == QLatin1String("rollback"))
        return tSteuerung::Abbruch;
    return tSteuerung::Keine;
}

// A statement whose prepared form can be kept and sent again with other values: reads and row
// changes (their texts carry no values), not schema changes.
bool Wiederverwendbar(const QString& statement) {
    const QString anfang = statement.trimmed().left(7).toLower();
    if (anfang.startsWith(QLatin1String("select "))) {
        // A read of all columns would keep the columns it had when first prepared.
        static const QRegularExpression alle(QStringLiteral("\\bselect\\s+(distinct\\s+)?(\\w+\\.)?\\*"),
                                             QRegularExpression::CaseInsensitiveOption);
        return !alle.match(statement).hasMatch();
    }
    return anfang.startsWith(QLatin1String("update ")) || anfang.startsWith(QLatin1String("insert ")) ||
           anfang.startsWith(QLatin1String("delete "));
}

// Releasing a prepared statement sends its DEALLOCATE to a PostgreSQL server. Where the server
// is gone, the driver can only warn that it could not; the server forgets the statement with the
// session anyway. Those warnings would tell an operator nothing and are held back while kept
// statements are released; every other message passes.
QtMessageHandler gVorherigeAusgabe = nullptr;

void OhneFreigabewarnungAusgabe(QtMsgType typ, const QMessageLogContext& kontext, const QString& text) {
    if (typ == QtWarningMsg && text.startsWith(QLatin1String("Unable to free statement")))
        return;
    if (gVorherigeAusgabe)
        gVorherigeAusgabe(typ, kontext, text);
}

template <typename Fn> void OhneFreigabewarnung(Fn fn) {
    gVorherigeAusgabe = qInstallMessageHandler(OhneFreigabewarnungAusgabe);
    fn();
    qInstallMessageHandler(gVorherigeAusgabe);
}

// The statements that open or commit a transaction: they change no row by themselves.
bool OeffnetOderSchliesst(const QString& statement) {
    return statement == QLatin1String("BEGIN") || statement == QLatin1String("BEGIN IMMEDIATE") ||
           statement == QLatin1String("COMMIT");
}

// The statement as the log shows it: every placeholder replaced by its value as a literal.
QString MitWerten(const QString& statement, const QVariantList& werte) {
    if (werte.isEmpty())
        return statement;
    QString text;
    qsizetype naechster = 0;
    bool inLiteral = false;
    for (const QChar c : statement) {
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        if (c != QLatin1Char('?') || inLiteral || naechster >= werte.size()) {
            text += c;
            continue;
        }
        const QVariant& wert = werte.at(naechster++);
        if (wert.isNull())
            text += QStringLiteral("NULL");
        else if (wert.typeId() == QMetaType::QString)
            text += SqlText(wert.toString());
        else
            text += wert.toString();
    }
    return text;
}

} // namespace

Tdm1::Tdm1(tInstallation& installation, tMeldungen& meldungen, tLog& log, QObject* parent)
    : QObject(parent), fInstallation(installation), fMeldungen(meldungen), fLog(log),
      fVerbindungsName(QStringLiteral("Tdm1-%1").arg(gVerbindungsZaehler.fetchAndAddRelaxed(1) + 1)) {
    tmrAlive.setInterval(1000);
    tmrAlive.setSingleShot(false);
    connect(&tmrAlive, &QTimer::timeout, this, &Tdm1::tmrAliveTimer);
}

Tdm1::~Tdm1() {
    tmrAlive.stop();
    Trennen();
}

void Tdm1::InitializeLogging(const QStringList& argumente, const QString& standardLogDatei) {
    const QString hinweis = fLog.Einrichten(argumente, standardLogDatei);
    if (!hinweis.isEmpty())
        fMeldungen.Ui().EinfacheMeldung(hinweis);
}

void Tdm1::LogEintrag(const QString& titel, const QString& text) {
    fLog.Add(tLogLevel::Information, titel, text);
}

bool Tdm1::Verbunden() const {
    return QSqlDatabase::contains(fVerbindungsName) &&
           QSqlDatabase::database(fVerbindungsName, false).isOpen();
}

void Tdm1::Trennen() {
    // Prepared statements belong to the connection and go before it.
    OhneFreigabewarnung([this] {
        fVorbereitet.clear();
        fVerworfen.clear();
    });
    if (QSqlDatabase::contains(fVerbindungsName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(fVerbindungsName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(fVerbindungsName);
    }
}

void Tdm1::Oeffnen(const tDatenLink& link, bool dateiAnlegen, int nurLesenWartenMs) {
    const bool nurLesen = nurLesenWartenMs >= 0;
    Trennen();
    std::unique_ptr<tDialekt> dialekt = tDialekt::FuerProvider(link.Provider);
    if (!dialekt)
        throw tDbFehler(
            QStringLiteral("Unbekannter Datenbank-Provider \"%1\" in %2 (möglich sind SQLite und PostgreSQL)")
                .arg(link.Provider, link.UdlDatei));
    if (!QSqlDatabase::isDriverAvailable(dialekt->QtTreiber()))
        throw tDbFehler(
            QStringLiteral("Der Datenbanktreiber %1 ist nicht installiert").arg(dialekt->QtTreiber()));

    QSqlDatabase db = QSqlDatabase::addDatabase(dialekt->QtTreiber(), fVerbindungsName);
    if (dialekt->Name() == QLatin1String("SQLite")) {
        QString datei = link.Wert(QStringLiteral("data source"));
        if (datei.isEmpty())
            throw tDbFehler(QStringLiteral("In %1 fehlt die Angabe Data Source").arg(link.UdlDatei));
        if (QDir::isRelativePath(datei))
            datei = QFileInfo(link.UdlDatei).absoluteDir().filePath(datei);
        // The driver would create an empty file; a missing tournament file is an error.
        if (!dateiAnlegen && !QFileInfo::exists(datei))
            throw tDbFehler(QStringLiteral("Die Datenbankdatei %1 existiert nicht").arg(datei));
        db.setDatabaseName(datei);
        if (nurLesen)
            db.setConnectOptions(
                QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(nurLesenWartenMs));
        else
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(link.Wert(QStringLiteral("data source"), QStringLiteral("localhost")));
        bool ok = false;
        const int port = link.Wert(QStringLiteral("port")).toInt(&ok);
        if (ok)
            db.setPort(port);
        db.setDatabaseName(link.Wert(QStringLiteral("initial catalog")));
        db.setUserName(link.Wert(QStringLiteral("user id")));
        db.setPassword(link.Wert(QStringLiteral("password")));
        // A reader retries on its own; it must not wait long for a server that is gone.
        db.setConnectOptions(nurLesen ? QStringLiteral("connect_timeout=2")
                                      : QStringLiteral("connect_timeout=5"));
    }
    if (!db.open()) {
        const QString meldung = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(fVerbindungsName);
        throw tDbFehler(meldung.isEmpty() ? QStringLiteral("Verbindung nicht möglich") : meldung);
    }
    fDialekt = std::move(dialekt);
    fOffeneTransaktion = false;
    fAenderungGemeldet = false;
    if (nurLesen) {
        try {
            if (fDialekt->Name() == QLatin1String("SQLite")) {
                Ausfuehren(QStringLiteral("PRAGMA busy_timeout = %1").arg(nurLesenWartenMs));
                Ausfuehren(QStringLiteral("PRAGMA query_only = 1"));
            } else {
                Ausfuehren(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
            }
        } catch (const tDbFehler&) {
            fDialekt.reset();
            Trennen();
            throw;
        }
        return;
    }
    if (fDialekt->Name() == QLatin1String("SQLite")) {
        try {
            // Several clients share the file: every statement waits for a writer instead of
            // failing at once.
            Ausfuehren(QStringLiteral("PRAGMA busy_timeout = 10000"));
            Ausfuehren(QStringLiteral("PRAGMA foreign_keys = OFF"));
            // Write-ahead log: readers on other mats go on while a result is written, and a
            // commit is one append. FULL syncs the log at every commit, so that a confirmed
            // result survives a power cut.
            const tRowSet modus = DBQuery(QStringLiteral("PRAGMA journal_mode = WAL"));
            if (modus.IsEmpty() || modus.AsString(0, modus.Feldnamen().value(0))
                                           .compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
                throw tDbFehler(
                    QStringLiteral("Die Datenbankdatei %1 kann nicht im WAL-Modus geöffnet werden")
                        .arg(db.databaseName()));
            Ausfuehren(QStringLiteral("PRAGMA synchronous = FULL"));
        } catch (const tDbFehler&) {
            fDialekt.reset();
            Trennen();
            throw;
        }
    }
}

void Tdm1::SchreibenPruefen() {
    if (fDialekt->Name() != QLatin1String("SQLite"))
        return;
    // A file that opens but cannot be written (read-only, or held by another process beyond the
    // busy timeout) would otherwise fail only in the middle of the start: a write that is rolled
    // back finds it out before anything is stored.
    const int version =
        DBQuery(QStringLiteral("PRAGMA user_version")).AsInteger(0, QStringLiteral("user_version"));
    Ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        Ausfuehren(QStringLiteral("PRAGMA user_version = %1").arg(version));
    } catch (const tDbFehler&) {
        try {
            Ausfuehren(QStringLiteral("ROLLBACK"));
        } catch (const tDbFehler&) {
        }
        throw;
    }
    Ausfuehren(QStringLiteral("ROLLBACK"));
}

void Tdm1::VerbindenMitDatenLink(const QString& udlDatei, bool dateiAnlegen) {
    const tDatenLink link = tDatenLink::AusDatei(udlDatei);
    if (link.Provider.isEmpty())
        throw tDbFehler(
            QStringLiteral("Die Datenbankverknüpfungsdatei %1 hat keine Provider-Zeile").arg(udlDatei));
    Oeffnen(link, dateiAnlegen);
}

void Tdm1::VerbindenNurLesen(const QString& udlDatei, int wartenMs) {
    const tDatenLink link = tDatenLink::AusDatei(udlDatei);
    if (link.Provider.isEmpty())
        throw tDbFehler(
            QStringLiteral("Die Datenbankverknüpfungsdatei %1 hat keine Provider-Zeile").arg(udlDatei));
    Oeffnen(link, false, std::max(0, wartenMs));
}

void Tdm1::AenderungMelden(const QString& statement) {
    if (!fDialekt || fDialekt->Name() != QLatin1String("PostgreSQL"))
        return;
    if (OeffnetOderSchliesst(statement) || statement == QLatin1String("ROLLBACK")) {
        fOffeneTransaktion = statement == QLatin1String("BEGIN");
        fAenderungGemeldet = false;
        return;
    }
    if (fAenderungGemeldet)
        return;
    // Which table a row change touches; the coordination tables change every second (alive
    // counter) and mean nothing to a reader of results.
    static const QRegularExpression schreibend(
        QStringLiteral("^\\s*(?:insert\\s+into|update|delete\\s+from|delete)\\s+\\[?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = schreibend.match(statement);
    if (!m.hasMatch())
        return;
    const QString tabelle = m.captured(1).toLower();
    if (tabelle == QLatin1String("clients") || tabelle == QLatin1String("locking"))
        return;
    QSqlQuery notify(QSqlDatabase::database(fVerbindungsName, false));
    // Inside a transaction the notice goes out at its commit, and not at all on rollback.
    if (!notify.exec(QStringLiteral("NOTIFY ") + AenderungsKanal()))
        throw tDbFehler(notify.lastError().text(), QStringLiteral("NOTIFY"));
    fAenderungGemeldet = fOffeneTransaktion;
}

bool Tdm1::ConnectToDatabase(bool schemaAktualisieren) {
    const QString titel = QStringLiteral("ConnectToDatabase");
    LogEintrag(titel, QStringLiteral("UDL-Path: ") + fInstallation.UDLPath);
    const QString udlDatei = fInstallation.UDLDatei();
    const bool korrekt = fInstallation.IstUDLDateiKorrekt();
    LogEintrag(titel, QStringLiteral("Datei ist korrekt") + udlDatei);
    if (!korrekt)
        return false;

    const tDatenLink link = tDatenLink::AusDatei(udlDatei);
    LogEintrag(titel, QStringLiteral("Before Connect"));
    try {
        Oeffnen(link, false);
        SchreibenPruefen();
    } catch (const tDbFehler& fehler) {
        Trennen();
        fMeldungen.FehlerMelden(9997,
                                fMeldungen.Uebersetzer()
                                    .Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9997"),
                                                 QStringLiteral("Fehler bei Verbindung zur Datenbank: %s."))
                                    .replace(QLatin1String("%s"), fehler.Meldung()),
                                0, false);
        return false;
    }
    LogEintrag(titel, QStringLiteral("After Connect"));
    if (schemaAktualisieren)
        SchemaUpgrade();
    LogEintrag(titel, QStringLiteral("Before Close"));
    return true;
}

void Tdm1::Ausfuehren(const QString& statement) {
    QSqlDatabase db = QSqlDatabase::database(fVerbindungsName, false);
    if (!db.isOpen())
        throw tDbFehler(QStringLiteral("Keine Verbindung zur Datenbank"), statement);
    QSqlQuery query(db);
    ++fStatementZaehler;
    if (!OeffnetOderSchliesst(statement))
        ++fSchreibZaehler;
    if (fVorStatement)
        fVorStatement(fStatementZaehler, fAeussereTransaktion);
    if (!query.exec(fDialekt ? fDialekt->Anpassen(statement) : statement))
        throw tDbFehler(query.lastError().text(), statement);
    AenderungMelden(statement);
}

Tdm1::tVorbereitet Tdm1::Binden(QSqlDatabase& db, const QString& statement, int platzhalter,
                                const QVariantList& werte, qsizetype* naechster) {
    const QString angepasst = fDialekt ? fDialekt->Anpassen(statement) : statement;
    tVorbereitet v = fVorbereitet.value(angepasst);
    if (!v.query) {
        v.query = std::make_shared<QSqlQuery>(db);
        v.query->setForwardOnly(true);
        if (!v.query->prepare(angepasst))
            throw tDbFehler(v.query->lastError().text(), statement);
        // Kept for the next time; a bounded set (the program has a few dozen such statements).
        if (Wiederverwendbar(statement)) {
            if (fVorbereitet.size() >= 64)
                OhneFreigabewarnung([this] { fVorbereitet.clear(); });
            v.schluessel = angepasst;
            fVorbereitet.insert(angepasst, v);
        }
    }
    if (*naechster + platzhalter > werte.size())
        throw tDbFehler(QStringLiteral("zu wenige Werte für die Platzhalter"), statement);
    for (int i = 0; i < platzhalter; ++i)
        v.query->bindValue(i, werte.at((*naechster)++));
    return v;
}

void Tdm1::GebundenAusfuehren(const tVorbereitet& v, const QString& statement) {
    if (!v.query->exec())
        Verwerfen(v, statement);
}

void Tdm1::Verwerfen(const tVorbereitet& v, const QString& statement) {
    // A statement that failed may have lost its prepared form with the failure: it is not sent
    // again. Its release (on PostgreSQL a statement to the server) waits until no transaction is
    // open, as a transaction that failed takes no further statement.
    const QString fehler = v.query->lastError().text();
    if (!v.schluessel.isEmpty()) {
        fVorbereitet.remove(v.schluessel);
        fVerworfen.push_back(v.query);
    }
    throw tDbFehler(fehler, statement);
}

void Tdm1::VerworfeneFreigeben() {
    if (!fAeussereTransaktion)
        OhneFreigabewarnung([this] { fVerworfen.clear(); });
}

void Tdm1::Ausfuehren(const QString& statement, const QVariantList& werte, qsizetype* naechster) {
    // Statements without placeholders go the plain way (PostgreSQL prepares no DDL).
    const int platzhalter = werte.isEmpty() ? 0 : tDialekt::PlatzhalterZaehlen(statement);
    if (platzhalter == 0) {
        Ausfuehren(statement);
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(fVerbindungsName, false);
    if (!db.isOpen())
        throw tDbFehler(QStringLiteral("Keine Verbindung zur Datenbank"), statement);
    const tVorbereitet v = Binden(db, statement, platzhalter, werte, naechster);
    ++fStatementZaehler;
    ++fSchreibZaehler;
    if (fVorStatement)
        fVorStatement(fStatementZaehler, fAeussereTransaktion);
    GebundenAusfuehren(v, statement);
    AenderungMelden(statement);
}

tRowSet Tdm1::DBQuery(const QString& statement) {
    return DBQuery(statement, QVariantList());
}

tRowSet Tdm1::DBQuery(const QString& statement, const QVariantList& werte) {
    VerworfeneFreigeben();
    QSqlDatabase db = QSqlDatabase::database(fVerbindungsName, false);
    if (!db.isOpen())
        throw tDbFehler(QStringLiteral("Keine Verbindung zur Datenbank"), statement);
    tVorbereitet v;
    if (werte.isEmpty()) {
        v.query = std::make_shared<QSqlQuery>(db);
        v.query->setForwardOnly(true);
        ++fStatementZaehler;
        if (fVorStatement)
            fVorStatement(fStatementZaehler, fAeussereTransaktion);
        if (!v.query->exec(fDialekt->Anpassen(statement)))
            throw tDbFehler(v.query->lastError().text(), statement);
    } else {
        // The count is checked before anything is sent.
        const int platzhalter = tDialekt::PlatzhalterZaehlen(statement);
        if (platzhalter != werte.size())
            throw tDbFehler(QStringLiteral("%1 Werte für %2 Platzhalter").arg(werte.size()).arg(platzhalter),
                            statement);
        qsizetype naechster = 0;
        v = Binden(db, statement, platzhalter, werte, &naechster);
        ++fStatementZaehler;
        if (fVorStatement)
            fVorStatement(fStatementZaehler, fAeussereTransaktion);
        GebundenAusfuehren(v, statement);
    }
    QSqlQuery& query = *v.query;
    // A kept read knows its columns from its first time.
    if (!v.spalten) {
        const QSqlRecord record = query.record();
        QStringList namen;
        for (int i = 0; i < record.count(); ++i)
            namen << record.fieldName(i);
        v.spalten = std::make_shared<const tSpalten>(std::move(namen));
        if (!v.schluessel.isEmpty() && fVorbereitet.contains(v.schluessel))
            fVorbereitet[v.schluessel].spalten = v.spalten;
    }
    const int spalten = int(v.spalten->Namen().size());
    QVector<QVector<QVariant>> zeilen;
    while (query.next()) {
        QVector<QVariant> zeile(spalten);
        for (int i = 0; i < spalten; ++i)
            zeile[i] = query.value(i);
        zeilen.push_back(std::move(zeile));
    }
    // The rows come one by one: a read that fails after its first rows ends the loop as its last
    // row would. It fails as a whole; a shorter result would be taken for the whole one, and on
    // PostgreSQL the failure has already ended the open transaction, whose commit would then
    // take back its writes without a word.
    if (query.lastError().isValid())
        Verwerfen(v, statement);
    return tRowSet(std::move(v.spalten), std::move(zeilen));
}

void Tdm1::DBExecute(const QString& statement, bool log) {
    DBExecute(statement, QVariantList(), log);
}

void Tdm1::DBExecute(const QString& statement, const QVariantList& werte, bool log) {
    VerworfeneFreigeben();
    // The line is only put together when the log takes it.
    if (log && fLog.Aktiv())
        LogEintrag(QStringLiteral("DBExecute"), QStringLiteral("SLQ:  ") + MitWerten(statement, werte));
    if (!fDialekt)
        throw tDbFehler(QStringLiteral("Keine Verbindung zur Datenbank"), statement);

    const QStringList teile = tDialekt::StatementsTrennen(statement);
    if (int platzhalter = 0; !werte.isEmpty()) {
        for (const QString& teil : teile)
            platzhalter += tDialekt::PlatzhalterZaehlen(teil);
        if (platzhalter != werte.size())
            throw tDbFehler(QStringLiteral("%1 Werte für %2 Platzhalter").arg(werte.size()).arg(platzhalter),
                            statement);
    }
    qsizetype naechster = 0;
    if (fAeussereTransaktion) {
        // Already inside a transaction: the text's own control statements are dropped.
        for (const QString& teil : teile) {
            if (Steuerung(teil) == tSteuerung::Keine)
                Ausfuehren(teil, werte, &naechster);
        }
        return;
    }
    bool inTransaktion = false;
    try {
        for (const QString& teil : teile) {
            switch (Steuerung(teil)) {
            case tSteuerung::Beginn:
                if (!inTransaktion) {
                    for (const QString& s : fDialekt->KoordinationBeginn({}))
                        Ausfuehren(s);
                    inTransaktion = true;
                }
                break;
            case tSteuerung::Ende:
                if (inTransaktion) {
                    Ausfuehren(QStringLiteral("COMMIT"));
                    inTransaktion = false;
                }
                break;
            case tSteuerung::Abbruch:
                if (inTransaktion) {
                    Ausfuehren(QStringLiteral("ROLLBACK"));
                    inTransaktion = false;
                }
                break;
            case tSteuerung::Keine:
                Ausfuehren(teil, werte, &naechster);
                break;
            }
        }
        // A text that opened a transaction and did not close it must not leave it open.
        if (inTransaktion) {
            Ausfuehren(QStringLiteral("COMMIT"));
            inTransaktion = false;
        }
    } catch (const tDbFehler&) {
        if (inTransaktion) {
            try {
                Ausfuehren(QStringLiteral("ROLLBACK"));
            } catch (const tDbFehler&) {
                // the connection may be gone; the first error is the one that matters
            }
        }
        throw;
    }
}

void Tdm1::Transaktion(const std::function<void()>& fn) {
    TransaktionMit({}, fn);
}

void Tdm1::KoordinierteTransaktion(const QStringList& tabellen, const std::function<void()>& fn) {
    TransaktionMit(tabellen, fn);
}

void Tdm1::TransaktionMit(const QStringList& tabellen, const std::function<void()>& fn) {
    if (!fDialekt)
        throw tDbFehler(QStringLiteral("Keine Verbindung zur Datenbank"));
    if (fAeussereTransaktion) {
        // Joins the open transaction; tables named for a coordination write are still locked
        // (the statements after the dialect's BEGIN), so that its select-then-insert cannot race.
        const QStringList beginn = fDialekt->KoordinationBeginn(tabellen);
        for (qsizetype i = 1; i < beginn.size(); ++i)
            Ausfuehren(beginn.at(i));
        fn();
        return;
    }
    fAeussereTransaktion = true;
    // The dialog seam knows while the transaction is open: no person may be asked meanwhile.
    struct tSeamMelden {
        tUi& ui;
        explicit tSeamMelden(tUi& u) : ui(u) { ui.TransaktionGeoeffnet(); }
        ~tSeamMelden() { ui.TransaktionBeendet(); }
    } seam(fMeldungen.Ui());
    try {
        // A table lock that fails after BEGIN must not leave the transaction open.
        for (const QString& s : fDialekt->KoordinationBeginn(tabellen))
            Ausfuehren(s);
        fn();
    } catch (...) {
        fAeussereTransaktion = false;
        try {
            Ausfuehren(QStringLiteral("ROLLBACK"));
        } catch (const tDbFehler&) {
        }
        throw;
    }
    fAeussereTransaktion = false;
    try {
        Ausfuehren(QStringLiteral("COMMIT"));
    } catch (const tDbFehler&) {
        // SQLite keeps the transaction open when the commit fails.
        try {
            Ausfuehren(QStringLiteral("ROLLBACK"));
        } catch (const tDbFehler&) {
        }
        throw;
    }
}

void Tdm1::tmrAliveTimer() {
    tmrAlive.stop();
    const bool ok = fAliveHook ? fAliveHook() : true;
    if (ok) {
        tmrAlive.start();
        return;
    }
    // No statement may reach the lost database during the end sequence.
    if (fVerlorenHandler)
        fVerlorenHandler();
    fMeldungen.FehlerMelden(
        9600,
        fMeldungen.Uebersetzer().Uebersetzen(
            QStringLiteral("Msg"), QStringLiteral("9600"),
            QStringLiteral(
                "Die Verbindung zu der Datenbank wurde unterbrochen. Um Datenverluste zu vermeiden, "
                "wird das Programm beendet. Bitte überprüfen Sie die Verbindung zum PC mit der "
                "Datenbank und starten Sie das Programm erneut.")),
        0, true);
}
