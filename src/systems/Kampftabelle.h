#pragma once

class Tdm1;

// The fight table of a weight class: its Fortfuehrung rows (one per fight of its system) and its
// Ergebnis rows (one per place line), and the small writes on the play-off areas that the fight
// progression needs.

// Creates the fight table of the class from the definition rows of its assigned system
// (AktGewichtsklasse.WettkampfsystemPK) and its start positions (SystemZuordnung), in the form
// in which list keeping expects it; rows the class already has are replaced. Fights and place
// lines for place 3 or 5 are taken by the class's KampfumPlatz3/KampfumPlatz5. Runs in one
// transaction (or the caller's). Throws tDbFehler when the class, its system or the system's
// progression rows are missing.
void KampftabelleAnlegen(Tdm1& dm, int altersgruppe, int gewichtsklasse);

// Fights of the class whose red (then white) start position is the given one get the
// participant drawn to it and side type 5.
void StartnummerInKaempfeEintragen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int startNr);
// Fights of the class in that pool and area with both start positions above 0 get the status.
void StichkampfStatusSetzen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool, int status,
                            int bereich);
// Play-off fights of the class in that pool are emptied and set not ready; their sides are of
// type 0 again, as the fight table created them.
void StichkaempfeZuruecksetzen(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool);
// Start positions used by play-off fights of that pool (-1: of all pools) become empty.
void StichkampfStartplaetzeFreigeben(Tdm1& dm, int altersgruppe, int gewichtsklasse, int pool);
