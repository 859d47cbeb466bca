/*
 * Supplies the SQLite and PostgreSQL dialects behind tDialekt and three static helpers for
 * statement text. A dialect's Anpassen returns the statement untouched unless a quick contains
 * check finds something to rewrite. It then rewrites only the text outside single-quoted literals,
 * through AusserhalbVonLiteralen, so bracketed names or type words inside string values stay as
 * written. PlatzhalterZaehlen and StatementsTrennen use the same quote toggle to ignore '?' and
 * ';' inside literals, and FuerProvider picks a dialect by provider name.
 */
#include "db/Dialekt.h"

#include <QRegularExpression>

namespace {

// Applies fn to every stretch of the text outside single-quoted literals.
template <typename Fn> QString AusserhalbVonLiteralen(const QString& text, Fn fn) {
    QString ergebnis;
    QString stueck;
    bool inLiteral = false;
    // A doubled quote inside a literal toggles out and straight back in, with fn applied to an
    // empty piece between, so the literal continues unbroken.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'')) {
            // Only when a literal opens is the collected piece passed through fn; characters
            // inside a literal go straight to ergebnis, so stueck is empty when it closes.
            if (!inLiteral) {
                ergebnis += fn(stueck);
                stueck.clear();
            }
            ergebnis += c;
            inLiteral = !inLiteral;
            continue;
        }
        if (inLiteral)
            ergebnis += c;
        else
            stueck += c;
    }
    // At an unclosed literal stueck is empty, so appending it adds nothing; otherwise the last
    // piece outside quotes is rewritten.
    ergebnis += inLiteral ? stueck : fn(stueck);
    return ergebnis;
}

QString KlammernEntfernen(const QString& s) {
    // Matches one identifier in brackets, e.g. [Pool] becomes Pool; brackets around anything else,
    // such as [a b], stay.
    static const QRegularExpression klammer(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    QString t = s;
    return t.replace(klammer, QStringLiteral("\\1"));
}

class tSqliteDialekt : public tDialekt {
public:
    QString Name() const override { return QStringLiteral("SQLite"); }
    QString QtTreiber() const override { return QStringLiteral("QSQLITE"); }
    QString Anpassen(const QString& statement) const override {
        // Most statements have no bracketed name: they go out as they are.
        if (!statement.contains(QLatin1Char('[')))
            return statement;
        // The bracket check covers the whole statement, so a '[' found only inside a literal costs
        // the scan but changes nothing.
        return AusserhalbVonLiteralen(statement, KlammernEntfernen);
    }
    QString TypBit() const override { return QStringLiteral("smallint"); }
    QString TypGeld() const override { return QStringLiteral("numeric(19,4)"); }
    QString TypDatumZeit() const override { return QStringLiteral("datetime"); }
    QString TypBild() const override { return QStringLiteral("blob"); }
    QString TypText(int laenge) const override {
        // A length of 0 or below gives text, e.g. TypText(30) gives nvarchar(30).
        return laenge > 0 ? QStringLiteral("nvarchar(%1)").arg(laenge) : QStringLiteral("text");
    }
    QString Verketten(const QString& a, const QString& b) const override {
        return a + QStringLiteral(" || ") + b;
    }
    QString BitLiteral(bool wert) const override { return wert ? QStringLiteral("1") : QStringLiteral("0"); }
    // BEGIN IMMEDIATE takes the file's write lock at once, so two clients cannot both pass a
    // select-then-insert; the busy timeout makes the second one wait instead of failing.
    QStringList KoordinationBeginn(const QStringList&) const override {
        // The table names are not used: the result is this one statement, so a TransaktionMit that
        // joins an open transaction sends nothing further.
        return {QStringLiteral("BEGIN IMMEDIATE")};
    }
};

class tPostgresDialekt : public tDialekt {
public:
    QString Name() const override { return QStringLiteral("PostgreSQL"); }
    QString QtTreiber() const override { return QStringLiteral("QPSQL"); }
    QString Anpassen(const QString& statement) const override {
        // Most statements have nothing to translate: they go out as they are.
        if (!statement.contains(QLatin1Char('[')) &&
            !statement.contains(QLatin1String("nvarchar"), Qt::CaseInsensitive) &&
            !statement.contains(QLatin1String("datetime"), Qt::CaseInsensitive))
            return statement;
        // Each piece loses its brackets first and then has whole-word type names replaced, e.g.
        // [Zeit] datetime becomes Zeit timestamp; \b leaves a name such as mydatetime unchanged.
        return AusserhalbVonLiteralen(statement, [](const QString& s) {
            static const QRegularExpression nvarchar(QStringLiteral("\\bnvarchar\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression datetime(QStringLiteral("\\bdatetime\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
            QString t = KlammernEntfernen(s);
            t.replace(nvarchar, QStringLiteral("varchar"));
            t.replace(datetime, QStringLiteral("timestamp"));
            return t;
        });
    }
    QString TypBit() const override { return QStringLiteral("smallint"); }
    QString TypGeld() const override { return QStringLiteral("numeric(19,4)"); }
    QString TypDatumZeit() const override { return QStringLiteral("timestamp"); }
    QString TypBild() const override { return QStringLiteral("bytea"); }
    QString TypText(int laenge) const override {
        return laenge > 0 ? QStringLiteral("varchar(%1)").arg(laenge) : QStringLiteral("text");
    }
    QString Verketten(const QString& a, const QString& b) const override {
        return a + QStringLiteral(" || ") + b;
    }
    QString BitLiteral(bool wert) const override { return wert ? QStringLiteral("1") : QStringLiteral("0"); }
    // Insert-if-missing must not race between clients: a table lock that conflicts with
    // itself serialises the writers while readers go on.
    QStringList KoordinationBeginn(const QStringList& tabellen) const override {
        // BEGIN comes first and each named table adds one lock, e.g. two tables give three
        // statements and an empty list gives BEGIN alone.
        QStringList s{QStringLiteral("BEGIN")};
        for (const QString& t : tabellen)
            s << QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(t);
        return s;
    }
};

} // namespace

// A doubled quote toggles twice and leaves the state as it was, so a '?' after it inside the
// literal is still not counted.
int tDialekt::PlatzhalterZaehlen(const QString& statement) {
    // Every statement sent passes here: a plain scan, no copies.
    int anzahl = 0;
    bool inLiteral = false;
    for (const QChar c : statement) {
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        else if (c == QLatin1Char('?') && !inLiteral)
            ++anzahl;
    }
    return anzahl;
}

// E.g. "a; 'x;y'; ;b" gives a, 'x;y' and b: the ';' inside quotes does not split, and the blank
// piece is dropped after trimming.
QStringList tDialekt::StatementsTrennen(const QString& text) {
    QStringList teile;
    qsizetype anfang = 0;
    bool inLiteral = false;
    // The lambda reads anfang when called, so anfang must move past each ';' only after the piece
    // before it is closed.
    auto abschliessen = [&](qsizetype ende) {
        const QString teil = text.mid(anfang, ende - anfang).trimmed();
        if (!teil.isEmpty())
            teile << teil;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            inLiteral = !inLiteral;
        else if (c == QLatin1Char(';') && !inLiteral) {
            abschliessen(i);
            anfang = i + 1;
        }
    }
    // The tail after the last ';' is closed here; a text ending in ';' only adds an empty piece,
    // which is dropped.
    abschliessen(text.size());
    return teile;
}

std::unique_ptr<tDialekt> tDialekt::FuerProvider(const QString& provider) {
    // Case and surrounding blanks are ignored, e.g. " PostgreSQL " selects PostgreSQL; any other
    // name returns null, which the caller has to check.
    const QString p = provider.trimmed().toLower();
    if (p == QLatin1String("sqlite"))
        return std::make_unique<tSqliteDialekt>();
    if (p == QLatin1String("postgresql") || p == QLatin1String("postgres"))
        return std::make_unique<tPostgresDialekt>();
    return nullptr;
}
