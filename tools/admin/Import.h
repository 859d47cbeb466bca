#pragma once
#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class Tdm1;

// Participants from a CSV file (UTF-8 or Windows-1252, ';' or ',' between fields), first line
// the header:
//   Altersgruppe;Gewichtsklasse;Nachname;Vorname;Verein;Jahrgang;Gewicht;Grad
// Altersgruppe: key of an existing age group. Gewichtsklasse: key of one of its classes, or empty
// (not weighed yet). Nachname: required. Verein: club name, created when missing. Jahrgang:
// year or empty. Gewicht: kilograms ("66,4" or "66.4") or empty. Grad: key or name of a grade,
// or empty.
// All lines are checked first; with any fault nothing is written and the faults are returned
// ("Zeile 3: ..."). Returns the number of participants written through anzahl.
QStringList TeilnehmerImportieren(Tdm1& dm, const QString& datei, int* anzahl);

// What the lines are checked against: the keys of the age groups and of their classes, and the
// grades by key and by name (in lower case).
struct tImportStammdaten {
    QSet<int> Altersgruppen;
    QSet<QPair<int, int>> Klassen;
    QHash<QString, int> Grade;
    QSet<int> GradKeys;
};

// One checked line; -1 for an empty class, year or weight, 0 for no grade.
struct tImportZeile {
    int Altersgruppe = 0;
    int Gewichtsklasse = -1;
    QString Nachname, Vorname, Verein;
    int Jahrgang = -1;
    int Gramm = -1;
    int Grad = 0;
};

// Decodes and checks the contents of an import file (datei only names it in the messages).
// Returns the faults; without faults the lines come back through zeilen.
QStringList TeilnehmerLesen(const QByteArray& daten, const QString& datei, const tImportStammdaten& stamm,
                            QVector<tImportZeile>* zeilen);
