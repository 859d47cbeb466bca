#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QSqlDatabase;

// The few differences between the database servers. Statements of the program keep one text
// for every server; the dialect rewrites only what a server would not take.
class tDialekt {
public:
    virtual ~tDialekt() = default;

    virtual QString Name() const = 0;
    virtual QString QtTreiber() const = 0;

    // Rewrites one statement for this server (bracketed names, nvarchar, ...).
    virtual QString Anpassen(const QString& statement) const = 0;
    // Column types for created tables.
    virtual QString TypBit() const = 0;
    virtual QString TypGeld() const = 0;
    virtual QString TypDatumZeit() const = 0;
    virtual QString TypBild() const = 0;
    virtual QString TypText(int laenge) const = 0;
    // Text concatenation of two expressions.
    virtual QString Verketten(const QString& a, const QString& b) const = 0;
    virtual QString BitLiteral(bool wert) const = 0;
    // First statement of a transaction that writes coordination rows (locks, registration):
    // it must make an insert-if-missing atomic against other clients. For tables named here
    // the server-wide lock is taken inside the transaction. The first statement begins the
    // transaction, any further ones lock (they alone are sent inside an open transaction).
    virtual QStringList KoordinationBeginn(const QStringList& tabellen) const = 0;

    // Splits a text of several statements at ';' outside quotes; drops empty pieces.
    static QStringList StatementsTrennen(const QString& text);
    // The number of '?' placeholders outside quotes.
    static int PlatzhalterZaehlen(const QString& statement);

    static std::unique_ptr<tDialekt> FuerProvider(const QString& provider);
};
