#pragma once
#include <QString>

#include "conduct/KampfDurchfuehrung.h"

// The four counters of a fighter, in the order of the score panel.
enum class tWertung { Ippon, Wazaari, Yuko, Strafe };

// A fighter's counter of that score.
int& Zaehler(tKaempfer& k, tWertung w);
int Zaehler(const tKaempfer& k, tWertung w);
// A + or - on a score of the panel: the counter changes by one and never goes below 0.
void WertungAendern(tKaempfer& k, tWertung w, bool plus);

// Which controls of the fight control panel are usable. The panel, the admin tool and the tests
// all take it from BedienungBerechnen.
struct tBedienung {
    // [fighter 0/1][tWertung]
    bool Plus[2][4] = {};
    bool Minus[2][4] = {};
    bool YukoAnzeige = false; // the Yuko labels (the rule version has Yuko)
    bool Hajime = false;
    bool Mate = false;
    bool Osaekomi = false; // both fighters' buttons
    bool SonoMama = false;
    bool Toketa = false;
    bool Tauschen = false;
    bool Yoshi = false;
    bool ErgebnisEintragen = false;
    bool BegegnungZuruecknehmen = false;
    bool ZeitReset = false;
    bool OsaekomiReset = false;
    bool Uebernehmen = false;
    bool GoldenScore = false;
    bool NaechstenVorbereiten = false; // check box and "Zurücknehmen" of the preparation
    bool Zeitanzeigen = false;         // fight-clock and hold-down labels

    // The control that issues a call; false for calls no control issues.
    bool Angeboten(tAufruf aufruf) const;
    bool WertungAngeboten(tSeite kaempfer, tWertung wertung, bool plus) const;
};

// The display update: from the state of the fight on the mat, whether the scoreboard is active
// and the rule settings of the model to the usable controls.
tBedienung BedienungBerechnen(const tKampfDurchfuehrung& kampf, bool kampftafelAktiv);
