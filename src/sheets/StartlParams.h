#pragma once
#include <QtGlobal>

class tLeinwand;

// The drawing state of a sheet: canvas, scales and the running layout measures the painters move
// from column to column. All measures are device pixels.
struct StartlParams {
    tLeinwand* validcanvas = nullptr;
    int iabstandTextUeberLinie = 0;
    int izeilenabstand = 0;
    quint8 Klassenr = 0;
    int xbeg = 0;
    int ybeg = 0;
    int leftborder = 10;
    int el = 0;
    int nl = 0;
    int wKampfNr = 0;
    int yab = 0;
    int ygr = 0;
    int zahlxab = 0;
    int zahlyab = 0;
    int nrbeg = 0;
    double xscale = 1;
    double yscale = 1;
    quint32 colErsterTN = 0;
    quint32 colZweiterTN = 0;
    int iy = 0;
    int iAktDevice = 0; // 0 screen, 1 printer
    int iCellHeightJGJ = 0;
    int iTitelabstandJGJ = 0;
    int iAbschnittabstandJGJ = 0;
    int iTextabstand = 0;
    int icwBegegnung = 0;
    int icwButton = 0;
    int icwPunkte = 0;
    int icwUnterbewertung = 0;
    int icwKampfZeit = 0;
    int icwTeilnehmer = 0;
    int icwVereinJGJ = 0;
    int icwErgebnis = 0;
    int icwPlatz = 0;
    int icwKampf = 0;
    int icwKampfVorgepoolt = 0;

    // Sets every layout measure from xscale, yscale and leftborder; canvas, device, colours and
    // scales stay as the caller set them.
    void Initialisieren();
    int X(double einheiten) const; // round(einheiten × xscale)
    int Y(double einheiten) const; // round(einheiten × yscale)
};

// Rounds half to even, as every sheet measure does.
int SheetRunden(double wert);
// The colour of a participant's colour code of the settings: 0 blue, 1 red, 2 black; any other
// code leaves the colour as it was.
quint32 TeilnehmerFarbe(int code, quint32 bisher);

// Column steps: each moves xbeg by one box and one line to the right.
void hinzu(StartlParams& slp);
void hinzusmall(StartlParams& slp);
void hauptr(StartlParams& slp);
void zusammen(StartlParams& slp);
