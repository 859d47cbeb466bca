#pragma once
#include <QString>
#include <QStringList>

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
