// Double elimination sheets of 16, 32, 64 and 128 start positions, with and without real
// semi-final: the main round to the final, the repechage that every first loser enters and, on
// paper, one page per part.
#include "sheets/DoppelKOMaler.h"

#include "sheets/Leinwand.h"

namespace {

const QString kDoppelKO = QStringLiteral("Doppel-KO-System");
const QString kDoppelKOHalbfinale = QStringLiteral("Doppel-KO-System mit echtem Halbfinale");

// The title of the repechage: the losers it takes in or, with real semi-final, the main round's
// winners it leads to.
QString Trostrundentitel(const tKampfCache& k, bool halbfinale) {
    return halbfinale ? k.stxtHauptrunde + QStringLiteral(", ") + k.stxtSiegerAusKampf
                      : k.stxtTrostrunde + QStringLiteral(", ") + k.stxtVerliererAusKampf;
}

// The title of the closing part of 64 and 128.
QString Schlusstitel(const tKampfCache& k) {
    return k.stxtTrostrunde + QLatin1Char(',') + k.stxtSiegerVerliererAusKampf;
}

} // namespace

// ---- elements -------------------------------------------------------------------------------

// Fights von, von + 1, ... between the losers of two fights each.
void tDoppelKOMaler::Verliererpaare(int von, std::initializer_list<std::pair<int, int>> paare) {
    int box = 0;
    for (const auto& [a, b] : paare)
        Kampfausgabe(box++, von, a, b, false);
}

// In grey on the second line of each semi-final box: the repechage winner comes in there.
void tDoppelKOMaler::Trostrundensieger(int anzahl, int teiler) {
    tLeinwand& c = C();
    c.SetSchriftFarbe(0x808080);
    for (int k = 0; k < anzahl; ++k)
        c.TextAus(SLP.xbeg - SLP.el, ((2 * k + 1) * SLP.yab) / 2 + SLP.ybeg + SLP.izeilenabstand / teiler,
                  fQ.cache.stxtTrostrundensieger);
    c.SetSchriftFarbe(0);
}

// The final at the right edge of the sheet: carried to the left, its label left of it.
void tDoppelKOMaler::SiegerLinksAusgeben(int kampf) {
    Kampfausgabe(0, kampf, -3, -3, true, true);
    PlatzInStartliste(SLP.xbeg - SLP.el - SLP.wKampfNr, SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr,
                      QStringLiteral("1."));
    ManuellerZeitkasten(SLP, 1, true);
}

// The fight for place 3 between the two repechage finals: its label left of the box and its
// winner (unless carried) written four boxes' widths left of it.
void tDoppelKOMaler::DritterLinks(int kampf, bool weitertragen) {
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
void tDoppelKOMaler::HalbfinaleLabel(int kampf, int x) {
    Kaempfe(kampf, kampf);
    // A label longer than the line starts further left instead of running under the box.
    const QString& text = fQ.cache.stxtHalbfinaleundFinale;
    TextImRechteck(C(), qMin(x, SLP.xbeg - C().TextBreite(text) - SLP.X(2)), SLP.ybeg + SLP.ygr / 2, SLP.xbeg,
                   text);
}

void tDoppelKOMaler::KOSpalten(const std::vector<tKOSpalte>& spalten) {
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

// Pages 1 and 2 of a sheet of 128, each with its wide first column; dritteSpalte is the first
// fight of page 1's third column.
void tDoppelKOMaler::KOSeiten128(const QString& system, int anzahlGesetzte, int seite, int dritteSpalte,
                                 int legendeX, int legendeY) {
    for (int teil = 1; teil <= 2; ++teil)
        if (Zeichnen(seite, teil))
            KOSeiteBreit(system, 128, anzahlGesetzte, seite, teil, legendeX, legendeY, dritteSpalte);
}

// ---- repechage parts shared by both systems -------------------------------------------------

// The repechage of 32 under its title up to the column before the repechage finals 57 and 58:
// the losers of the first round in pairs, then those of each later main round one per box.
void tDoppelKOMaler::DoKOTrostrunde32(const QString& titel, int y, bool mitKampfNr) {
    KOBereichAnfang(y, titel, 90, 46);
    SLP.xbeg = SLP.leftborder + SLP.el + (mitKampfNr ? SLP.wKampfNr : 0);
    Verkleinern(0.77);
    KOSpalten({
        {' ', 25, 8, {13, 14, 15, 16, 9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}},
        {'I', 37, 8, {21, 22, 23, 24, 17, 18, 19, 20}},
        {'Z', 47, 4, {}},
        {'I', 51, 4, {33, 34, 35, 36}},
        {'Z', 55, 2, {}},
    });
    hinzu(SLP);
}

// The repechage of 64: printed page 2 takes the losers of the lower half of the first round,
// page 3 those of the upper half; both end with two fights carried, which the last page starts
// with again under the closing title. On screen page 3's part stands below page 2's and the
// closing columns go on to the right of both, up to the column before the repechage finals; a
// winner written right of its box there would stand over the next column's name.
void tDoppelKOMaler::DoKOTrostrunde64(const QString& system, int seite, bool halbfinale) {
    const bool bildschirm = seite == AlleSeiten;
    const QString titel = Trostrundentitel(fQ.cache, halbfinale);
    const std::vector<tKOSpalte> teile[2] = {
        {
            {' ', 49, 8, {29, 30, 31, 32, 25, 26, 27, 28, 21, 22, 23, 24, 17, 18, 19, 20}},
            {'I', 73, 8, {37, 38, 39, 40, 33, 34, 35, 36}},
            {'Z', 93, 4, {}},
            {'I', 101, 4, {69, 70, 71, 72}},
            {'Z', 111, 2, {}, !bildschirm},
        },
        {
            {' ', 57, 8, {13, 14, 15, 16, 9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}},
            {'I', 81, 8, {45, 46, 47, 48, 41, 42, 43, 44}},
            {'Z', 97, 4, {}},
            {'I', 105, 4, {65, 66, 67, 68}},
            {'Z', 113, 2, {}, !bildschirm},
        },
    };
    int anfangX = 0, anfangY = 0;
    for (int teil = 2; teil <= 3; ++teil) {
        if (!Zeichnen(seite, teil))
            continue;
        if (bildschirm && teil == 3) {
            SLP.xbeg = anfangX;
            SLP.ybeg = anfangY;
            SLP.yab = SLP.Y(90);
            SLP.ygr = SLP.Y(46);
            SLP.ybeg += 8 * SLP.yab;
        } else {
            KOKopf(system, teil + 4, teil, 4, 345);
            if (teil == 2) {
                if (bildschirm)
                    Ergebnisbox(SLP, halbfinale ? 900 : 800, halbfinale ? 1200 : 1100);
                else
                    Legende(SLP, 507, 990);
            }
            Verkleinern(0.93);
            // Each printed page of the repechage opens with its title: the loser marks of the
            // first boxes reach above them, they must not start at the top edge.
            KOBereichAnfang(bildschirm ? SLP.Y(1150) : SLP.ybeg, titel, 90, 46);
            anfangX = SLP.xbeg;
            anfangY = SLP.ybeg;
        }
        KOSpalten(teile[teil - 2]);
        if (!bildschirm)
            ManuellerZeitkasten(SLP, 2, false);
        hinzu(SLP);
    }
    if (!Zeichnen(seite, 4))
        return;
    if (bildschirm) {
        // Fights 111 to 114 stand in one column already: the next one starts level with 111.
        SLP.ybeg -= 2 * SLP.yab;
    } else {
        Ergebnisbox(SLP, halbfinale ? 500 : 507, halbfinale ? 470 : 400);
        // Narrower, so that the repeated column's names fit in front of it.
        Verkleinern(0.88);
        KOBereichAnfang(SLP.Y(halbfinale ? 560 : 570), Schlusstitel(fQ.cache), 90, 46);
        // The names of the repeated column stand on the lines left of its boxes.
        SLP.xbeg = SLP.leftborder + SLP.el;
        Kaempfe(111, 114);
        hinzu(SLP);
    }
    KOSpalten({
        {' ', 115, 4, {89, 90, 91, 92}},
        {'Z', 119, 2, {}},
    });
    hinzu(SLP);
}

// The repechage of 128 over three printed pages: page 3 for the losers of the lower half of the
// first round, page 4 for the upper half, each ending with four fights that page 6 starts with
// again under the closing title. On screen page 4's part stands below page 3's and the closing
// columns go on to the right of both, up to the column before the repechage finals.
void tDoppelKOMaler::DoKOTrostrunde128(const QString& system, int seite, bool halbfinale) {
    const bool bildschirm = seite == AlleSeiten;
    const QString titel = Trostrundentitel(fQ.cache, halbfinale);
    // The first repechage column takes the first-round losers in pairs, four boxes per block of
    // eight fights, from the last block up.
    const std::vector<tKOSpalte> teile[2] = {
        {
            {' ', 97, 16, {57, 58, 59, 60, 61, 62, 63, 64, 49, 50, 51, 52, 53, 54, 55, 56,
                           41, 42, 43, 44, 45, 46, 47, 48, 33, 34, 35, 36, 37, 38, 39, 40}},
            {'I', 129, 16, {73, 74, 75, 76, 77, 78, 79, 80, 65, 66, 67, 68, 69, 70, 71, 72}},
            {'Z', 177, 8, {}},
            {'I', 193, 8, {173, 174, 175, 176, 169, 170, 171, 172}},
            {'Z', 217, 4, {}},
        },
        {
            {' ', 113, 16, {25, 26, 27, 28, 29, 30, 31, 32, 17, 18, 19, 20, 21, 22, 23, 24,
                            9,  10, 11, 12, 13, 14, 15, 16, 1,  2,  3,  4,  5,  6,  7,  8}},
            {'I', 145, 16, {89, 90, 91, 92, 93, 94, 95, 96, 81, 82, 83, 84, 85, 86, 87, 88}},
            {'Z', 185, 8, {}},
            {'I', 201, 8, {165, 166, 167, 168, 161, 162, 163, 164}},
            {'Z', 221, 4, {}},
        },
    };
    const double abstand = bildschirm ? 57 : 63, hoehe = bildschirm ? 29 : 32;
    int anfangX = 0, anfangY = 0;
    for (int teil = 3; teil <= 4; ++teil) {
        if (!Zeichnen(seite, teil))
            continue;
        if (bildschirm && teil == 4) {
            SLP.xbeg = anfangX;
            SLP.yab = SLP.Y(abstand);
            SLP.ygr = SLP.Y(hoehe);
            SLP.ybeg = anfangY + 16 * SLP.yab;
        } else {
            KOKopf(system, teil + 3, teil, 6, 345);
            Verkleinern(0.93);
            // Each printed page opens with the title, as in the repechage of 64.
            KOBereichAnfang(bildschirm ? SLP.Y(2130) : SLP.ybeg, titel, abstand, hoehe);
            anfangX = SLP.xbeg;
            anfangY = SLP.ybeg;
        }
        KOSpalten(teile[teil - 3]);
        if (!bildschirm)
            ManuellerZeitkasten(SLP, 4, false);
        hinzusmall(SLP);
    }
    if (!Zeichnen(seite, 6))
        return;
    if (bildschirm) {
        // Fights 217 to 224 stand in one column already: the next one starts level with 217.
        SLP.ybeg -= 4 * SLP.yab;
    } else {
        KOKopf(system, 8, 6, 6, 345);
        Ergebnisbox(SLP, 507, 800);
        // Seven columns from the left margin: the last one ends inside the page.
        Verkleinern(0.78);
        KOBereichAnfang(SLP.ybeg, Schlusstitel(fQ.cache), 90, 46);
        // At the left margin, as on the closing page of 64, with the names of the repeated column
        // on the lines left of its boxes.
        SLP.xbeg = SLP.leftborder + SLP.el;
        Kaempfe(217, 224);
        hinzu(SLP);
    }
    KOSpalten({
        {' ', 225, 8, {209, 210, 211, 212, 213, 214, 215, 216}},
        {'Z', 237, 4, {}},
        {bildschirm ? 'S' : 'I', 241, 4, {235, 236, 233, 234}},
        {'Z', 247, 2, {}},
    });
    hinzusmall(SLP);
}

// ---- double elimination ---------------------------------------------------------------------

void tDoppelKOMaler::DoppelKO16(int anzahlGesetzte, int seite) {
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

void tDoppelKOMaler::DoppelKO32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kDoppelKO, 1, 1, 2, bildschirm ? 345 : 325);
        if (!bildschirm)
            Verkleinern(0.94);
        Legende(SLP, bildschirm ? 550 : 507, bildschirm ? 2000 : 990);
        KOErsteSpalte(32, anzahlGesetzte);
        KOSpalten({
            {' ', 17, 8, {}},
            {'H', 33, 4, {}},
            {'H', 45, 2, {}},
        });
        zusammen(SLP);
        SiegerLinksDaneben(59, 0.5, QStringLiteral("1."));
    }
    if (!Zeichnen(seite, 2))
        return;
    KOKopf(kDoppelKO, 9, 2, 2, 315);
    Ergebnisbox(SLP, bildschirm ? 550 : 507, bildschirm ? 1000 : 840);
    DoKOTrostrunde32(Trostrundentitel(fQ.cache, false), bildschirm ? SLP.Y(1150) : SLP.ybeg, false);
    Repechagefinale(57, {46, 45}, 60, [this] { DritterLinks(60, true); });
    if (MitPlatzkampf(5, 61))
        KOPlatzkampf(5, SLP.ybeg + SLP.Y(500), 61, 57, 58);
}

void tDoppelKOMaler::DoppelKO64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kDoppelKO, anzahlGesetzte, seite, 800, 2900, 65, true);
    if (Zeichnen(seite, 4)) {
        if (!bildschirm) {
            KOKopf(kDoppelKO, 11, 4, 4, 345);
            KOHauptrundeFortsetzen(65, 72, 67, 34);
        }
        KOSpalten({
            {'H', 89, 4, {}},
            {'H', 109, 2, {}},
            {'Z', 123, 1, {}, true},
        });
        ManuellerZeitkasten(SLP, 1, false);
        PlatzInStartliste(SLP.xbeg + SLP.el + SheetRunden(0.5 * SLP.wKampfNr),
                          SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr, QStringLiteral("1."));
    }
    DoKOTrostrunde64(kDoppelKO, seite, false);
    if (!Zeichnen(seite, 4))
        return;
    Repechagefinale(121, {110, 109}, 124);
    if (MitPlatzkampf(5, 125))
        KOPlatzkampf(5, bildschirm ? SLP.ybeg + SLP.Y(950) : SLP.Y(1000), 125, 121, 122);
}

void tDoppelKOMaler::DoppelKO128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    KOErgebnisbox128();
    KOSeiten128(kDoppelKO, anzahlGesetzte, seite, 161, 900, 4150);
    if (Zeichnen(seite, 5)) {
        if (bildschirm) {
            // Fights 161 to 176 stand in one column already.
            SLP.ybeg -= 8 * SLP.yab;
        } else {
            KOKopf(kDoppelKO, 3, 5, 6, 345);
            Legende(SLP, 507, 990);
            Verkleinern(0.9);
            KOHauptrundeFortsetzen(161, 176, 67, 34);
        }
        KOSpalten({
            {'H', 209, 8, {}},
            {'H', 233, 4, {}},
            {'H', 245, 2, {}},
            {'Z', 251, 1, {}, true},
        });
        Platzlabel(QStringLiteral("1."));
    }
    DoKOTrostrunde128(kDoppelKO, seite, false);
    if (!Zeichnen(seite, 6))
        return;
    Repechagefinale(249, {245, 246}, 252, [this] {
        Kampfausgabe(0, 252, -3, -3, true);
        SLP.xbeg -= SLP.el + SLP.wKampfNr;
        PlatzInStartliste(SLP.xbeg - SheetRunden(0.5 * SLP.wKampfNr), SLP.ybeg + SLP.ygr / 2 - SLP.wKampfNr,
                          QStringLiteral("3."));
        ManuellerZeitkasten(SLP, 1, false);
    });
    if (MitPlatzkampf(5, 253))
        KOPlatzkampf(5, SLP.Y(bildschirm ? 4000 : 850), 253, 249, 250);
}

// ---- double elimination with real semi-final ------------------------------------------------

void tDoppelKOMaler::DoppelKOHalbfinale16(int anzahlGesetzte, int seite) {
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

// The repechage winner enters the first semi-final; the loser of the repechage final, second of
// the repechage, enters the second and is marked there as the loser of that fight.
void tDoppelKOMaler::DoppelKOHalbfinale32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kDoppelKOHalbfinale, 1, 1, 2, bildschirm ? 345 : 325);
        SLP.el = SheetRunden(SLP.el * 0.85);
        SLP.nl = SheetRunden(SLP.nl * 0.8);
        SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.8);
        SLP.yab = SLP.Y(60);
        SLP.ygr = SLP.Y(61);
        KOErsteSpalte(32, anzahlGesetzte);
        KOSpalten({
            {' ', 17, 8, {}},
            {'H', 33, 4, {}},
            {'H', 45, 2, {}},
        });
        hinzu(SLP);
        Kampfausgabe(0, 60, -3, -2, false);
        Kampfausgabe(1, 60, -3, 59, false);
        Trostrundensieger(2, 4);
        zusammen(SLP);
        SiegerLinksAusgeben(62);
    }
    if (!Zeichnen(seite, 2))
        return;
    if (bildschirm) {
        // The narrowing of the main round must not carry into the repechage's own.
        StartlParams frisch = SLP;
        frisch.Initialisieren();
        SLP.el = frisch.el;
        SLP.nl = frisch.nl;
        SLP.wKampfNr = frisch.wKampfNr;
    }
    KOKopf(kDoppelKOHalbfinale, 9, 2, 2, 340);
    Legende(SLP, 327, bildschirm ? 2050 : 960);
    Ergebnisbox(SLP, 507, bildschirm ? 1930 : 840);
    DoKOTrostrunde32(Trostrundentitel(fQ.cache, true), bildschirm ? SLP.Y(1100) : SLP.ybeg, bildschirm);
    Verliererspalte(57, {46, 45}, false);
    zusammen(SLP);
    HalbfinaleLabel(59, SLP.xbeg - SLP.el - SLP.wKampfNr);
    if (!bildschirm) {
        // Back to the measures of the main round for the fights for places 3 and 5.
        SLP.el = SheetRunden(SLP.el / 0.77);
        SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.8 / 0.77);
    }
    SLP.ybeg += SLP.Y(450);
    if (MitPlatzkampf(3, 63)) {
        KOPlatzkampf(3, SLP.ybeg, 63, 60, 61);
        SLP.ybeg += SLP.Y(100);
    }
    if (MitPlatzkampf(5, 64))
        KOPlatzkampf(5, SLP.ybeg, 64, 57, 58);
}

void tDoppelKOMaler::DoppelKOHalbfinale64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kDoppelKOHalbfinale, anzahlGesetzte, seite, 900, 2900, 65);
    if (Zeichnen(seite, 4)) {
        const StartlParams vorher = SLP;
        if (!bildschirm) {
            KOKopf(kDoppelKOHalbfinale, 9, 4, 4, 345);
            // Five columns and the final's winner with its label: narrowed, they end inside the
            // page. The repechage below narrows from the page's own measures.
            Verkleinern(0.88);
            KOHauptrundeFortsetzen(65, 72, 60, 31);
        }
        KOSpalten({
            {'H', 89, 4, {}},
            {'H', 109, 2, {}},
            {'I', 124, 2, {-2, 123}},
        });
        Trostrundensieger(2, 4);
        zusammen(SLP);
        Kaempfe(126, 126, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
        SLP.el = vorher.el;
        SLP.wKampfNr = vorher.wKampfNr;
    }
    DoKOTrostrunde64(kDoppelKOHalbfinale, seite, true);
    if (!Zeichnen(seite, 4))
        return;
    Verliererspalte(121, {110, 109}, false);
    zusammen(SLP);
    HalbfinaleLabel(123, SLP.xbeg - SLP.el - SLP.wKampfNr);
    SLP.ybeg += SLP.Y(950);
    const int y = bildschirm ? SLP.ybeg : SLP.Y(1000);
    if (MitPlatzkampf(3, 127))
        KOPlatzkampf(3, y, 127, 124, 125);
    if (MitPlatzkampf(5, 128)) {
        if (bildschirm) {
            KOPlatzkampf(5, y + SLP.Y(100), 128, 121, 122);
        } else {
            // On paper beside the fight for place 3.
            const int rand = SLP.leftborder;
            SLP.leftborder += 3 * SLP.el;
            KOPlatzkampf(5, y, 128, 121, 122);
            SLP.leftborder = rand;
        }
    }
}

void tDoppelKOMaler::DoppelKOHalbfinale128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (bildschirm)
        Ergebnisbox(SLP, 900, 2170);
    KOSeiten128(kDoppelKOHalbfinale, anzahlGesetzte, seite, 161, 900, 4250);
    if (Zeichnen(seite, 5)) {
        if (bildschirm) {
            // Fights 161 to 176 stand in one column already.
            SLP.ybeg -= 8 * SLP.yab;
        } else {
            KOKopf(kDoppelKOHalbfinale, 3, 5, 6, 345);
            Legende(SLP, 0, 990); // at the left margin
            Verkleinern(0.9);
            KOHauptrundeFortsetzen(161, 176, 60, 31);
        }
        KOSpalten({
            {'H', 209, 8, {}},
            {'H', 233, 4, {}},
            {'H', 245, 2, {}},
            {'I', 252, 2, {-2, 251}},
        });
        Trostrundensieger(2, 3);
        zusammen(SLP);
        SiegerLinksAusgeben(254);
    }
    DoKOTrostrunde128(kDoppelKOHalbfinale, seite, true);
    if (!Zeichnen(seite, 6))
        return;
    Verliererspalte(249, {245, 246}, false);
    zusammen(SLP);
    HalbfinaleLabel(251, SLP.xbeg - SLP.el - SLP.wKampfNr);
    SLP.ybeg += SLP.Y(bildschirm ? 1080 : 450);
    if (MitPlatzkampf(3, 255)) {
        KOPlatzkampf(3, SLP.ybeg, 255, 252, 253);
        SLP.ybeg += SLP.Y(100);
    }
    if (MitPlatzkampf(5, 256))
        KOPlatzkampf(5, SLP.ybeg, 256, 249, 250);
}
