#pragma once
#include <QString>
#include <QStringList>

class Tdm1;

// What the main module leaves in a new tournament database, for the version written into
// Settings.ClientVersionErforderlich. Below "6.0.17.0" the schema lacks Fortfuehrung.Produktcode,
// below "6.0.25.0" the StichkampfNichtWeitertragen columns: the list-keeping program adds them
// itself when it connects.
struct tSchemaOptionen {
    QString ClientVersion = QStringLiteral("6.0.0.0");
    QString TurnierName = QStringLiteral("Turnier");
    QString Ort;
    QString Sprachcode = QStringLiteral("DE");
};

// The CREATE TABLE statements for the dialect of the connection.
QStringList SchemaStatements(const Tdm1& dm, const QString& clientVersion);

// Creates every table and the base rows (Settings, Turnier, club 0, grades, places, federation
// levels) in one transaction, then the competition systems. Refuses a database that already holds a Settings
// table, so that no tournament is overwritten. Throws tDbFehler.
void DatenbankInitialisieren(Tdm1& dm, const tSchemaOptionen& optionen);

// True when the database already has the table, or the column of the table.
bool TabelleVorhanden(Tdm1& dm, const QString& tabelle);
bool SpalteVorhanden(Tdm1& dm, const QString& tabelle, const QString& spalte);
