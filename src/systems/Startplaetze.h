#pragma once
#include <QVector>
#include <functional>

#include "platform/Ui.h"

class Tdm1;
class tLosZufall;
class tMeldungen;
class tTeilnehmer;

// Start positions of a weight class (SystemZuordnung) and the draw of a play-off onto them.

// The participant stands at that start position of the class from now on.
void StartplatzBesetzen(Tdm1& dm, int teilnehmer, int altersgruppe, int gewichtsklasse, int startNr);

// The class's participants (the placeholder participant belongs to no class and is not counted).
int AnzahlTeilnehmer(Tdm1& dm, int altersgruppe, int gewichtsklasse);

// Asks for the lots of a play-off through the dialog seam: one row per participant (in the
// given order), lots from the first to the last of the play-off's start positions (ascending),
// no cancel button. On OK every participant is written to the start position of its lot and
// true returned. An answer "at random" draws the lots with zufall. Lots that the seam hands back
// incomplete, twice or outside the range are refused with the check's warning, as the dialog
// would refuse them; the draw then counts as cancelled (false), as does any other ending.
// fragen, when given, answers instead of the dialog seam (a caller that must not ask now).
bool StichkampfLosen(Tdm1& dm, tMeldungen& meldungen, tLosZufall& zufall, int altersgruppe,
                     int gewichtsklasse, const QVector<int>& startplaetze,
                     const QVector<const tTeilnehmer*>& teilnehmer,
                     const std::function<tLosAntwort(const tLosAnfrage&)>& fragen = {});

// Whether the lots dialog may edit a row on double click: only while no weight class of the
// tournament has a status above 1 other than 5.
bool LoseDoppelklickErlaubt(Tdm1& dm);
