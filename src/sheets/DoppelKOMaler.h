#pragma once
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "sheets/BlattKern.h"

// Draws the double elimination sheets of 16 to 128, with and without real semi-final.
class tDoppelKOMaler : public tBlattKern {
public:
    using tBlattKern::tBlattKern;

    // The painters.
    void DoppelKO16(int anzahlGesetzte, int seite);
    void DoppelKO32(int anzahlGesetzte, int seite);
    void DoppelKO64(int anzahlGesetzte, int seite);
    void DoppelKO128(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale16(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale32(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale64(int anzahlGesetzte, int seite);
    void DoppelKOHalbfinale128(int anzahlGesetzte, int seite);

private:
    void Verliererpaare(int von, std::initializer_list<std::pair<int, int>> paare);
    void Trostrundensieger(int anzahl, int teiler);
    void SiegerLinksAusgeben(int kampf);
    void DritterLinks(int kampf, bool weitertragen);
    void HalbfinaleLabel(int kampf, int x);
    // One column of boxes: fights von to von + anzahl - 1 after the step schritt ('H', 'Z', 'I', 'S'
    // or none). verlierer holds the loser marks: none (winners on both sides), one per box (the
    // second side) or two per box (both sides).
    struct tKOSpalte {
        char schritt;
        int von;
        int anzahl;
        std::vector<int> verlierer;
        bool weitertragen = false;
    };
    void KOSpalten(const std::vector<tKOSpalte>& spalten);
    void KOSeiten128(const QString& system, int anzahlGesetzte, int seite, int dritteSpalte, int legendeX,
                     int legendeY);
    // Double elimination sheets of 32 to 128.
    void DoKOTrostrunde32(const QString& titel, int y, bool mitKampfNr);
    void DoKOTrostrunde64(const QString& system, int seite, bool halbfinale);
    void DoKOTrostrunde128(const QString& system, int seite, bool halbfinale);
};
