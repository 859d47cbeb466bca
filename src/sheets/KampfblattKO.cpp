// Elimination sheets: the drawn first column, the main round to the final, the repechage below
// it and the fights for places 3 and 5.
#include <QChar>

#include "sheets/Kampfblatt.h"
#include "sheets/Leinwand.h"

namespace {

const QString kDoppelKO = QStringLiteral("Doppel-KO-System");
const QString kDoppelKOHalbfinale = QStringLiteral("Doppel-KO-System mit echtem Halbfinale");

} // namespace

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

// Fights von, von + 1, ... between the losers of two fights each.
void tBlattKern::Verliererpaare(int von, std::initializer_list<std::pair<int, int>> paare) {
    int box = 0;
    for (const auto& [a, b] : paare)
        Kampfausgabe(box++, von, a, b, false);
}

// In grey on the second line of each semi-final box: the repechage winner comes in there.
void tBlattKern::Trostrundensieger(int anzahl, int teiler) {
    tLeinwand& c = C();
    c.SetSchriftFarbe(0x808080);
    for (int k = 0; k < anzahl; ++k)
        c.TextAus(SLP.xbeg - SLP.el, ((2 * k + 1) * SLP.yab) / 2 + SLP.ybeg + SLP.izeilenabstand / teiler,
                  fQ.cache.stxtTrostrundensieger);
    c.SetSchriftFarbe(0);
}

// The final at the right edge of the sheet: carried to the left, its label left of it.
void tBlattKern::SiegerLinksAusgeben(int kampf) {
    Kampfausgabe(0, kampf, -3, -3, true, true);
    PlatzInStartliste(SLP.xbeg - SLP.el - SLP.wKampfNr, SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr,
                      QStringLiteral("1."));
    ManuellerZeitkasten(SLP, 1, true);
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

// The fight for place 3 between the two repechage finals: its label left of the box and its
// winner (unless carried) written four boxes' widths left of it.
void tBlattKern::DritterLinks(int kampf, bool weitertragen) {
    Kampfausgabe(0, kampf, -3, -3, weitertragen);
    PlatzInStartliste(SLP.xbeg - SLP.el - SLP.wKampfNr, SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr,
                      QStringLiteral("3."));
    SLP.xbeg -= SheetRunden(5.0 * SLP.wKampfNr);
    // The result line runs from there to the box's left edge, not a full line's length into it.
    StartlParams vorDemKasten = SLP;
    vorDemKasten.el = SheetRunden(4.0 * SLP.wKampfNr);
    if (!weitertragen)
        SiegerImSystemEintragen(0, kampf, false, vorDemKasten);
    ManuellerZeitkasten(vorDemKasten, 1, false);
}

// The repechage final whose winner goes into a real semi-final, labelled from x to its box.
void tBlattKern::HalbfinaleLabel(int kampf, int x) {
    Kaempfe(kampf, kampf);
    // A label longer than the line starts further left instead of running under the box.
    const QString& text = fQ.cache.stxtHalbfinaleundFinale;
    TextImRechteck(C(), qMin(x, SLP.xbeg - C().TextBreite(text) - SLP.X(2)), SLP.ybeg + SLP.ygr / 2, SLP.xbeg,
                   text);
}

void tBlattKern::KOSpalten(const std::vector<tKOSpalte>& spalten) {
    for (const tKOSpalte& s : spalten) {
        switch (s.schritt) {
        case 'H':
            hauptr(SLP);
            break;
        case 'Z':
            zusammen(SLP);
            break;
        case 'I':
            hinzu(SLP);
            break;
        case 'S':
            hinzusmall(SLP);
            break;
        default:
            break;
        }
        const int je = int(s.verlierer.size()) / s.anzahl;
        Q_ASSERT(je * s.anzahl == int(s.verlierer.size()) && je <= 2);
        for (int i = 0; i < s.anzahl; ++i) {
            const int erster = je == 2 ? s.verlierer[std::size_t(2 * i)] : -3;
            const int zweiter = je > 0 ? s.verlierer[std::size_t(je * i + je - 1)] : -3;
            Kampfausgabe(i, s.von, erster, zweiter, s.weitertragen);
        }
    }
}

// ---- the painters ---------------------------------------------------------------------------

void tBlattKern::DoppelKO16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kDoppelKO, 0, 1, 1, 340);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.9);
    Legende(SLP, 507, 990);
    Ergebnisbox(SLP, 507, 450);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    hauptr(SLP);
    Kaempfe(21, 22);
    zusammen(SLP);
    Kaempfe(27, 27, -3, -3, true);
    Platzlabel(QStringLiteral("1."));

    KOBereichAnfang(SLP.Y(580),
                    fQ.cache.stxtTrostrunde + QStringLiteral(", ") + fQ.cache.stxtVerliererAusKampf, 90, 46);
    Verliererpaare(13, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    hinzu(SLP);
    Verliererspalte(17, {11, 12, 9, 10}, false);
    zusammen(SLP);
    Kaempfe(23, 24);
    hinzu(SLP);
    // The fight for place 3 stands between the repechage finals; its winner is written left.
    Repechagefinale(25, {21, 22}, 28, [this] { DritterLinks(28, false); });
    if (MitPlatzkampf(5, 29))
        KOPlatzkampf(5, SLP.Y(990), 29, 25, 26);
}

void tBlattKern::DoppelKOHalbfinale16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kDoppelKOHalbfinale, 10, 1, 1, 340);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.8);
    SLP.yab = SLP.Y(60);
    SLP.ygr = SLP.Y(61);
    Legende(SLP, 330, 990);
    Ergebnisbox(SLP, 515, 840);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    hauptr(SLP);
    Kaempfe(21, 22);
    hinzu(SLP);
    // The winner of the repechage final enters semi-final 28; its loser, second of the repechage,
    // enters semi-final 29, and is marked there as the loser of that fight.
    Kampfausgabe(0, 28, -3, -2, false);
    Kampfausgabe(1, 28, -3, 27, false);
    Trostrundensieger(2, 4);
    zusammen(SLP);
    SiegerLinksAusgeben(30);

    KOBereichAnfang(SLP.Y(520), fQ.cache.stxtHauptrunde + QStringLiteral(", ") + fQ.cache.stxtSiegerAusKampf,
                    70, 36);
    Verliererpaare(13, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    hinzu(SLP);
    Verliererspalte(17, {11, 12, 9, 10}, false);
    zusammen(SLP);
    Kaempfe(23, 24);
    hinzu(SLP);
    Verliererspalte(25, {21, 22}, false);
    zusammen(SLP);
    HalbfinaleLabel(27, SLP.xbeg - SLP.el);
    if (MitPlatzkampf(3, 31))
        KOPlatzkampf(3, SLP.Y(870), 31, 28, 29);
    if (MitPlatzkampf(5, 32))
        KOPlatzkampf(5, SLP.Y(980), 32, 25, 26);
}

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
        Kleineinfoboxausgeben1(0, system, teil, teil, tKampfblatt::SeitenAnzahl(fQ.cache));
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

// Pages 1 and 2 of a sheet of 128, each with its wide first column; dritteSpalte is the first
// fight of page 1's third column.
void tBlattKern::KOSeiten128(const QString& system, int anzahlGesetzte, int seite, int dritteSpalte,
                              int legendeX, int legendeY) {
    for (int teil = 1; teil <= 2; ++teil)
        if (Zeichnen(seite, teil))
            KOSeiteBreit(system, 128, anzahlGesetzte, seite, teil, legendeX, legendeY, dritteSpalte);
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
