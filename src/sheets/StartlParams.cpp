/*
 * Converts sheet units into device pixels with the x and y scales and half-to-even rounding, fills
 * the layout measures from them, and moves the running origin xbeg and ybeg from column to column.
 * Initialisieren must run after the scales and leftborder are set. The column steps then change
 * xbeg, ybeg, yab and ygr in place, so each column's measures build on the steps before it.
 */
#include "sheets/StartlParams.h"

#include <cmath>

int SheetRunden(double wert) {
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(wert)); // the default rounding mode goes to the even neighbour
}

int StartlParams::X(double einheiten) const {
    return SheetRunden(einheiten * xscale);
}

int StartlParams::Y(double einheiten) const {
    return SheetRunden(einheiten * yscale);
}

// At yscale 1.5, ybeg = Y(10) = 15 and ygr = Y(68) = 102.
void StartlParams::Initialisieren() {
    iabstandTextUeberLinie = Y(14);
    izeilenabstand = Y(18);
    xbeg = leftborder;
    ybeg = Y(10);
    el = X(100);
    nl = X(160);
    wKampfNr = X(25);
    yab = Y(67);
    ygr = Y(68);
    zahlxab = X(4);
    zahlyab = Y(-6);
    nrbeg = X(5);
    iCellHeightJGJ = Y(36);
    iTitelabstandJGJ = Y(20);
    iAbschnittabstandJGJ = Y(20);
    iTextabstand = Y(2);
    icwBegegnung = X(435);
    icwButton = X(25);
    icwPunkte = X(75);
    icwUnterbewertung = X(100);
    icwKampfZeit = X(75);
    icwTeilnehmer = X(555);
    icwVereinJGJ = X(500);
    icwErgebnis = X(300);
    icwPlatz = X(45);
    icwKampf = X(45);
    icwKampfVorgepoolt = X(35);
}

quint32 TeilnehmerFarbe(int code, quint32 bisher) {
    switch (code) {
    // The codes map to 0x00BBGGRR values, so 0xFF0000 is blue and 0x0000FF is red.
    case 0:
        return 0xFF0000;
    case 1:
        return 0x0000FF;
    case 2:
        return 0;
    default:
        return bisher;
    }
}

void hinzu(StartlParams& slp) {
    slp.xbeg += slp.wKampfNr + slp.el;
    slp.ybeg += SheetRunden(slp.ygr / 2.0);
}

void hinzusmall(StartlParams& slp) {
    slp.xbeg += slp.wKampfNr + slp.el;
    slp.ybeg += SheetRunden(slp.ygr / 2.0);
    // ybeg moves by the old ygr before it shrinks: with ygr 68, ybeg gains 34 and ygr becomes
    // round(45.33) = 45.
    slp.ygr = SheetRunden(2.0 * slp.ygr / 3.0);
}

void hauptr(StartlParams& slp) {
    slp.xbeg += slp.wKampfNr + slp.el;
    slp.ybeg += SheetRunden(slp.yab / 4.0);
    // The ybeg step uses yab before it doubles: with yab 67, ybeg gains 17 (16.75), yab becomes
    // 134, and ygr goes from 68 to 135.
    slp.yab = 2 * slp.yab;
    slp.ygr = 2 * slp.ygr - 1;
}

void zusammen(StartlParams& slp) {
    slp.xbeg += slp.wKampfNr + slp.el;
    slp.ybeg += SheetRunden(slp.ygr / 2.0);
    // ygr takes yab before yab doubles, so swapping these two lines would give ygr twice the gap.
    slp.ygr = slp.yab;
    slp.yab = 2 * slp.yab;
}
