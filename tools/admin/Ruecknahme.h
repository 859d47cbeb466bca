#pragma once
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class Tdm1;
class tKampfCache;

// What a withdrawal must leave behind, for play and the tests that check it: the rows of a
// class before and after, and the places the withdrawn result had filled.

// Rows of a table for one class, every column by its lower-case name, NULL as "<NULL>".
using tTabellenAbzug = QVector<QMap<QString, QString>>;
tTabellenAbzug TabellenAbzug(Tdm1& dm, const QString& tabelle, int altersgruppe, int gewichtsklasse,
                             const QString& ordnung);
// All fight rows of a class, in fight order.
tTabellenAbzug FortfuehrungAbzug(Tdm1& dm, int altersgruppe, int gewichtsklasse);

// The place left for a participant that a withdrawn fight had sent: no start position, the
// side's origin kept (aus -1: none).
struct tWartePlatz {
    int typ, aus;
};
using tWartePlaetze = QMap<QPair<int, int>, tWartePlatz>; // (fight, side) -> expected origin

// The places fight nr fills, following walkovers and empty pairs as they stand now (after the
// result).
void FolgePlaetze(tKampfCache& cache, int nr, tWartePlaetze& plaetze);
// The repechage places of losers who waited for fight nr: they go back to a drawn place without
// origin fight (and what a walkover or empty pair there passed on).
void WartendePlaetze(tKampfCache& cache, int nr, tWartePlaetze& plaetze);

// Row for row equal, except the expected places, which held nobody before and now hold exactly
// the waiting place. One line per difference; empty when there is none.
QStringList AbzugAbweichungen(const tTabellenAbzug& vorher, const tTabellenAbzug& nachher,
                              const tWartePlaetze& plaetze);
