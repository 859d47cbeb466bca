#pragma once
#include <QString>

#include "db/Statuscodes.h"
#include "platform/Seite.h"

class Tdm1;

// The codes of the competition-system definitions and of a class's fight table. The columns
// are plain integers in the database, so the codes are unscoped and compare with int directly.

// DefWettkampfsystemTyp.TypPK
enum tSystemTypPK {
    stDoppelKO = 1,
    stKODoppelteTrostrunde = 2,
    stBrasilianisch = 3,
    stJederGegenJeden = 4,
    stKOEinfacheTrostrunde = 5,
    stVorgepoolt = 6,
    stDoppelKOEchtesHalbfinale = 7,
    stKOOhneTrostrunde = 8,
    stVorgepooltNJV = 9
};

// Sheet title of a type ("" for an unknown type).
QString TypBlatttitel(int typPK);
// Error shown when a class is larger than the largest size the type's sheets draw (0 and ""
// for an unknown type).
int TypZuGrossFehlerNummer(int typPK);
QString TypZuGrossFehlerText(int typPK);

// Fortfuehrung.BereichPK values with a meaning of their own; other values only group fights
// for drawing.
enum tBereich {
    bePoolkampf = 6,
    beStichkampfErster = 92,
    beStichkampfLetzter = 96,
    beLosPaar = 98,
    beZuordnungskampf = 99
};
bool IstStichkampfBereich(int bereich);

// DefFortfuehrung.SonderkampfPK: the fight for place 3 or 5; -1 and 0 are ordinary fights.
enum tSonderkampf { skKampfUmPlatz3 = 3, skKampfUmPlatz5 = 5 };
// "92, 93, 94, 95, 96" for an "in (...)" condition.
QString StichkampfBereichsListe();

// Fortfuehrung.Status: tKampfStatus in db/Statuscodes.h
bool IstGesperrt(int status);

// Fortfuehrung.RotTyp / WeissTyp: how a side was filled.
enum tSeitenTyp {
    tyGelost = 0,
    tySiegerAus = 1,
    tyVerliererAus = 2,
    tyZugelassenerVerlierer = 4,
    tyStartplatzOderPlatzierung = 5,
    tyWartetAufDritten = 6
};

// DefErgebnis.PlatzTyp / Ergebnis.PlatzTyp
enum tPlatzTyp { ptSieger = 1, ptVerlierer = 2, ptDritterAusPool = 6, ptVierterAusPool = 7 };

// A place line (or fight) marked for the fight for place 3 or 5 applies to a class when the
// product of its mark and the class's flag is not positive. The class stores -1 for "has the
// fight" and 1 for "has not"; lines carry 1, -1 or 0 (always).
bool ZeileGiltFuerKlasse(int zeilenWert, int klassenWert);

// Lookups on the database. The status is -1 when the class does not exist; names are empty
// when there is no row.
int KlassenStatus(Tdm1& dm, int altersgruppe, int gewichtsklasse);
QString SystemBezeichnung(Tdm1& dm, int wettkampfsystem);
QString TypBezeichnung(Tdm1& dm, int typPK);
