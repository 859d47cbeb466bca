#pragma once
#include <QString>
#include <QVector>

#include "db/Definitionen.h"

// The pre-pooled systems after the NJV rules (type 9): the only systems whose definition rows
// this program brings along and inserts itself when they are missing.

// The definition texts of one system, in the notation of Definitionen.h.
struct tNotationsTexte {
    int WettkampfsystemPK = 0;
    int Groesse = 0; // system size, the default for sizes not written in the texts
    QString Startliste;
    QString Fortfuehrung;
    QString Ergebnis;
};

// Systems 38 (up to 20), 39 (21 to 24) and 40 (25 to 40).
QVector<tNotationsTexte> NjvTexte();
// The same, parsed, with their system rows (type 9).
QVector<tSystemDefinition> NjvSysteme();
