#pragma once
#include "db/RowSet.h"

class Tdm1;

// The weight classes the main window shows as tabs, in tab order: those in list keeping (3), and
// with statusKampflisteanzeigen 1 also those in the fight-list (2) and result (4) statuses. Columns
// as the tabs, the workflow and printing read them: Status, Datum, GewichtsklassePK, GEW,
// Gewichtgroesser, Gewichtkleiner, System, AGR, APK, SYSTEMSIZE, MaxStichkampfTN, TypPK,
// LosverfahrenPK, WPK, GPK, KampfUmPlatz3, KampfUmPlatz5.
tRowSet GewichtsklassenAbfrage(Tdm1& dm, int statusKampflisteanzeigen);
