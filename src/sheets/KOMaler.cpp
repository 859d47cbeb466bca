// Elimination sheets without, with simple and with double repechage, and the Brazilian system:
// the main round to the final, the repechage below it with the origins of its participants, the
// pool winners and the fights for places 3 and 5.
#include "sheets/KOMaler.h"

#include <QChar>

#include "sheets/Leinwand.h"

namespace {

const QString kOhneTrostrunde = QStringLiteral("KO-System ohne Trostrunde");
const QString kEinfacheTrostrunde = QStringLiteral("KO-System mit einfacher Trostrunde");
const QString kDoppelteTrostrunde = QStringLiteral("KO-System mit doppelter Trostrunde");
const QString kBrasilianisch = QStringLiteral("Brasilianisches System");

} // namespace

// ---- elements -------------------------------------------------------------------------------

void tKOMaler::VerliererAus(const StartlParams& slp, int x, int y, int p_i, int von, int bis,
                            const QString& text) {
    tSchriftZurueck zurueck(C());
    C().SetSchriftGroesse(C().SchriftGroesse() * 3 / 4);
    C().SetSchriftFarbe(kGrau);
    const int yt = y + p_i * slp.yab + slp.izeilenabstand / 4;
    C().TextAus(x, yt, text);
    C().TextAus(x, yt + slp.ygr / 6,
                Kc("kampf", "Kampf") + QLatin1Char(' ') + QString::number(von) + QLatin1Char(' ') +
                    Kc("bis", "bis") + QLatin1Char(' ') + QString::number(bis));
}

void tKOMaler::Poolsieger(const StartlParams& slp, int x, int y, int p_i, int kampf, const QString& text) {
    tSchriftZurueck zurueck(C());
    C().SetSchriftGroesse(C().SchriftGroesse() * 3 / 4);
    C().SetSchriftFarbe(kGrau);
    const int yt = y + p_i * slp.yab + slp.izeilenabstand / 4;
    C().TextAus(x, yt, text);
    C().TextAus(x, yt + slp.ygr / 6, Kc("kampf", "Kampf") + QLatin1Char(' ') + QString::number(kampf));
}

void tKOMaler::PoolNamen(int anzahl) {
    for (int k = 0; k < anzahl; ++k)
        PlatzInStartliste(SLP.xbeg + SLP.wKampfNr - SLP.el,
                          SLP.ybeg + k * SLP.yab + (SLP.ygr - SLP.izeilenabstand) / 2,
                          QStringLiteral("Pool ") + QChar(char16_t(u'A' + k)));
}

// The repechage of the losers against the pool winners: title and measures.
void tKOMaler::KOTrostrundeAnfang(int y, bool mitKampfNr, double abstand, double hoehe) {
    SLP.ybeg = y;
    SLP.xbeg = SLP.leftborder + SLP.el + (mitKampfNr ? SLP.wKampfNr : 0);
    C().SetSchriftFett(true);
    C().TextAus(SLP.leftborder, SLP.ybeg, fQ.cache.stxtTrostrundeAllerVerlierergegen);
    C().SetSchriftFett(false);
    SLP.ybeg += SLP.Y(40);
    SLP.yab = SLP.Y(abstand);
    SLP.ygr = SLP.Y(hoehe);
}

// The letters of the pools whose losers fill the repechage boxes 0, 1, ..., one box apart.
void tKOMaler::PoolBuchstaben(const QString& buchstaben, int x, int y) {
    for (int k = 0; k < buchstaben.size(); ++k)
        PlatzInStartliste(x, y + k * SLP.yab, buchstaben.mid(k, 1));
}

// The letters of the pools between the first two repechage columns, right of box k: below the
// time box of the next column's first line and above the name on its second line.
void tKOMaler::BuchstabenZwischenDenSpalten(const QString& buchstaben) {
    PoolBuchstaben(buchstaben, SLP.xbeg + 2 * SLP.wKampfNr, SLP.ybeg + SheetRunden(2.5 * SLP.izeilenabstand));
}

// The single repechage: pool B's losers fill the first box, pool A's the second.
void tKOMaler::EinfacheTrostrundeAnfang(int y, bool mitKampfNr) {
    KOTrostrundeAnfang(y, mitKampfNr, 108 * 1.35, 53 * 1.35);
    PoolBuchstaben(QStringLiteral("BA"), SLP.leftborder, SLP.ybeg + SLP.ygr / 2);
}

void tKOMaler::Herkuenfte(std::initializer_list<tHerkunft> herkuenfte) {
    for (const tHerkunft& h : herkuenfte)
        VerliererAus(SLP, SLP.xbeg - SLP.el, SLP.ybeg + (h.zweiter ? SLP.ygr : 0), h.box, h.von, h.bis,
                     fQ.cache.stxtVerliererHauptrd + QLatin1Char(' ') + QString::number(h.runde));
}

// The Brazilian main round ends with the pool winners, written right of their boxes.
void tKOMaler::PoolsiegerAusgeben(int von) {
    Kaempfe(von, von + 1, -3, -3, true);
    for (int k = 0; k < 2; ++k)
        PlatzInStartliste(SLP.xbeg + SLP.el + SLP.wKampfNr, SLP.ybeg + k * SLP.yab + SLP.ygr / 3,
                          QStringLiteral("Pool ") + QChar(char16_t(u'A' + k)));
    ManuellerZeitkasten(SLP, 2, false);
}

// The Brazilian repechage winners meet the pool winners: pool A's (fight poolA) in box 0, pool
// B's in box 1, on the second line.
void tKOMaler::PoolsiegerHinzu(int von, int poolA) {
    Kaempfe(von, von + 1, -3, -2);
    for (int k = 0; k < 2; ++k)
        Poolsieger(SLP, SLP.xbeg - SLP.el, SLP.ybeg + SLP.ygr, k, poolA + k,
                   fQ.cache.stxtPoolsieger + QStringLiteral(" Pool ") + QChar(char16_t(u'A' + k)));
}

// ---- the painters ---------------------------------------------------------------------------

void tKOMaler::KOOhneTrostrunde16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kOhneTrostrunde, 0, 1, 1, 340);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.9);
    Ergebnisbox(SLP, 507, 520);
    Legende(SLP, 507, 790);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    hauptr(SLP);
    Kaempfe(13, 14);
    hauptr(SLP);
    Kaempfe(15, 15, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    if (MitPlatzkampf(3, 16)) {
        SLP.ybeg = SLP.Y(640);
        SLP.xbeg = SLP.leftborder + SLP.el + SLP.wKampfNr;
        SLP.yab = SLP.Y(108);
        SLP.ygr = SLP.Y(53);
        Kampfausgabe(0, 16, 13, 14, true);
        Platzlabel(QStringLiteral("3."));
    }
}

void tKOMaler::KOOhneTrostrunde32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kOhneTrostrunde, 1, 1, 2, bildschirm ? 345 : 325);
        if (bildschirm)
            Legende(SLP, 550, 1040);
        else
            Verkleinern(0.94);
        KOErsteSpalte(32, anzahlGesetzte);
        Kaempfe(17, 24);
        hauptr(SLP);
        Kaempfe(25, 28);
        hauptr(SLP);
        Kaempfe(29, 30);
        hauptr(SLP);
        SiegerLinksDaneben(31, 0.5, QStringLiteral("1."));
    }
    if (Zeichnen(seite, 2)) {
        KOKopf(kOhneTrostrunde, 5, 2, 2, 340);
        Verkleinern(0.94);
        if (!bildschirm)
            Legende(SLP, 507, 200);
        Ergebnisbox(SLP, bildschirm ? 550 : 507, bildschirm ? 1150 : 300);
        SLP.ybeg = SLP.Y(bildschirm ? 1150 : 200);
        if (MitPlatzkampf(3, 32))
            KOPlatzkampf(3, SLP.ybeg, 32, 29, 30);
    }
}

void tKOMaler::KOEinfacheTrostrunde16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kEinfacheTrostrunde, 0, 1, 1, 340);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.9);
    Ergebnisbox(SLP, 507, 520);
    Legende(SLP, 507, 990);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    hauptr(SLP);
    Kaempfe(13, 14);
    PoolNamen(2);
    hauptr(SLP);
    Kaempfe(19, 19, -3, -3, true);
    Platzlabel(QStringLiteral("1."));

    EinfacheTrostrundeAnfang(SLP.Y(680), true);
    Kaempfe(15, 16, -2, -2);
    Herkuenfte({{0, false, 1, 5, 8}, {0, true, 2, 11, 12}, {1, false, 1, 1, 4}, {1, true, 2, 9, 10}});
    hinzu(SLP);
    const bool platz3 = MitPlatzkampf(3, 20);
    Verliererspalte(17, {14, 13}, !platz3);
    if (platz3) {
        hinzu(SLP);
        SLP.ygr = SLP.yab;
        Kampfausgabe(0, 20, -3, -3, true);
        Platzlabel(QStringLiteral("3."));
    } else {
        // Both repechage winners are third.
        Platzlabel(QStringLiteral("3."), 2);
    }
    if (MitPlatzkampf(5, 21))
        KOPlatzkampf(5, SLP.Y(990), 21, 17, 18);
}

void tKOMaler::KOEinfacheTrostrunde32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kEinfacheTrostrunde, 1, 1, 2, bildschirm ? 345 : 325);
        if (!bildschirm)
            Verkleinern(0.94);
        Legende(SLP, bildschirm ? 550 : 507, bildschirm ? 1040 : 990);
        KOErsteSpalte(32, anzahlGesetzte);
        Kaempfe(17, 24);
        hauptr(SLP);
        Kaempfe(25, 28);
        hauptr(SLP);
        Kaempfe(29, 30);
        PoolNamen(2);
        hauptr(SLP);
        SiegerLinksDaneben(37, 0.5, QStringLiteral("1."));
    }
    if (Zeichnen(seite, 2)) {
        KOKopf(kEinfacheTrostrunde, 5, 2, 2, 340);
        Verkleinern(0.94);
        Ergebnisbox(SLP, 507, bildschirm ? 1600 : 840);
        EinfacheTrostrundeAnfang(bildschirm ? SLP.Y(1150) : SLP.Y(10), false);
        Kaempfe(31, 32, -2, -2);
        Herkuenfte({{0, false, 1, 9, 16}, {0, true, 2, 21, 24}, {1, false, 1, 1, 8}, {1, true, 2, 17, 20}});
        hinzu(SLP);
        Kaempfe(33, 34, -3, -2);
        Herkuenfte({{0, true, 3, 27, 28}, {1, true, 3, 25, 26}});
        hinzu(SLP);
        const bool platz3 = MitPlatzkampf(3, 38);
        Verliererspalte(35, {30, 29}, !platz3);
        if (platz3) {
            zusammen(SLP);
            Kampfausgabe(0, 38, -3, -3, true);
            Platzlabel(QStringLiteral("3."));
        } else {
            Platzlabel(QStringLiteral("3."), 2);
            zusammen(SLP);
        }
        SLP.ybeg += SLP.Y(300);
        if (MitPlatzkampf(5, 39))
            KOPlatzkampf(5, SLP.ybeg, 39, 35, 36);
    }
}

void tKOMaler::KODoppelteTrostrunde16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kDoppelteTrostrunde, 0, 1, 1, 340);
    SLP.wKampfNr = SheetRunden(SLP.wKampfNr * 0.9);
    Ergebnisbox(SLP, 507, 460);
    Legende(SLP, 507, 960);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    PoolNamen(4);
    hauptr(SLP);
    Kaempfe(19, 20);
    hauptr(SLP);
    Kaempfe(23, 23, -3, -3, true);
    Platzlabel(QStringLiteral("1."));

    KOTrostrundeAnfang(SLP.Y(580), true, 90, 46);
    PoolBuchstaben(QStringLiteral("ABCD"), SLP.leftborder, SLP.ybeg);
    // Box k: the losers of the first round of pool k, then the loser of its pool final.
    for (int k = 0; k < 4; ++k) {
        Kampfausgabe(k, 13, -2, 9 + k, false);
        VerliererAus(SLP, SLP.xbeg - SLP.el, SLP.ybeg, k, 2 * k + 1, 2 * k + 2,
                     fQ.cache.stxtVerliererHauptrd + QStringLiteral(" 1"));
    }
    zusammen(SLP);
    Kaempfe(17, 18);
    hinzu(SLP);
    Repechagefinale(21, {20, 19}, 24);
    if (MitPlatzkampf(5, 25))
        KOPlatzkampf(5, SLP.Y(990), 25, 21, 22);
}

void tKOMaler::KODoppelteTrostrunde32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kDoppelteTrostrunde, 1, 1, 2, bildschirm ? 345 : 325);
        if (!bildschirm)
            Verkleinern(0.94);
        Legende(SLP, bildschirm ? 550 : 500, bildschirm ? 1750 : 990);
        KOErsteSpalte(32, anzahlGesetzte);
        Kaempfe(17, 24);
        hauptr(SLP);
        Kaempfe(25, 28);
        PoolNamen(4);
        hauptr(SLP);
        Kaempfe(39, 40);
        hauptr(SLP);
        SiegerLinksDaneben(43, 0.5, QStringLiteral("1."));
    }
    if (Zeichnen(seite, 2)) {
        KOKopf(kDoppelteTrostrunde, 5, 2, 2, 340);
        Ergebnisbox(SLP, bildschirm ? 550 : 507, bildschirm ? 1000 : 800);
        KOTrostrundeAnfang(bildschirm ? SLP.Y(1150) : SLP.Y(10), false, 118, 58);
        BuchstabenZwischenDenSpalten(QStringLiteral("ABCD"));
        Kaempfe(29, 32, -2, -2);
        for (int k = 0; k < 4; ++k)
            Herkuenfte({{k, false, 1, 4 * k + 1, 4 * k + 4}, {k, true, 2, 2 * k + 17, 2 * k + 18}});
        hinzu(SLP);
        Verliererspalte(33, {25, 26, 27, 28}, false);
        zusammen(SLP);
        Kaempfe(37, 38);
        hinzu(SLP);
        Repechagefinale(41, {40, 39}, 44, [this] { SiegerLinksDaneben(44, 0.5, QStringLiteral("3.")); });
        if (MitPlatzkampf(5, 45))
            KOPlatzkampf(5, SLP.Y(bildschirm ? 1700 : 550), 45, 41, 42);
    }
}

void tKOMaler::Brasilianisch16(int anzahlGesetzte, int seite) {
    if (!Zeichnen(seite, 1))
        return;
    KOKopf(kBrasilianisch, 0, 1, 1, 340);
    Ergebnisbox(SLP, 507, 460);
    Legende(SLP, 507, 990);
    KOErsteSpalte(16, anzahlGesetzte);
    Kaempfe(9, 12);
    hauptr(SLP);
    PoolsiegerAusgeben(13);

    EinfacheTrostrundeAnfang(SLP.Y(580), true);
    Kaempfe(15, 16, -2, -2);
    Herkuenfte({{0, false, 1, 5, 8}, {0, true, 2, 11, 12}, {1, false, 1, 1, 4}, {1, true, 2, 9, 10}});
    hinzu(SLP);
    Verliererspalte(17, {14, 13}, false);
    hinzu(SLP);
    PoolsiegerHinzu(19, 13);
    hinzu(SLP);
    SLP.ygr = SLP.yab;
    Kampfausgabe(0, 21, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    if (MitPlatzkampf(3, 22))
        KOPlatzkampf(3, SLP.Y(890), 22, 19, 20);
    if (MitPlatzkampf(5, 23))
        KOPlatzkampf(5, SLP.Y(990), 23, 17, 18);
}

void tKOMaler::Brasilianisch32(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1)) {
        KOKopf(kBrasilianisch, 1, 1, 2, bildschirm ? 345 : 340);
        Legende(SLP, 507, bildschirm ? 1040 : 990);
        KOErsteSpalte(32, anzahlGesetzte);
        Kaempfe(17, 24);
        hauptr(SLP);
        Kaempfe(25, 28);
        hauptr(SLP);
        PoolsiegerAusgeben(29);
    }
    if (Zeichnen(seite, 2)) {
        KOKopf(kBrasilianisch, 9, 2, 2, 340);
        Verkleinern(0.94);
        Ergebnisbox(SLP, 507, bildschirm ? 1600 : 840);
        EinfacheTrostrundeAnfang(bildschirm ? SLP.Y(1150) : SLP.Y(10), false);
        Kaempfe(31, 32, -2, -2);
        Herkuenfte({{0, false, 1, 9, 16}, {0, true, 2, 21, 24}, {1, false, 1, 1, 8}, {1, true, 2, 17, 20}});
        hinzu(SLP);
        Kaempfe(33, 34, -3, -2);
        Herkuenfte({{0, true, 3, 27, 28}, {1, true, 3, 25, 26}});
        hinzu(SLP);
        Verliererspalte(35, {30, 29}, false);
        hinzu(SLP);
        PoolsiegerHinzu(37, 29);
        hinzu(SLP);
        SLP.ygr = SLP.yab;
        Kampfausgabe(0, 39, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
        SLP.ybeg += SLP.Y(200);
        if (MitPlatzkampf(3, 40)) {
            KOPlatzkampf(3, SLP.ybeg, 40, 37, 38);
            SLP.ybeg += SLP.Y(100);
        }
        if (MitPlatzkampf(5, 41))
            KOPlatzkampf(5, SLP.ybeg, 41, 35, 36);
    }
}

// A printed page that starts again with the column the page before ended with carried, at the
// left margin (where its winners came from is on the page before) under its title.
void tKOMaler::KOFortsetzung(const QString& system, int bereich, int teil, int logoX, int abstandOben,
                             double faktor, double abstand, double hoehe, int von, int bis) {
    KOKopf(system, bereich, teil, SeitenAnzahl(fQ.cache), logoX);
    SLP.ybeg += SLP.Y(abstandOben);
    Verkleinern(faktor);
    Legende(SLP, 507, 990);
    KOHauptrundeFortsetzen(von, bis, abstand, hoehe);
}

void tKOMaler::KOSeite64Fortsetzung(const QString& system, int abstandOben) {
    KOFortsetzung(system, 2, 2, 345, abstandOben, 0.93, 67, 34, 49, 56);
}

// Where the repechage of a sheet of 128 starts: below the main round on screen, on a page of its
// own in print. Returns the y of its title.
int tKOMaler::KOTrostrundenSeite128(const QString& system, int teil, double faktor, int ergebnisY) {
    if (fSeite == AlleSeiten) {
        // The measures are still those of the narrowed main round; the result box stands beside
        // the main round (KOErgebnisbox128).
        return SLP.Y(2150);
    }
    KOKopf(system, 9, teil, SeitenAnzahl(fQ.cache), 345);
    Verkleinern(faktor);
    Ergebnisbox(SLP, 507, ergebnisY);
    return SLP.Y(10);
}

// The notes of a repechage column with one box per pool: box k takes the losers of fights
// erster + k * jePool onwards of main round runde, on its first or second line.
void tKOMaler::KOHerkuenfteJePool(int pools, int runde, bool zweiter, int erster, int jePool) {
    for (int k = 0; k < pools; ++k)
        VerliererAus(SLP, SLP.xbeg - SLP.el, SLP.ybeg + (zweiter ? SLP.ygr : 0), k, erster + k * jePool,
                     erster + (k + 1) * jePool - 1,
                     fQ.cache.stxtVerliererHauptrd + QLatin1Char(' ') + QString::number(runde));
}

void tKOMaler::KOOhneTrostrunde64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kOhneTrostrunde, anzahlGesetzte, seite, 700, 1350);
    if (Zeichnen(seite, 2)) {
        if (!bildschirm)
            KOSeite64Fortsetzung(kOhneTrostrunde, 40);
        hauptr(SLP);
        Kaempfe(57, 60);
        hauptr(SLP);
        Kaempfe(61, 62);
        zusammen(SLP);
        Kaempfe(63, 63, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
        // Printed, below the final: right of it its winner, result line and label take the room.
        Ergebnisbox(SLP, bildschirm ? 700 : 507, bildschirm ? 1050 : 460);
        SLP.ybeg = bildschirm ? SLP.Y(1150) : SLP.ybeg + SLP.Y(500);
        SLP.ybeg += SLP.Y(20);
        if (MitPlatzkampf(3, 64))
            KOPlatzkampf(3, SLP.ybeg, 64, 61, 62);
    }
}

void tKOMaler::KOEinfacheTrostrunde64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kEinfacheTrostrunde, anzahlGesetzte, seite, 700, 1550);
    if (!Zeichnen(seite, 2))
        return;
    if (!bildschirm)
        KOSeite64Fortsetzung(kEinfacheTrostrunde, 0);
    hauptr(SLP);
    Kaempfe(57, 60);
    hauptr(SLP);
    Kaempfe(61, 62);
    PoolNamen(2);
    zusammen(SLP);
    Kaempfe(71, 71, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    // Printed, below the final: right of it its winner, result line and label take the room.
    Ergebnisbox(SLP, bildschirm ? 700 : 507, bildschirm ? 1050 : 460);

    KOTrostrundeAnfang(bildschirm ? SLP.Y(1150) : SLP.ybeg + SLP.Y(500), false, 118, 58);
    BuchstabenZwischenDenSpalten(QStringLiteral("BA"));
    Kaempfe(63, 64, -2, -2);
    Herkuenfte({{0, false, 1, 17, 32}, {0, true, 2, 41, 48}, {1, false, 1, 1, 16}, {1, true, 2, 33, 40}});
    hinzu(SLP);
    Kaempfe(65, 66, -3, -2);
    Herkuenfte({{0, true, 3, 53, 56}, {1, true, 3, 49, 52}});
    hinzu(SLP);
    Kaempfe(67, 68, -3, -2);
    Herkuenfte({{0, true, 4, 59, 60}, {1, true, 4, 57, 58}});
    hinzu(SLP);
    Repechagefinale(69, {62, 61}, 72);
    // Printed, the fight for place 5 must end above the page foot.
    SLP.ybeg += SLP.Y(bildschirm ? 200 : 150);
    if (MitPlatzkampf(5, 73))
        KOPlatzkampf(5, SLP.ybeg, 73, 69, 70);
}

void tKOMaler::KOOhneTrostrunde128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    KOErgebnisbox128();
    if (Zeichnen(seite, 1))
        KOSeiteBreit(kOhneTrostrunde, 128, anzahlGesetzte, seite, 1, 900, 2150);
    if (Zeichnen(seite, 2))
        KOSeiteBreit(kOhneTrostrunde, 128, anzahlGesetzte, seite, 2, 900, 2150);
    if (!Zeichnen(seite, 3))
        return;
    if (bildschirm) {
        // Back to the top of the column whose halves the two parts above drew.
        SLP.ybeg -= 8 * SLP.yab;
    } else {
        SLP.ybeg = SLP.Y(50);
        KOFortsetzung(kOhneTrostrunde, 3, 3, 345, 0, 0.9, 50, 25, 97, 112);
    }
    hauptr(SLP);
    Kaempfe(113, 120);
    hauptr(SLP);
    Kaempfe(121, 124);
    hauptr(SLP);
    Kaempfe(125, 126);
    hauptr(SLP);
    Kaempfe(127, 127, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    if (!bildschirm)
        Ergebnisbox(SLP, 507, 700);
    if (MitPlatzkampf(3, 128))
        KOPlatzkampf(3, SLP.Y(bildschirm ? 2150 : 900), 128, 125, 126);
}

// The repechage of the single repechage and the Brazilian system of 128 up to the losers of the
// fifth main round: the losers of each main round against the pool finalists, pool B's in box 0,
// pool A's in box 1.
void tKOMaler::KOTrostrunde128(int y) {
    KOTrostrundeAnfang(y, false, 118, 58);
    BuchstabenZwischenDenSpalten(QStringLiteral("BA"));
    Kaempfe(127, 128, -2, -2);
    Herkuenfte({{0, false, 1, 33, 64}, {0, true, 2, 81, 96}, {1, false, 1, 1, 32}, {1, true, 2, 65, 80}});
    hinzu(SLP);
    Kaempfe(129, 130, -3, -2);
    Herkuenfte({{0, true, 3, 105, 112}, {1, true, 3, 97, 104}});
    hinzu(SLP);
    Kaempfe(131, 132, -3, -2);
    Herkuenfte({{0, true, 4, 117, 120}, {1, true, 4, 113, 116}});
    hinzu(SLP);
}

void tKOMaler::Trostrunde128Runde5(bool weitertragen) {
    Kaempfe(133, 134, -3, -2, weitertragen);
    Herkuenfte({{0, true, 5, 123, 124}, {1, true, 5, 121, 122}});
}

// Printed, a column of two boxes ends the upper part of the page carried and starts the lower
// part again at the left margin under the title of the semi-finals and the final; on screen it
// is drawn once.
void tKOMaler::KOSpalteUmbrechen(const std::function<void(bool weitertragen)>& spalte) {
    if (fSeite != AlleSeiten) {
        spalte(true);
        ManuellerZeitkasten(SLP, 2, false);
        SLP.ybeg += SLP.Y(200);
        // Room on the left for the lines, names and loser marks of the repeated column.
        SLP.xbeg = SLP.leftborder + SLP.el + SLP.wKampfNr;
        C().SetSchriftFett(true);
        C().TextAus(SLP.leftborder, SLP.ybeg, fQ.cache.stxtHalbfinaleundFinale);
        C().SetSchriftFett(false);
        SLP.ybeg += 2 * SLP.izeilenabstand;
    }
    spalte(false);
}

void tKOMaler::KOEinfacheTrostrunde128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    KOErgebnisbox128();
    if (Zeichnen(seite, 1))
        KOSeiteBreit(kEinfacheTrostrunde, 128, anzahlGesetzte, seite, 1, 900, 2550);
    if (Zeichnen(seite, 2))
        KOSeiteBreit(kEinfacheTrostrunde, 128, anzahlGesetzte, seite, 2, 900, 2550);
    if (Zeichnen(seite, 3)) {
        if (bildschirm)
            SLP.ybeg -= 8 * SLP.yab;
        else
            KOFortsetzung(kEinfacheTrostrunde, 3, 3, 345, 0, 0.9, 67, 34, 97, 112);
        hauptr(SLP);
        Kaempfe(113, 120);
        hauptr(SLP);
        Kaempfe(121, 124);
        hauptr(SLP);
        Kaempfe(125, 126);
        PoolNamen(2);
        hauptr(SLP);
        Kaempfe(137, 137, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
    }
    if (!Zeichnen(seite, 4))
        return;
    KOTrostrunde128(KOTrostrundenSeite128(kEinfacheTrostrunde, 4, 0.95, 800));
    KOSpalteUmbrechen([this](bool weitertragen) { Trostrunde128Runde5(weitertragen); });
    hinzu(SLP);
    Repechagefinale(135, {126, 125}, 138);
    SLP.ybeg += SLP.Y(200);
    if (MitPlatzkampf(5, 139))
        KOPlatzkampf(5, SLP.ybeg, 139, 135, 136);
}

void tKOMaler::Brasilianisch64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kBrasilianisch, anzahlGesetzte, seite, 800, 1550);
    if (!Zeichnen(seite, 2))
        return;
    if (!bildschirm)
        KOSeite64Fortsetzung(kBrasilianisch, 0);
    hauptr(SLP);
    Kaempfe(57, 60);
    hauptr(SLP);
    PoolsiegerAusgeben(61);
    Ergebnisbox(SLP, bildschirm ? 800 : 507, bildschirm ? 1050 : 200);

    // Printed, the repechage's six columns from the margin are narrowed a little more than the
    // main round above, so that the last one ends inside the page.
    if (!bildschirm)
        Verkleinern(0.97);
    KOTrostrundeAnfang(bildschirm ? SLP.Y(1150) : SLP.ybeg + SLP.Y(500), false, 118, 58);
    BuchstabenZwischenDenSpalten(QStringLiteral("BA"));
    Kaempfe(63, 64, -2, -2);
    Herkuenfte({{0, false, 1, 17, 32}, {0, true, 2, 41, 48}, {1, false, 1, 1, 16}, {1, true, 2, 33, 40}});
    hinzu(SLP);
    Kaempfe(65, 66, -3, -2);
    Herkuenfte({{0, true, 3, 53, 56}, {1, true, 3, 49, 52}});
    hinzu(SLP);
    Kaempfe(67, 68, -3, -2);
    Herkuenfte({{0, true, 4, 59, 60}, {1, true, 4, 57, 58}});
    hinzu(SLP);
    Verliererspalte(69, {62, 61}, false);
    hinzu(SLP);
    PoolsiegerHinzu(71, 61);
    zusammen(SLP);
    SiegerLinksDaneben(73, 0.25, QStringLiteral("1."));
    SLP.ybeg += SLP.Y(100);
    if (MitPlatzkampf(3, 74)) {
        KOPlatzkampf(3, SLP.ybeg, 74, 71, 72);
        SLP.ybeg += SLP.Y(80);
    }
    if (MitPlatzkampf(5, 75))
        KOPlatzkampf(5, SLP.ybeg, 75, 69, 70);
}

void tKOMaler::Brasilianisch128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    KOErgebnisbox128();
    if (Zeichnen(seite, 1))
        KOSeiteBreit(kBrasilianisch, 128, anzahlGesetzte, seite, 1, 900, 2650);
    if (Zeichnen(seite, 2))
        KOSeiteBreit(kBrasilianisch, 128, anzahlGesetzte, seite, 2, 900, 2650);
    if (Zeichnen(seite, 3)) {
        if (bildschirm)
            SLP.ybeg -= 8 * SLP.yab;
        else
            KOFortsetzung(kBrasilianisch, 3, 3, 345, 0, 0.9, 67, 34, 97, 112);
        hauptr(SLP);
        Kaempfe(113, 120);
        hauptr(SLP);
        Kaempfe(121, 124);
        hauptr(SLP);
        PoolsiegerAusgeben(125);
    }
    if (!Zeichnen(seite, 4))
        return;
    KOTrostrunde128(KOTrostrundenSeite128(kBrasilianisch, 4, 0.95, 700));
    Trostrunde128Runde5(false);
    hinzu(SLP);
    KOSpalteUmbrechen([this](bool weitertragen) { Verliererspalte(135, {126, 125}, weitertragen); });
    hinzu(SLP);
    PoolsiegerHinzu(137, 125);
    zusammen(SLP);
    Kampfausgabe(0, 139, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.ybeg += SLP.Y(200);
    if (MitPlatzkampf(3, 140)) {
        KOPlatzkampf(3, SLP.ybeg, 140, 137, 138);
        SLP.ybeg += SLP.Y(80);
    }
    if (MitPlatzkampf(5, 141))
        KOPlatzkampf(5, SLP.ybeg, 141, 135, 136);
}

void tKOMaler::KODoppelteTrostrunde64(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    if (Zeichnen(seite, 1))
        KOSeite64(kDoppelteTrostrunde, anzahlGesetzte, seite, 800, 1750);
    if (Zeichnen(seite, 2)) {
        if (!bildschirm)
            KOFortsetzung(kDoppelteTrostrunde, 2, 2, 340, 0, 1.0, 67, 34, 49, 56);
        hauptr(SLP);
        Kaempfe(57, 60);
        PoolNamen(4);
        hauptr(SLP);
        Kaempfe(75, 76);
        zusammen(SLP);
        Kaempfe(79, 79, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
    }
    if (!Zeichnen(seite, 3))
        return;
    int y = SLP.Y(1150);
    if (bildschirm) {
        Ergebnisbox(SLP, 800, 1100);
    } else {
        KOKopf(kDoppelteTrostrunde, 5, 3, 3, 340);
        // Narrowed so that the six columns from the margin end inside the page.
        Verkleinern(0.9);
        Ergebnisbox(SLP, 507, 800);
        y = SLP.Y(10);
    }
    KOTrostrundeAnfang(y, false, 118, 58);
    BuchstabenZwischenDenSpalten(QStringLiteral("ABCD"));
    Kaempfe(61, 64, -2, -2);
    KOHerkuenfteJePool(4, 1, false, 1, 8);
    KOHerkuenfteJePool(4, 2, true, 33, 4);
    hinzu(SLP);
    Kaempfe(65, 68, -3, -2);
    KOHerkuenfteJePool(4, 3, true, 49, 2);
    hinzu(SLP);
    Verliererspalte(69, {57, 58, 59, 60}, false);
    zusammen(SLP);
    Kaempfe(73, 74);
    hinzu(SLP);
    Repechagefinale(77, {76, 75}, 80, [this] { SiegerLinksDaneben(80, 0.5, QStringLiteral("3.")); });
    if (MitPlatzkampf(5, 81))
        KOPlatzkampf(5, SLP.Y(bildschirm ? 1700 : 550), 81, 77, 78);
}

void tKOMaler::KODoppelteTrostrunde128(int anzahlGesetzte, int seite) {
    const bool bildschirm = seite == AlleSeiten;
    KOErgebnisbox128();
    if (Zeichnen(seite, 1))
        KOSeiteBreit(kDoppelteTrostrunde, 128, anzahlGesetzte, seite, 1, 900, 2950);
    if (Zeichnen(seite, 2))
        KOSeiteBreit(kDoppelteTrostrunde, 128, anzahlGesetzte, seite, 2, 900, 2950);
    if (Zeichnen(seite, 3)) {
        if (bildschirm)
            SLP.ybeg -= 8 * SLP.yab;
        else
            KOFortsetzung(kDoppelteTrostrunde, 3, 3, 345, 0, 0.9, 67, 34, 97, 112);
        hauptr(SLP);
        Kaempfe(113, 120);
        hauptr(SLP);
        Kaempfe(121, 124);
        PoolNamen(4);
        hauptr(SLP);
        Kaempfe(143, 144);
        zusammen(SLP);
        Kaempfe(147, 147, -3, -3, true);
        Platzlabel(QStringLiteral("1."));
    }
    if (!Zeichnen(seite, 4))
        return;
    KOTrostrundeAnfang(KOTrostrundenSeite128(kDoppelteTrostrunde, 4, 0.93, 800), false, 118, 58);
    BuchstabenZwischenDenSpalten(QStringLiteral("ABCD"));
    Kaempfe(125, 128, -2, -2);
    KOHerkuenfteJePool(4, 1, false, 1, 16);
    KOHerkuenfteJePool(4, 2, true, 65, 8);
    hinzu(SLP);
    Kaempfe(129, 132, -3, -2);
    KOHerkuenfteJePool(4, 3, true, 97, 4);
    hinzu(SLP);
    Kaempfe(133, 136, -3, -2);
    KOHerkuenfteJePool(4, 4, true, 113, 2);
    hinzu(SLP);
    Verliererspalte(137, {121, 122, 123, 124}, false);
    zusammen(SLP);
    if (!bildschirm) {
        // Printed, the small final starts again below at the left margin, its names on the lines
        // in front of it.
        Kaempfe(141, 142, -3, -3, true);
        ManuellerZeitkasten(SLP, 2, false);
        SLP.xbeg = SLP.leftborder + SLP.el;
        SLP.ybeg += SheetRunden(1.5 * SLP.yab);
        SLP.yab = SLP.Y(118);
        SLP.ygr = SLP.Y(58);
        C().SetSchriftFett(true);
        C().TextAus(SLP.leftborder, SLP.ybeg, fQ.cache.stxtKleinesFinale);
        C().SetSchriftFett(false);
        SLP.ybeg += 2 * SLP.izeilenabstand;
    }
    Kaempfe(141, 142);
    hinzu(SLP);
    const bool platz5 = MitPlatzkampf(5, 149);
    const bool platz3 = Repechagefinale(145, {144, 143}, 148);
    // On screen the fight for place 5 stands further down, below the notes of the repechage's
    // lower boxes; after the fight for place 3 less, or it would leave the picture.
    SLP.ybeg += SLP.Y(200) + (bildschirm && platz5 ? SLP.Y(platz3 ? 100 : 400) : 0);
    if (platz5)
        KOPlatzkampf(5, SLP.ybeg, 149, 145, 146);
}
