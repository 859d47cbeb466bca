#pragma once
#include "sheets/BlattKern.h"

// Draws the round-robin sheets: two to six participants, and the sheet of the one participant.
class tJederGegenJedenMaler : public tBlattKern {
public:
    using tBlattKern::tBlattKern;

    // The painters.
    void EinTeilnehmerBlatt();
    void JGJ(int piAnzahlKaempfe, int seiten = 1);
    void JGJ3();
    void JGJ4();
    void JGJ5(int seite);

private:
    int RundenPool() const;
};
