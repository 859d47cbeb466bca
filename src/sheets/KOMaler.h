/*
 * Declares the painters of the elimination sheets and the helpers they share. Each public painter
 * draws one system and size part by part, each part gated by Zeichnen(seite, n), and moves the
 * shared layout in SLP (ybeg, xbeg, yab, ygr) forward column by column. KOTrostrundeAnfang must
 * come first in a repechage, because the pool letters and loser notes drawn after it read the
 * measures it sets.
 */
#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

#include "sheets/BlattKern.h"

// Draws the elimination sheets of 16 to 128 without, with simple and with double repechage, and
// those of the Brazilian system.
class tKOMaler : public tBlattKern {
public:
    using tBlattKern::tBlattKern;

    // The painters.
    void KOOhneTrostrunde16(int anzahlGesetzte, int seite);
    // With seite equal to AlleSeiten, every part is drawn into one picture; otherwise only the
    // parts Zeichnen accepts are drawn, each under its own head.
    void KOOhneTrostrunde32(int anzahlGesetzte, int seite);
    void KOOhneTrostrunde64(int anzahlGesetzte, int seite);
    void KOOhneTrostrunde128(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde16(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde32(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde64(int anzahlGesetzte, int seite);
    void KOEinfacheTrostrunde128(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde16(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde32(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde64(int anzahlGesetzte, int seite);
    void KODoppelteTrostrunde128(int anzahlGesetzte, int seite);
    void Brasilianisch16(int anzahlGesetzte, int seite);
    void Brasilianisch32(int anzahlGesetzte, int seite);
    void Brasilianisch64(int anzahlGesetzte, int seite);
    void Brasilianisch128(int anzahlGesetzte, int seite);

private:
    // Where the participant on one line of a repechage box comes from: the losers of fights von
    // to bis of main round runde.
    struct tHerkunft {
        // Index of the repechage box; the note is moved down by box * yab.
        int box;
        // True puts the note one box height (ygr) lower, on the box's second line.
        bool zweiter;
        int runde, von, bis;
    };

    // Writes two grey lines at three quarters of the font size, the text and then "Kampf von bis";
    // the font is restored on return.
    void VerliererAus(const StartlParams& slp, int x, int y, int p_i, int von, int bis, const QString& text);
    void Poolsieger(const StartlParams& slp, int x, int y, int p_i, int kampf, const QString& text);
    void PoolNamen(int anzahl);
    void KOTrostrundeAnfang(int y, bool mitKampfNr, double abstand, double hoehe);
    void PoolBuchstaben(const QString& buchstaben, int x, int y);
    void BuchstabenZwischenDenSpalten(const QString& buchstaben);
    void EinfacheTrostrundeAnfang(int y, bool mitKampfNr);
    void Herkuenfte(std::initializer_list<tHerkunft> herkuenfte);
    void PoolsiegerAusgeben(int von);
    void PoolsiegerHinzu(int von, int poolA);
    void KOSeite64Fortsetzung(const QString& system, int abstandOben);
    void KOFortsetzung(const QString& system, int bereich, int teil, int logoX, int abstandOben,
                       double faktor, double abstand, double hoehe, int von, int bis);
    // On screen, returns Y(2150) and draws no new head. In print, draws the head, narrows the page
    // and draws the result box, then returns Y(10).
    int KOTrostrundenSeite128(const QString& system, int teil, double faktor, int ergebnisY);
    void KOTrostrunde128(int y);
    void Trostrunde128Runde5(bool weitertragen);
    // In print, calls spalte(true), draws the time box and a new title at the left margin, then
    // calls spalte(false); on screen it calls only spalte(false).
    void KOSpalteUmbrechen(const std::function<void(bool weitertragen)>& spalte);
    // For example, pools 4, erster 1 and jePool 8 give boxes 0 to 3 fights 1–8, 9–16, 17–24 and
    // 25–32.
    void KOHerkuenfteJePool(int pools, int runde, bool zweiter, int erster, int jePool);
};
