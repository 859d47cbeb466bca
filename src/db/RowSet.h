#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// A column of a result set, found once by name; reading by it skips the name lookup, which
// matters where many rows are read field by field.
struct tSpaltenIndex {
    int index = -1;
};

// The columns of a result: names as the database spelt them and the lookup without case. The
// same statement gives the same columns, so result sets of it can share one.
class tSpalten {
public:
    explicit tSpalten(QStringList feldnamen);
    const QStringList& Namen() const { return fFeldnamen; }
    // -1 for an unknown name.
    int Index(const QString& feld) const;

private:
    QStringList fFeldnamen;
    QHash<QString, int> fIndex;      // lower-case name -> column
    QHash<QString, int> fIndexExakt; // name as the database spelt it -> the same column
};

// A fully fetched result set: fields by name without case, a NULL test and typed getters.
// It stays valid however many other statements run after it.
class tRowSet {
public:
    tRowSet() = default;
    tRowSet(QStringList feldnamen, QVector<QVector<QVariant>> zeilen);
    tRowSet(std::shared_ptr<const tSpalten> spalten, QVector<QVector<QVariant>> zeilen);

    int RecordCount() const { return int(fZeilen.size()); }
    bool IsEmpty() const { return fZeilen.isEmpty(); }
    const QStringList& Feldnamen() const;
    bool HatFeld(const QString& name) const;

    // Access by row index and field name; unknown fields throw tDbFehler.
    QVariant Wert(int zeile, const QString& feld) const;
    bool IsNull(int zeile, const QString& feld) const;
    int AsInteger(int zeile, const QString& feld) const;         // NULL gives 0
    int AsNullableInteger(int zeile, const QString& feld) const; // NULL gives -1
    qint64 AsLargeInt(int zeile, const QString& feld) const;
    double AsFloat(int zeile, const QString& feld) const;
    bool AsBoolean(int zeile, const QString& feld) const;
    QString AsString(int zeile, const QString& feld) const;
    QDateTime AsDateTime(int zeile, const QString& feld) const;
    QByteArray AsBytes(int zeile, const QString& feld) const;
    // One row as field name (lower case) -> value, for code that must not depend on the database.
    QHash<QString, QVariant> ZeileAlsHash(int zeile) const;

    // The column of a field name (without case); unknown fields throw tDbFehler.
    tSpaltenIndex Spalte(const QString& feld) const;
    // The same getters by column, with the same NULL rules.
    const QVariant& Wert(int zeile, tSpaltenIndex spalte) const;
    bool IsNull(int zeile, tSpaltenIndex spalte) const { return Wert(zeile, spalte).isNull(); }
    int AsInteger(int zeile, tSpaltenIndex spalte) const;         // NULL gives 0
    int AsNullableInteger(int zeile, tSpaltenIndex spalte) const; // NULL gives -1
    QString AsString(int zeile, tSpaltenIndex spalte) const { return Wert(zeile, spalte).toString(); }

private:
    std::shared_ptr<const tSpalten> fSpalten;
    QVector<QVector<QVariant>> fZeilen;
};
