// Round-robin sheets: the table of the class with its play-off blocks for ties, and the sheet of
// a class with one participant.
#include "sheets/JederGegenJedenMaler.h"

#include "progress/Ergebnis.h"
#include "sheets/Leinwand.h"

void tJederGegenJedenMaler::EinTeilnehmerBlatt() {
    Infoboxausgeben(0, QStringLiteral("Finale"), 0, 1, 1);
    ZeichneLogo(SLP, SLP.xbeg, SLP.ybeg);
    const int y = SLP.ybeg + 3 * SLP.yab;
    C().TextAus(
        SLP.xbeg, y - SLP.Y(20),
        T(QStringLiteral("ListenfuehrungForm"), QStringLiteral("SiegerIst"), QStringLiteral("Sieger ist")));
    const tEinKampf& k = K(1);
    C().TextAus(SLP.xbeg + 1, y, k.Rot.VollerName);
    C().TextAus(SLP.xbeg + SLP.nl + SLP.el, y, k.Rot.Verein);
    Copyright(SLP);
}

void tJederGegenJedenMaler::JGJ(int piAnzahlKaempfe, int seiten) {
    Blattanfang(QStringLiteral("Jeder gegen jeden"), seiten, false);
    Teil(1, 120);
    if (piAnzahlKaempfe == 15) {
        SLP.icwKampfVorgepoolt = SheetRunden(0.7 * SLP.icwKampfVorgepoolt);
        SLP.icwPlatz = SheetRunden(0.7 * SLP.icwPlatz);
        SLP.icwTeilnehmer += SLP.icwPlatz;
    }
    tErgebnisCache tabelle(fQ.gesamt);
    tabelle.Sortieren(2);
    VorgepooltNeuAusgeben(tabelle, fQ.cache.ianzahlTN, piAnzahlKaempfe, RundenPool());
}

int tJederGegenJedenMaler::RundenPool() const {
    // The round-robin fights carry the pool of the class's one table.
    for (int nr = 1; nr <= tKampfCache::MaxKampfNR; ++nr)
        if (K(nr).KampfInKampfliste)
            return K(nr).iPool;
    return 0;
}

void tJederGegenJedenMaler::JGJ3() {
    JGJ(3);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Regel(false);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Titel(QStringLiteral("Bei Gleichstand 1-3: Stichkämpfe \"UP\" nach neuer Auslosung"));
    UpBlock(4, 5, 6, 0, false);
    Legende(SLP, 496, 600);
}

void tJederGegenJedenMaler::JGJ4() {
    JGJ(6);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Regel(false);
    SLP.iy += SLP.iAbschnittabstandJGJ;
    Titel(QStringLiteral("Bei Gleichstand 1-3 oder 2-4: Stichkämpfe \"UP\" nach neuer Auslosung"));
    UpBlock(7, 8, 7, 0, false);
    Legende(SLP, 495, 600);
}

void tJederGegenJedenMaler::JGJ5(int seite) {
    if (Zeichnen(seite, 1)) {
        JGJ(10, 2);
        SLP.iy += SLP.iAbschnittabstandJGJ;
        Regel(true);
        SLP.iy += SLP.iAbschnittabstandJGJ;
        Titel(QStringLiteral("Bei Gleichstand 1-3 oder 2-4: Stichkämpfe \"UP\" nach neuer Auslosung"));
        UpBlock(11, 12, 8, 0, false);
        Titel(QStringLiteral("Bei Gleichstand 3-5: Stichkämpfe \"DOWN\" nach neuer Auslosung"));
        DownBlock(13, 14, 11, 0, QStringLiteral("3."), QStringLiteral("4."));
    }
    if (Zeichnen(seite, 2)) {
        Blattanfang(QStringLiteral("Jeder gegen jeden"), 2, false);
        if (seite != AlleSeiten)
            Teil(2, 120);
        Titel(QStringLiteral(
            "Bei Gleichstand 1-5: Stichkämpfe KO-System mit doppelter Trostrunde nach neuer Auslosung"));
        SLP.ybeg = SLP.iy;
        KOBlock(15, 16, 17, 18, 19, 14, 15, 16, 0);
        if (seite == AlleSeiten)
            Legende(SLP, 300, 1250);
        else
            // Below the elimination block and its result box, which end at iy.
            Legende(SLP, 300, qMax(450, SheetRunden(SLP.iy / SLP.yscale)));
    }
}
