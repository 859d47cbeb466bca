#pragma once
#include <span>

// What a rule version of the fight control means: how the hold-down clock scores, what a pass of
// the hold-down moves, what ends a hold-down, how far the score panel counts, which digits the
// scoreboard shows and how many scoring points the winner is preset with. One row per version,
// read by the fight-conduct model, the panel's display update, the scoreboard and the settings
// dialog; a new version is a new row.
struct tRegelversion {
    int Nummer = 0;
    // Translation key (section "Standard") and German default of its name in the settings dialog.
    const char* Schluessel = "";
    const char* Name = "";

    // The version knows Yuko: buttons, labels and the scoreboard's third digit.
    bool MitYuko = false;
    // The "+" of a score is offered below these counts.
    int MaxWazaari = 0;
    int MaxYuko = 0;

    // Hold-down seconds at which the holder gets a Yuko, a Waza-ari (the Yuko taken back) and an
    // Ippon (the Waza-ari taken back, the hold-down ends); 0: never. Passing the hold-down moves
    // the highest of these scores reached so far.
    int YukoAb = 0;
    int WazaariAb = 0;
    int IpponAb = 20;
    // Two Waza-ari decide the fight like an Ippon: the second one ends the hold-down.
    bool ZweiWazaariEntscheiden = false;
    // In golden score the first score of a hold-down decides and ends it.
    bool GoldenScoreErsteWertungEntscheidet = false;

    // Scoring points: a fighter with two Waza-ari gives 10; so does a Waza-ari difference of at
    // least WazaariDifferenzZehn (0: none does).
    bool ZweiWazaariZehnPunkte = false;
    int WazaariDifferenzZehn = 0;
};

// The rows in the order of their numbers; never empty.
std::span<const tRegelversion> Regelversionen();
// The row of a number; an unknown number gives the row of 0.
const tRegelversion& RegelnFuer(int nummer);
bool RegelversionBekannt(int nummer);
