/*
 * Turns query results into tables of QVariant cells that can be read by column index or by field
 * name. A tSpalten maps names to indices once and, being shared and const, can serve many row
 * sets. Name lookups and the typed readers all go through Wert, which throws tDbFehler for an
 * unknown field or a row or column out of range. A NULL cell reads as 0, -1, false, an empty
 * string or an invalid date, depending on the reader.
 */
#include "db/RowSet.h"

#include "db/DbFehler.h"

tSpalten::tSpalten(QStringList feldnamen) : fFeldnamen(std::move(feldnamen)) {
    for (int i = 0; i < fFeldnamen.size(); ++i) {
        const QString key = fFeldnamen.at(i).toLower();
        // Names are matched without regard to case, and the first of any duplicates keeps the
        // index. For example, with "Status" and "status" both present, either spelling finds
        // column 0.
        if (!fIndex.contains(key)) {
            fIndex.insert(key, i);
            // Most callers spell a field as the statement does: found without lowering it.
            fIndexExakt.insert(fFeldnamen.at(i), i);
        }
    }
}

// Tries the exact spelling first so the usual call needs no lowering. Otherwise it falls back to
// the lowered map and returns -1 when the name is absent.
int tSpalten::Index(const QString& feld) const {
    const auto exakt = fIndexExakt.constFind(feld);
    if (exakt != fIndexExakt.constEnd())
        return exakt.value();
    return fIndex.value(feld.toLower(), -1);
}

tRowSet::tRowSet(QStringList feldnamen, QVector<QVector<QVariant>> zeilen)
    : fSpalten(std::make_shared<const tSpalten>(std::move(feldnamen))), fZeilen(std::move(zeilen)) {}

tRowSet::tRowSet(std::shared_ptr<const tSpalten> spalten, QVector<QVector<QVariant>> zeilen)
    : fSpalten(std::move(spalten)), fZeilen(std::move(zeilen)) {}

// A row set without columns still returns a valid reference, to a static empty list.
const QStringList& tRowSet::Feldnamen() const {
    static const QStringList keine;
    return fSpalten ? fSpalten->Namen() : keine;
}

bool tRowSet::HatFeld(const QString& name) const {
    return fSpalten && fSpalten->Index(name) >= 0;
}

tSpaltenIndex tRowSet::Spalte(const QString& feld) const {
    const int index = fSpalten ? fSpalten->Index(feld) : -1;
    if (index < 0)
        throw tDbFehler(QStringLiteral("Feld %1 nicht gefunden").arg(feld));
    return {index};
}

const QVariant& tRowSet::Wert(int zeile, tSpaltenIndex spalte) const {
    // The column is checked against the length of that particular row, not against the names, so a
    // short row throws instead of being read past its end.
    if (zeile < 0 || zeile >= fZeilen.size())
        throw tDbFehler(
            QStringLiteral("Zeile %1 nicht vorhanden (%2 Zeilen)").arg(zeile).arg(fZeilen.size()));
    const QVector<QVariant>& z = fZeilen.at(zeile);
    if (spalte.index < 0 || spalte.index >= z.size())
        throw tDbFehler(
            QStringLiteral("Spalte %1 nicht vorhanden (%2 Spalten)").arg(spalte.index).arg(z.size()));
    return z.at(spalte.index);
}

QVariant tRowSet::Wert(int zeile, const QString& feld) const {
    return Wert(zeile, Spalte(feld));
}

namespace {

// The drivers give whole numbers as qlonglong or int; those are read without the general
// conversion, with the same result.
int Ganzzahl(const QVariant& w) {
    switch (w.typeId()) {
    case QMetaType::LongLong:
        return int(*static_cast<const qlonglong*>(w.constData()));
    case QMetaType::Int:
        return *static_cast<const int*>(w.constData());
    default:
        return w.toInt();
    }
}

} // namespace

int tRowSet::AsInteger(int zeile, tSpaltenIndex spalte) const {
    const QVariant& w = Wert(zeile, spalte);
    return w.isNull() ? 0 : Ganzzahl(w);
}

// NULL gives -1 here, where AsInteger gives 0, so callers can tell a missing key from 0.
int tRowSet::AsNullableInteger(int zeile, tSpaltenIndex spalte) const {
    const QVariant& w = Wert(zeile, spalte);
    return w.isNull() ? -1 : Ganzzahl(w);
}

bool tRowSet::IsNull(int zeile, const QString& feld) const {
    return IsNull(zeile, Spalte(feld));
}

int tRowSet::AsInteger(int zeile, const QString& feld) const {
    return AsInteger(zeile, Spalte(feld));
}

int tRowSet::AsNullableInteger(int zeile, const QString& feld) const {
    return AsNullableInteger(zeile, Spalte(feld));
}

qint64 tRowSet::AsLargeInt(int zeile, const QString& feld) const {
    const QVariant w = Wert(zeile, feld);
    return w.isNull() ? 0 : w.toLongLong();
}

double tRowSet::AsFloat(int zeile, const QString& feld) const {
    const QVariant w = Wert(zeile, feld);
    return w.isNull() ? 0.0 : w.toDouble();
}

// Text is trimmed and lowered before it is read. For example, " T " gives true, "yes" gives false
// because toInt gives 0, and "2" gives true. Values that are not text are true when they are
// nonzero.
bool tRowSet::AsBoolean(int zeile, const QString& feld) const {
    const QVariant w = Wert(zeile, feld);
    if (w.isNull())
        return false;
    if (w.typeId() == QMetaType::QString) {
        const QString s = w.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("t") || (s.toInt() != 0);
    }
    return w.toLongLong() != 0;
}

QString tRowSet::AsString(int zeile, const QString& feld) const {
    return AsString(zeile, Spalte(feld));
}

QDateTime tRowSet::AsDateTime(int zeile, const QString& feld) const {
    const QVariant w = Wert(zeile, feld);
    if (w.isNull())
        return QDateTime();
    // Text cells are parsed as ISO dates; text that does not parse gives an invalid QDateTime.
    if (w.typeId() == QMetaType::QString)
        return QDateTime::fromString(w.toString(), Qt::ISODate);
    return w.toDateTime();
}

QByteArray tRowSet::AsBytes(int zeile, const QString& feld) const {
    return Wert(zeile, feld).toByteArray();
}

QHash<QString, QVariant> tRowSet::ZeileAlsHash(int zeile) const {
    if (zeile < 0 || zeile >= fZeilen.size())
        throw tDbFehler(
            QStringLiteral("Zeile %1 nicht vorhanden (%2 Zeilen)").arg(zeile).arg(fZeilen.size()));
    QHash<QString, QVariant> hash;
    const QStringList& namen = Feldnamen();
    // The loop runs from the last column to the first, so when lowered names repeat, the first
    // column's value is inserted last and is the one kept.
    for (int i = int(namen.size()) - 1; i >= 0; --i)
        hash.insert(namen.at(i).toLower(), fZeilen.at(zeile).at(i));
    return hash;
}
