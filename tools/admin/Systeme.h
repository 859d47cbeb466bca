#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "db/Definitionen.h"

// The competition systems that turnova-admin writes into a new database, in the place of the
// main module. The NJV systems 38 to 40 are not among them: the program inserts those itself.
//
// Keys: elimination without repechage (type 8) 1-4, single repechage (5) 5-8, double repechage
// (2) 9-12, Brazilian (3) 13-16, double elimination (1) 17-20, double elimination with real
// semi-final (7) 21-24, each for the sizes 16, 32, 64, 128; pre-pooled (6) 27 (5), 28 (6),
// 29 (7), 30 (8), 31 (9-10), 33 (11-20); round robin (4) 41-46 for 1 to 6 participants.
struct tSystemTyp {
    int TypPK;
    QString Bezeichnung;
    int MinTN;
    int MaxTN;
};
QVector<tSystemTyp> SystemTypen();

// The start positions of the first-round boxes of an elimination sheet of the given size, top to
// bottom: bit-reversed order (1-9, 5-13, 3-11, ... for 16), so that consecutive start numbers
// stand in different halves, quarters, eighths of the sheet, members of one club (who get
// consecutive numbers in the draw) meet as late as possible, and the free positions of a draw of
// n participants onto 1..n fall evenly into all parts, always on the white side while n is at
// least half the size.
QVector<QPair<int, int>> ErsteRundeStartpositionen(int groesse);

QVector<tSystemDefinition> KOSysteme();       // types 8, 5, 2 (SystemeKO.cpp)
QVector<tSystemDefinition> DoppelKOSysteme(); // types 3, 1, 7 (SystemeDoppelKO.cpp)
QVector<tSystemDefinition> PoolSysteme();     // types 4 and 6 (SystemePools.cpp)
QVector<tSystemDefinition> EliminationsSysteme();
QVector<tSystemDefinition> AlleSysteme();

// Structural check of one definition; every line of the result names one fault
// (DefinitionPruefen.cpp).
QStringList DefinitionPruefen(const tSystemDefinition& system);

class Tdm1;
// Writes the type rows 1-8 and every system above, with all their rows (third-placed targets
// included), each only when missing.
void SystemeEinfuegen(Tdm1& dm);
