#pragma once
#include <QMap>
#include <QString>

// The data-link file db.udl: section [oledb], line Provider=<name>;Key=Value;...
// Providers here are SQLite (Data Source=<file>, relative to the udl's folder) and
// PostgreSQL (Data Source=<host>, Port, Initial Catalog, User ID, Password).
struct tDatenLink {
    QString Provider;
    // keys in lower case
    QMap<QString, QString> Eigenschaften;
    QString UdlDatei;

    QString Wert(const QString& name, const QString& standard = QString()) const;

    // Parses "Provider=...;Key=Value;..." (values may be quoted with " or ').
    static tDatenLink AusVerbindungsText(const QString& text);
    // Reads the Provider line of a data-link file; Provider is empty when the file or the line
    // is missing.
    static tDatenLink AusDatei(const QString& udlDatei);
    // Writes a data-link file as UTF-16LE with BOM, the form installations in the field have.
    static bool Schreiben(const QString& udlDatei, const QString& verbindungsText);
};
