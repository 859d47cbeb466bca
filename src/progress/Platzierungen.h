#pragma once
#include <QString>
#include <vector>

class Tdm1;
class tTurnierSprache;

// One place of a class as far as it is known.
struct tPlatzierung {
    int Zeile = 0;        // the class's place line (PlatzPK); 0 for a round-robin participant not yet placed
    int Platz = 0;        // the place shown; 0 while a round robin is not placed
    int TeilnehmerPK = 0; // 0: nobody yet, or nobody holds the place (a decided walkover)
    QString Name;         // first name, blank, last name
    QString Verein;
    QString Kuerzel; // the club's short form as the sheets show it
    bool Entschieden = false;
    // Where an open line's participant will come from ("Sieger Kampf [63]", "Drittplatzierter
    // aus Pool A"), in the tournament's language; empty once decided.
    QString Hinweis;
    int PlatzTyp = -1; // 1 winner of, 2 loser of KampfNR, 6 third, 7 fourth of pool AusPool; -1 stored
    int KampfNR = -1;
    int AusPool = 0;
};

// The places of a class, read from the database as it stands: the class's place lines in line
// order, each filled from the fight or pool it names once that is decided (a line with a stored
// participant, as the round-robin placing writes them, is taken as it is). A round robin whose
// placing is not stored yet gives its participants in start order, undecided and without place.
// Nothing is written. An unknown class gives an empty list; database errors propagate.
std::vector<tPlatzierung> Platzierungen(Tdm1& dm, const tTurnierSprache& sprache, int altersgruppe,
                                        int gewichtsklasse);

// The places of one class with its names, as a list of results shows them.
struct tKlassenPlaetze {
    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    QString Altersgruppe;
    QString Gewichtsklasse;
    std::vector<tPlatzierung> Plaetze;
};

// The places of every class in list keeping in the order of the class tabs, or of the one class
// given (an empty list when it is not in list keeping).
std::vector<tKlassenPlaetze> PlaetzeInListenfuehrung(Tdm1& dm, const tTurnierSprache& sprache,
                                                     int altersgruppe = 0, int gewichtsklasse = 0);
