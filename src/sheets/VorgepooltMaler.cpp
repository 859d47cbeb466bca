// Pre-pooled sheets, with the pools of the NJV: the pool tables, the play-off blocks of each pool,
// the final and repechage rounds of the pool winners and the fights for places 3 and 5.
#include "sheets/VorgepooltMaler.h"

#include <QChar>

#include "progress/Ergebnis.h"
#include "sheets/Leinwand.h"
#include "systems/Codes.h"

namespace {

QString TitelUp(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x + QLatin1Char(' ') + plaetze +
           QStringLiteral(": Stichkämpfe \"UP\" nach neuer Auslosung");
}

QString TitelDown(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x +
           (plaetze.isEmpty() ? QString() : QLatin1Char(' ') + plaetze) +
           QStringLiteral(": Stichkämpfe \"DOWN\" nach neuer Auslosung");
}

QString TitelKO(const QString& x, const QString& plaetze) {
    return QStringLiteral("Bei Gleichstand Pool ") + x + QLatin1Char(' ') + plaetze +
           QStringLiteral(": Stichkämpfe KO-System mit doppelter Trostrunde nach neuer Auslosung");
}

} // namespace

// ---- play-off blocks of a pool ------------------------------------------------------------

void tVorgepooltMaler::StichkampfUPAusgeben(int k, int a, int pool) {
    UpBlock(k, k + 1, a + 2, pool, false);
}

void tVorgepooltMaler::StichkampfDOWNAusgeben(int k, int a, int pool) {
    DownBlock(k, k + 1, a + 2, pool, QStringLiteral("1."), QStringLiteral("2."));
}

void tVorgepooltMaler::StichkampfKOAusgeben(int k, int a, int pool) {
    KOBlock(k, k + 1, k + 2, k + 4, k + 3, a + 2, a + 3, a + 4, pool);
}

// ---- final rounds of the pre-pooled sheets --------------------------------------------------

void tVorgepooltMaler::FinalrundeAnfang(const QString& titel) {
    TitelzeileJGJVorgepoolt(SLP.xbeg, titel);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.xbeg = SLP.leftborder + SLP.wKampfNr + SLP.el;
    SLP.ybeg = SLP.iy;
}

void tVorgepooltMaler::Herkunft(int box, const QString& erster, const QString& zweiter) {
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + box * SLP.yab - SLP.ygr / 2, erster);
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + box * SLP.yab + SLP.ygr / 2, zweiter);
}

void tVorgepooltMaler::HalbfinaleUndFinaleAusgeben(int f) {
    FinalrundeAnfang(fQ.cache.stxtHalbfinaleundFinale);
    Herkunft(0, QStringLiteral("A1"), QStringLiteral("B2"));
    Herkunft(1, QStringLiteral("A2"), QStringLiteral("B1"));
    Kampfausgabe(0, f, -2, -2, false);
    Kampfausgabe(1, f, -2, -2, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 2, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 3 * SLP.yab / 2;
}

void tVorgepooltMaler::FinalrundeVierPoolsAusgeben(int f, bool mitLos) {
    FinalrundeAnfang(Kc("Finalrunde", "Finalrunde"));
    // The seconds come through the draw pair: the pair of B and D (fight 78) into boxes 0 and 1,
    // that of A and C (fight 77) into boxes 2 and 3.
    const auto paar = [&](int losKampf, const QString& rot, const QString& weiss, const QString& offenRot,
                          const QString& offenWeiss) -> std::pair<QString, QString> {
        if (!mitLos)
            return {rot, weiss};
        const tEinKampf& los = K(losKampf);
        if (los.Status < ksKampflos)
            return {offenRot, offenWeiss};
        return los.SiegerFarbe == Rot ? std::pair{rot, weiss} : std::pair{weiss, rot};
    };
    const auto bd = paar(78, QStringLiteral("B   2"), QStringLiteral("D   2"), QStringLiteral("B/D2"),
                         QStringLiteral("D/B2"));
    const auto ac = paar(77, QStringLiteral("A   2"), QStringLiteral("C   2"), QStringLiteral("A/C2"),
                         QStringLiteral("C/A2"));
    Herkunft(0, QStringLiteral("A   1"), bd.first);
    Herkunft(1, QStringLiteral("C   1"), bd.second);
    Herkunft(2, QStringLiteral("B   1"), ac.first);
    Herkunft(3, QStringLiteral("D   1"), ac.second);
    SLP.xbeg += SLP.wKampfNr;
    for (int b = 0; b < 4; ++b)
        Kampfausgabe(b, f, -2, -2, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 4, -3, -3, false);
    Kampfausgabe(1, f + 4, -3, -3, false);
    PlatzInStartliste(SLP.xbeg + 2 * SLP.wKampfNr, SLP.ybeg - SLP.ygr / 4, QStringLiteral("Pool I"));
    PlatzInStartliste(SLP.xbeg + 2 * SLP.wKampfNr, SLP.ybeg + SLP.yab - SLP.ygr / 4,
                      QStringLiteral("Pool II"));
    zusammen(SLP);
    Kampfausgabe(0, f + 8, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 3 * SLP.yab;
}

void tVorgepooltMaler::FinalrundeAchtPoolsAusgeben(int f) {
    FinalrundeAnfang(Kc("Finalrunde", "Finalrunde"));
    static const char* const herkunft[8][2] = {{"A   1", "H   2"}, {"B   1", "G   2"}, {"C   1", "F   2"},
                                               {"D   1", "E   2"}, {"E   1", "A   2"}, {"F   1", "B   2"},
                                               {"G   1", "C   2"}, {"H   1", "D   2"}};
    for (int b = 0; b < 8; ++b)
        Herkunft(b, QString::fromLatin1(herkunft[b][0]), QString::fromLatin1(herkunft[b][1]));
    SLP.xbeg += SLP.wKampfNr;
    for (int b = 0; b < 8; ++b)
        Kampfausgabe(b, f, -2, -2, false);
    zusammen(SLP);
    for (int b = 0; b < 4; ++b)
        Kampfausgabe(b, f + 8, -3, -3, false);
    PlatzInStartliste(SLP.xbeg + SLP.wKampfNr, SLP.ybeg + SLP.yab - 3 * SLP.ygr / 4,
                      QStringLiteral("Pool I"));
    PlatzInStartliste(SLP.xbeg + SLP.wKampfNr, SLP.ybeg + 3 * SLP.yab - 3 * SLP.ygr / 4,
                      QStringLiteral("Pool II"));
    zusammen(SLP);
    Kampfausgabe(0, f + 12, -3, -3, false);
    Kampfausgabe(1, f + 12, -3, -3, false);
    zusammen(SLP);
    Kampfausgabe(0, f + 18, -3, -3, true);
    Platzlabel(QStringLiteral("1."));
    SLP.yab = SLP.Y(67);
    SLP.ygr = SLP.Y(34);
    SLP.ybeg += 6 * SLP.yab;
}

void tVorgepooltMaler::Trostrunde(int f, bool achtPools) {
    SLP.xbeg = SLP.leftborder;
    SLP.iy = SLP.ybeg;
    TitelzeileJGJVorgepoolt(SLP.xbeg, fQ.cache.stxtTrostrundeAllerVerlierergegen);
    SLP.xbeg = SLP.leftborder + SLP.el + SLP.wKampfNr;
    SLP.ybeg += SLP.Y(40);
    SLP.yab = SLP.Y(100);
    SLP.ygr = SLP.Y(achtPools ? 50 : 68);
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + SLP.ygr / 4, QStringLiteral("I"));
    PlatzInStartliste(SLP.leftborder, SLP.ybeg + SLP.yab + SLP.ygr / 4, QStringLiteral("II"));
    int g = f;
    if (achtPools) {
        Kampfausgabe(0, f, -2, -2, false);
        Kampfausgabe(1, f, -2, -2, false);
        hinzu(SLP);
        g = f + 2;
    }
    if (fQ.cache.bKampfumPLatz3) {
        Kampfausgabe(0, g, -2, f - 2, false);
        Kampfausgabe(1, g, -2, f - 1, false);
        zusammen(SLP);
        Kampfausgabe(0, g + 3, -3, -3, true);
        Platzlabel(QStringLiteral("3."));
    } else {
        for (int b = 0; b < 2; ++b) {
            Kampfausgabe(b, g, -2, f - 2 + b, true);
            PlatzInStartliste(SLP.xbeg + SLP.el + SLP.wKampfNr,
                              SLP.ybeg + b * SLP.yab + SLP.ygr / 2 - SLP.wKampfNr, QStringLiteral("3."));
        }
        ManuellerZeitkasten(SLP, 2, false);
    }
    SLP.ybeg += SLP.Y(200);
    SLP.iy = SLP.ybeg;
    if (!achtPools) {
        SLP.yab = SLP.Y(67);
        SLP.ygr = SLP.Y(34);
    }
    if (fQ.cache.bKampfumPLatz5 || K(g + 4).KampfInKampfliste)
        KampfUmPlatz5Ausgeben(g + 4, f, f + 1, 0);
}

void tVorgepooltMaler::TrostrundeVierPoolsAusgeben(int f) {
    Trostrunde(f, false);
}

void tVorgepooltMaler::TrostrundeAchtPoolsAusgeben(int f) {
    Trostrunde(f, true);
}

void tVorgepooltMaler::KampfUmPlatz(int platz, int kampf, int code1, int code2, int xversatz) {
    SLP.iy = SLP.ybeg;
    SLP.xbeg = xversatz + SLP.leftborder;
    TitelzeileJGJVorgepoolt(SLP.xbeg,
                            Kc("KampfumPlatz", "Kampf um Platz") + QLatin1Char(' ') + QString::number(platz));
    SLP.iy += SLP.iAbschnittabstandJGJ;
    SLP.xbeg = xversatz + SLP.leftborder + SLP.wKampfNr + SLP.el;
    SLP.ybeg = SLP.iy;
    Kampfausgabe(0, kampf, code1, code2, true);
    Platzlabel(QString::number(platz) + QLatin1Char('.'));
    if (platz == 3) {
        SLP.ybeg += SLP.yab;
        return;
    }
    const int x = SLP.xbeg - SLP.el - SLP.wKampfNr;
    if (code1 == -2)
        PlatzInStartliste(x, SLP.ybeg - SLP.ygr / 2, QStringLiteral("A3"));
    if (code2 == -2)
        PlatzInStartliste(x, SLP.ybeg + SLP.ygr / 2, QStringLiteral("B3"));
    // The block below starts under this one.
    SLP.iy = SLP.ybeg + SLP.ygr + SLP.iAbschnittabstandJGJ;
}

void tVorgepooltMaler::KampfUmPlatz3Ausgeben(int kampf, int code1, int code2, int xversatz) {
    KampfUmPlatz(3, kampf, code1, code2, xversatz);
}

void tVorgepooltMaler::KampfUmPlatz5Ausgeben(int kampf, int code1, int code2, int xversatz) {
    KampfUmPlatz(5, kampf, code1, code2, xversatz);
}

// ---- the painters ---------------------------------------------------------------------------

void tVorgepooltMaler::PoolTabelle(int pool, int anzTN, int anzKaempfe) {
    SLP.xbeg = SLP.leftborder;
    // Fifteen fight columns leave the names no room: narrower columns, as the round robin of six.
    const StartlParams vorher = SLP;
    if (anzKaempfe == 15) {
        SLP.icwKampfVorgepoolt = SheetRunden(0.7 * SLP.icwKampfVorgepoolt);
        SLP.icwPlatz = SheetRunden(0.7 * SLP.icwPlatz);
        SLP.icwTeilnehmer += SLP.icwPlatz;
    }
    TitelzeileJGJVorgepoolt(SLP.xbeg, QStringLiteral("Pool ") + PoolBuchstabe(pool));
    const tErgebnisCache* quelle = pool >= 1 && pool <= 8 ? fQ.pools[std::size_t(pool)] : nullptr;
    if (quelle) {
        tErgebnisCache tabelle(*quelle);
        tabelle.Sortieren(2);
        VorgepooltNeuAusgeben(tabelle, anzTN, anzKaempfe, pool);
    } else {
        tErgebnisCache tabelle(fQ.cache.Kontext());
        VorgepooltNeuAusgeben(tabelle, anzTN, anzKaempfe, pool);
    }
    SLP.icwKampfVorgepoolt = vorher.icwKampfVorgepoolt;
    SLP.icwPlatz = vorher.icwPlatz;
    SLP.icwTeilnehmer = vorher.icwTeilnehmer;
    SLP.iy += SLP.iAbschnittabstandJGJ;
}

void tVorgepooltMaler::Boxen(int seite, int xErgebnis, int yBildschirm, int yDruck, int xLegende,
                             int yLegBildschirm, int yLegDruck) {
    const bool bildschirm = seite == AlleSeiten;
    Ergebnisbox(SLP, xErgebnis, bildschirm ? yBildschirm : yDruck);
    Legende(SLP, xLegende, bildschirm ? yLegBildschirm : yLegDruck);
}

void tVorgepooltMaler::PlatzKaempfe(int platz3, int a, int b, int platz5) {
    // Clear of the big place labels of the semi-finals above.
    SLP.ybeg += SLP.iAbschnittabstandJGJ / 2;
    if (MitPlatzkampf(3, platz3))
        KampfUmPlatz3Ausgeben(platz3, a, b, 0);
    if (platz5 > 0 && MitPlatzkampf(5, platz5))
        KampfUmPlatz5Ausgeben(platz5, -2, -2, 0);
}

void tVorgepooltMaler::Vorgepoolt5TN() {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 1, true);
    Teil(1, 120);
    PoolTabelle(1, 3, 3);
    PoolTabelle(2, 2, 1);
    Regel(true);
    Titel(TitelDown(QStringLiteral("A"), QString()));
    DownBlock(5, 6, 8, 1, QStringLiteral("1."), QStringLiteral("2."));
    Abschnitt();
    HalbfinaleUndFinaleAusgeben(7);
    PlatzKaempfe(10, 7, 8, 0);
    Boxen(AlleSeiten, 495, 840, 840, 300, 980, 980);
}

void tVorgepooltMaler::Vorgepoolt6TN(int seite) {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 90);
        PoolTabelle(1, 3, 3);
        PoolTabelle(2, 3, 3);
        Regel(true);
        Titel(TitelDown(QStringLiteral("A"), QString()));
        DownBlock(7, 9, 9, 1, QStringLiteral("1."), QStringLiteral("2. "));
        Titel(TitelDown(QStringLiteral("B"), QString()));
        DownBlock(8, 10, 12, 2, QStringLiteral("1."), QStringLiteral("2."));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(11);
        PlatzKaempfe(14, 11, 12, 15);
        Boxen(seite, 495, 1230, 840, 300, 1380, 990);
    }
}

void tVorgepooltMaler::Vorgepoolt7TN(int seite) {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 4, 6);
        PoolTabelle(2, 3, 3);
        Regel(true);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        UpBlock(10, 11, 10, 1, true);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3")));
        DownBlock(12, 13, 13, 1, QStringLiteral("1."), QStringLiteral("2. "));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelDown(QStringLiteral("B"), QString()));
        DownBlock(14, 15, 16, 2, QStringLiteral("1."), QStringLiteral("2."));
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(16);
        PlatzKaempfe(19, 16, 17, 20);
        Boxen(seite, 495, 1450, 840, 300, 1600, 990);
    }
}

void tVorgepooltMaler::Vorgepoolt8TN(int seite) {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 2, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 4, 6);
        PoolTabelle(2, 4, 6);
        Regel(true);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        UpBlock(13, 14, 11, 1, true);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3")));
        DownBlock(15, 16, 14, 1, QStringLiteral("1."), QStringLiteral("2. "));
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelUp(QStringLiteral("B"), QStringLiteral("2-4")));
        UpBlock(17, 18, 17, 2, true);
        Titel(TitelDown(QStringLiteral("B"), QStringLiteral("1-3")));
        DownBlock(19, 20, 20, 2, QStringLiteral("1."), QStringLiteral("2."));
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(21);
        PlatzKaempfe(24, 21, 22, 25);
        Boxen(seite, 495, 1600, 840, 300, 1750, 990);
    }
}

void tVorgepooltMaler::Vorgepoolt10TN(int seite) {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 3, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        PoolTabelle(1, 5, 10);
        PoolTabelle(2, 5, 10);
        Regel(false);
        Titel(TitelUp(QStringLiteral("A"), QStringLiteral("2-4")));
        StichkampfUPAusgeben(21, 11, 1);
    }
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        Titel(TitelDown(QStringLiteral("A"), QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(23, 14, 1);
        Titel(TitelKO(QStringLiteral("A"), QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        KOBlock(25, 26, 27, 28, 29, 19, 20, 21, 1);
        Titel(TitelUp(QStringLiteral("B"), QStringLiteral("2-4")));
        StichkampfUPAusgeben(30, 22, 2);
    }
    if (Zeichnen(seite, 3)) {
        Teil(3, 100);
        Titel(TitelDown(QStringLiteral("B"), QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(32, 25, 2);
        Titel(TitelKO(QStringLiteral("B"), QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        StichkampfKOAusgeben(34, 28, 2);
        Abschnitt();
        HalbfinaleUndFinaleAusgeben(39);
        PlatzKaempfe(42, 39, 40, 43);
        Boxen(seite, 495, 2500, 840, 300, 2630, 990);
    }
}

// The three play-off blocks of pool X; which of them a page holds is given by the painter.
void tVorgepooltMaler::PoolBloecke(int pool, int k, int a, bool up, bool down, bool ko, bool njv24) {
    const QString x = PoolBuchstabe(pool);
    if (up) {
        Titel(njv24 ? TitelUp(x, QStringLiteral("2-4 oder 4-6")) : TitelUp(x, QStringLiteral("2-4")));
        StichkampfUPAusgeben(k, a, pool);
    }
    if (down) {
        Titel(TitelDown(x, QStringLiteral("1-3 oder 3-5")));
        StichkampfDOWNAusgeben(k + 2, a + 3, pool);
    }
    if (ko) {
        Titel(njv24 ? TitelKO(x, QStringLiteral("1-5 oder 2-6")) : TitelKO(x, QStringLiteral("1-5")));
        SLP.ybeg = SLP.iy;
        StichkampfKOAusgeben(k + 4, a + 6, pool);
    }
}

void tVorgepooltMaler::Vorgepoolt20TN(int seite) {
    Blattanfang(QStringLiteral("VorgepooltesSystem"), 7, true);
    if (Zeichnen(seite, 1)) {
        Teil(1, 120);
        for (int pool = 1; pool <= 3; ++pool)
            PoolTabelle(pool, 5, 10);
    }
    const int k[5] = {0, 41, 50, 59, 68};
    const int a[5] = {0, 21, 32, 43, 54};
    if (Zeichnen(seite, 2)) {
        Teil(2, 120);
        PoolTabelle(4, 5, 10);
        Regel(false);
        PoolBloecke(1, k[1], a[1], true, true, false, false);
    }
    if (Zeichnen(seite, 3)) {
        Teil(3, 120);
        PoolBloecke(1, k[1], a[1], false, false, true, false);
        PoolBloecke(2, k[2], a[2], true, false, false, false);
    }
    if (Zeichnen(seite, 4)) {
        Teil(4, 120);
        PoolBloecke(2, k[2], a[2], false, true, true, false);
        PoolBloecke(3, k[3], a[3], true, false, false, false);
    }
    if (Zeichnen(seite, 5)) {
        Teil(5, 120);
        PoolBloecke(3, k[3], a[3], false, true, true, false);
        PoolBloecke(4, k[4], a[4], true, false, false, false);
    }
    if (Zeichnen(seite, 6)) {
        Teil(6, 120);
        PoolBloecke(4, k[4], a[4], false, true, true, false);
    }
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Titel(QStringLiteral("Auslosen der Finalrunde"));
        LosKasten();
        FinalrundeVierPoolsAusgeben(79, true);
        TrostrundeVierPoolsAusgeben(85);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

// The draw of the final-round pairing: fight 77 decides 77 and 78 together.
void tVorgepooltMaler::LosKasten() {
    tLeinwand& c = C();
    SLP.yab = SLP.Y(67);
    const int bh = SLP.Y(34);
    const int x = SLP.xbeg, y = SLP.iy, w = SLP.wKampfNr;
    c.SetPinselArt(tPinselArt::Leer);
    c.Rechteck(x, y, x + 5 * w + 2, y + bh + 2);
    c.TextAus(x + 2 * w + SLP.zahlxab, y + bh / 2 + SLP.zahlyab, QStringLiteral("77"));
    const int xt = x + SLP.el + 2 * w + SLP.zahlxab;
    c.TextAus(xt, y + SLP.zahlyab,
              QStringLiteral("Los 1 : 1. Pool A - 2. Pool B  1. Pool C - 2. Pool D  1. Pool B - 2. Pool A  "
                             "1. Pool D - 2. Pool C"));
    c.TextAus(xt, y + bh / 2 + SLP.zahlyab,
              QStringLiteral("Los 2 : 1. Pool A - 2. Pool D  1. Pool C - 2. Pool B  1. Pool B - 2. Pool C  "
                             "1. Pool D - 2. Pool A"));
    c.TextAus(xt, y + bh + SLP.zahlyab, Kc("Kampf78wirdausgelassen", "Kampf 78 wird ausgelassen."));
    KnopfSetzen(77, QRect(x, y, 5 * w + 2, bh + 2));
    SLP.iy = y + 3 * SLP.iAbschnittabstandJGJ;
    SLP.ybeg = SLP.iy;
}

void tVorgepooltMaler::PoolStichkaempfeAusgeben(int seite, int blattSeite, int k, int a, int pool,
                                                bool njv24) {
    if (!Zeichnen(seite, blattSeite))
        return;
    Teil(blattSeite, 120);
    PoolBloecke(pool, k, a, true, false, false, njv24);
    SLP.ybeg += 3 * SLP.izeilenabstand;
    PoolBloecke(pool, k, a, false, true, false, njv24);
    SLP.iy += SLP.izeilenabstand;
    PoolBloecke(pool, k, a, false, false, true, njv24);
}

void tVorgepooltMaler::NJV(int seite, int seiten, int anzTN, int anzKaempfe,
                           const std::vector<std::vector<int>>& tabellen,
                           const std::vector<std::array<int, 4>>& stichkaempfe, bool njv24) {
    Blattanfang(QStringLiteral("VorgepooltesSystemNJV"), seiten, true);
    for (std::size_t p = 0; p < tabellen.size(); ++p) {
        if (!Zeichnen(seite, int(p) + 1))
            continue;
        Teil(int(p) + 1, 120);
        for (int pool : tabellen[p])
            PoolTabelle(pool, anzTN, anzKaempfe);
        if (p + 1 == tabellen.size())
            Regel(false);
    }
    for (const auto& s : stichkaempfe)
        PoolStichkaempfeAusgeben(seite, s[0], s[1], s[2], s[3], njv24);
}

void tVorgepooltMaler::VorgepooltNJV20TN(int seite) {
    NJV(seite, 7, 5, 10, {{1, 2, 3}, {4}}, {{3, 41, 21, 1}, {4, 50, 32, 2}, {5, 59, 43, 3}, {6, 68, 54, 4}},
        false);
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Abschnitt();
        FinalrundeVierPoolsAusgeben(77, false);
        TrostrundeVierPoolsAusgeben(83);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

void tVorgepooltMaler::VorgepooltNJV24TN(int seite) {
    NJV(seite, 7, 6, 15, {{1, 2, 3}, {4}}, {{3, 61, 25, 1}, {4, 70, 36, 2}, {5, 79, 47, 3}, {6, 88, 58, 4}},
        true);
    if (Zeichnen(seite, 7)) {
        Teil(7, 100);
        Abschnitt();
        FinalrundeVierPoolsAusgeben(97, false);
        TrostrundeVierPoolsAusgeben(103);
        Boxen(seite, 495, 5150, 850, 300, 5280, 980);
    }
}

void tVorgepooltMaler::VorgepooltNJV40TN(int seite) {
    NJV(seite, 12, 5, 10, {{1, 2, 3}, {4, 5, 6}, {7, 8}},
        {{4, 81, 41, 1},
         {5, 90, 52, 2},
         {6, 99, 63, 3},
         {7, 108, 74, 4},
         {8, 117, 85, 5},
         {9, 126, 96, 6},
         {10, 135, 107, 7},
         {11, 144, 118, 8}},
        false);
    if (Zeichnen(seite, 12)) {
        Teil(12, 100);
        Abschnitt();
        FinalrundeAchtPoolsAusgeben(153);
        TrostrundeAchtPoolsAusgeben(167);
        Boxen(seite, 495, 9930, 850, 300, 10080, 980);
    }
}
