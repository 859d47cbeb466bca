// The parts of the elimination sheets that single and double elimination share: the header of a
// part, the drawn first column, columns of fights and losers, the repechage finals and the fights
// for places 3 and 5, and the wide pages of 64 and 128.
#include "sheets/BlattKern.h"
#include "sheets/Leinwand.h"

// ---- elements -------------------------------------------------------------------------------

// The header of part teil: information box and logo on every printed page, on screen only once
// at the top.
void tBlattKern::KOKopf(const QString& system, int bereich, int teil, int seiten, int logoX) {
    const bool druck = fSeite != AlleSeiten;
    if (!druck && teil != 1)
        return;
    Infoboxausgeben(0, system, bereich, druck ? teil : AlleSeiten, seiten);
    ZeichneLogo(SLP, SLP.X(logoX), SLP.ybeg);
}

void tBlattKern::Verkleinern(double faktor) {
    SLP.el = SheetRunden(SLP.el * faktor);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * faktor);
}

// The drawn first column, then one step right to the second column, whose boxes reach from the
// middle of one first-column box to the middle of the next.
void tBlattKern::KOErsteSpalte(int anzahl, int anzahlGesetzte, int offset, bool ueberschrift) {
    NeueStandardliste(anzahl, offset, anzahlGesetzte, ueberschrift);
    SLP.ybeg += SLP.yab / 2;
    SLP.xbeg += 2 * SLP.wKampfNr + SLP.el + SLP.nl;
    SLP.yab = 2 * SLP.yab;
}

void tBlattKern::Kaempfe(int von, int bis, int code1, int code2, bool weitertragen) {
    for (int n = von; n <= bis; ++n)
        Kampfausgabe(n - von, von, code1, code2, weitertragen);
}

// Fights von, von + 1, ...: the first participant by name, the second the loser of the fight named.
void tBlattKern::Verliererspalte(int von, std::initializer_list<int> verlierer, bool weitertragen) {
    int box = 0;
    for (int v : verlierer)
        Kampfausgabe(box++, von, -3, v, weitertragen);
}

// A deciding fight at the right edge of the sheet: its winner, label and result line stand left
// of it.
void tBlattKern::SiegerLinksDaneben(int kampf, double f, const QString& platz) {
    Kampfausgabe(0, kampf, -3, -3, false);
    SLP.xbeg -= SLP.el + SLP.wKampfNr;
    SiegerImSystemEintragen(0, kampf, false, SLP);
    PlatzInStartliste(SLP.xbeg - SheetRunden(f * SLP.wKampfNr), SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr, platz);
    ManuellerZeitkasten(SLP, 1, false);
}

// The fight for place 3 or 5 between the losers of two fights, under its bold title at y.
void tBlattKern::KOPlatzkampf(int platz, int y, int kampf, int verlierer1, int verlierer2,
                               bool weitertragen) {
    KOBereichAnfang(y, fQ.cache.stxtKampfUmPlatz + QLatin1Char(' ') + QString::number(platz), 90, 46);
    Kampfausgabe(0, kampf, verlierer1, verlierer2, weitertragen);
    Platzlabel(QString::number(platz) + QLatin1Char('.'));
}

// A part below the main round under its bold title at y.
void tBlattKern::KOBereichAnfang(int y, const QString& titel, double abstand, double hoehe) {
    C().SetSchriftFett(true);
    C().TextAus(SLP.leftborder, y, titel);
    C().SetSchriftFett(false);
    SLP.ybeg = y + 2 * SLP.izeilenabstand;
    SLP.xbeg = SLP.leftborder + SLP.el + SLP.wKampfNr;
    SLP.yab = SLP.Y(abstand);
    SLP.ygr = SLP.Y(hoehe);
}

// The two repechage finals von, von + 1 with the losers they take, and what follows them: with a
// fight for place 3 (fight platz3) they merge into it, drawn by dritter or by default carried with
// its "3." label; without one both repechage winners are third. True when there is that fight.
bool tBlattKern::Repechagefinale(int von, std::initializer_list<int> verlierer, int platz3,
                                  const std::function<void()>& dritter) {
    const bool mitPlatz3 = MitPlatzkampf(3, platz3);
    Verliererspalte(von, verlierer, !mitPlatz3);
    if (!mitPlatz3) {
        Platzlabel(QStringLiteral("3."), 2);
        return false;
    }
    zusammen(SLP);
    if (dritter) {
        dritter();
    } else {
        Kampfausgabe(0, platz3, -3, -3, true);
        Platzlabel(QStringLiteral("3."));
    }
    return true;
}

// ---- pages of 64 and 128 -------------------------------------------------------------------

// Page teil (1 or 2) of a sheet of 64 or 128: a wide first column of 32 fights under the compact
// information box and the next two columns. Printed, the page ends with the third column carried;
// the next page starts with it again. On screen the main round goes on to the right, and the
// second half of a sheet of 128 stands 32 boxes below the first, without a heading of its own
// (it would cross the last box of the first half). dritte is the first fight of the third column
// on page 1 (0: the main round's own, as in the systems without a second main bracket).
void tBlattKern::KOSeiteBreit(const QString& system, int groesse, int anzahlGesetzte, int seite, int teil,
                               int legendeX, int legendeY, int dritte, bool verkleinertAuchAmBildschirm) {
    const bool bildschirm = seite == AlleSeiten;
    if (!bildschirm || teil == 1) {
        Kleineinfoboxausgeben1(0, system, teil, teil, SeitenAnzahl(fQ.cache));
        ZeichneLogo(SLP, SLP.X(550), SLP.ybeg);
        SLP.ybeg += SLP.Y(40);
        if (bildschirm)
            Legende(SLP, legendeX, legendeY);
        // The sheet of 128 is narrowed on screen as well; the one of 64 mostly only in print. On
        // paper a little more, so that the winners written right of the carried column and their
        // result lines end inside the page.
        if (!bildschirm)
            Verkleinern(0.94);
        else if (groesse == 128 || verkleinertAuchAmBildschirm)
            Verkleinern(0.95);
    } else {
        SLP.xbeg = SLP.leftborder;
        SLP.ybeg = SLP.Y(10) + SLP.Y(40) + 32 * SLP.Y(32);
    }
    SLP.yab = SLP.Y(32);
    SLP.ygr = SLP.Y(33);
    KOErsteSpalte(64, anzahlGesetzte, (teil - 1) * 32, !bildschirm || teil == 1);
    SLP.xbeg += SLP.nl;
    const int zweite = groesse / 2 + 1 + (teil - 1) * 16;
    const int dritteSpalte = (dritte > 0 ? dritte : groesse / 2 + groesse / 4 + 1) + (teil - 1) * 8;
    Kaempfe(zweite, zweite + 15);
    hauptr(SLP);
    Kaempfe(dritteSpalte, dritteSpalte + 7, -3, -3, !bildschirm);
    if (!bildschirm)
        ManuellerZeitkasten(SLP, 8, false);
}

void tBlattKern::KOSeite64(const QString& system, int anzahlGesetzte, int seite, int legendeX, int legendeY,
                            int dritteSpalte, bool verkleinertAuchAmBildschirm) {
    KOSeiteBreit(system, 64, anzahlGesetzte, seite, 1, legendeX, legendeY, dritteSpalte,
                 verkleinertAuchAmBildschirm);
}

// A printed page that goes on with the main round: the column the page before ended with,
// again at the left margin under its title.
void tBlattKern::KOHauptrundeFortsetzen(int von, int bis, double abstand, double hoehe) {
    KOBereichAnfang(SLP.ybeg, fQ.cache.stxtHauptrunde + QStringLiteral(", ") + fQ.cache.stxtSiegerAusKampf,
                    abstand, hoehe);
    // The names and time boxes stand on the lines left of the boxes: those lines begin at the margin.
    SLP.xbeg = SLP.leftborder + SLP.el;
    Kaempfe(von, bis);
}

// On screen the result box of a sheet of 128 stands right of the main round, in the gap between
// the boxes of the last column before the final and left of the final's box.
void tBlattKern::KOErgebnisbox128() {
    if (fSeite == AlleSeiten)
        Ergebnisbox(SLP, 860, 980);
}
