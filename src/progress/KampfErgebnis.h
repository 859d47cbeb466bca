#pragma once
#include <QString>

#include "platform/Seite.h"

class tEinKampf;
class tMeldungen;

// A decision on a fight as the operator (or a script) made it, before the result engine moves
// anybody on.
struct tKampfErgebnis {
    tSeite SiegerFarbe = Rot; // KeineSeite is taken as red
    int Siegpunkte = 1;
    int WertungspunkteSieger = 10;
    int WertungspunkteVerlierer = 0;
    // The time as the "mm:ss" mask; the empty mask "  :  " keeps the fight's time.
    QString Kampfzeit = QStringLiteral("  :  ");
    // The loser leaves the tournament: his side is marked with the fight number.
    bool VerliererScheidetAus = false;

    // The final-round draw: both fights of the pair get win points 2 and 10:0 in no time.
    static tKampfErgebnis Los(tSeite siegerFarbe);
    // The assignment fight: the chosen side goes to the winner's target, 10:0 in no time.
    static tKampfErgebnis Zuordnung(tSeite siegerFarbe);
};

// Puts the decision into the fight in memory: winner colour, winner and loser, status 3,
// points and time. Writes nothing; the result engine stores and processes the fight.
void KampfErgebnisEintragen(tEinKampf& kampf, const tKampfErgebnis& ergebnis, tMeldungen& meldungen);

// The seconds of a time mask "mm:ss" are at most "59"; compared as text like the operator sees
// them, so "  :  " and partly filled masks pass.
bool KampfzeitSekundenGueltig(const QString& maske);

// The mask as the operator left it, with partly filled parts read as the digits they hold
// ("7 :5 " is "07:05"); an untouched mask stays "  :  " and keeps the fight's time.
QString KampfzeitAusMaske(const QString& maske);
