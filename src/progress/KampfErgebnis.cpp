#include "progress/KampfErgebnis.h"

#include "progress/KampfCache.h"
#include "systems/Codes.h"

tKampfErgebnis tKampfErgebnis::Los(int siegerFarbe) {
    tKampfErgebnis e;
    e.SiegerFarbe = siegerFarbe;
    e.Siegpunkte = 2;
    e.Kampfzeit = QStringLiteral("00:00");
    return e;
}

tKampfErgebnis tKampfErgebnis::Zuordnung(int siegerFarbe) {
    tKampfErgebnis e;
    e.SiegerFarbe = siegerFarbe;
    e.Kampfzeit = QStringLiteral("00:00");
    return e;
}

void KampfErgebnisEintragen(tEinKampf& kampf, const tKampfErgebnis& ergebnis, tMeldungen& meldungen) {
    const bool rotSiegt = ergebnis.SiegerFarbe != Weiss;
    tKampfcacheTN& sieger = rotSiegt ? kampf.Rot : kampf.weiss;
    tKampfcacheTN& verlierer = rotSiegt ? kampf.weiss : kampf.Rot;
    kampf.SiegerFarbe = rotSiegt ? Rot : Weiss;
    kampf.Sieger.Assign(sieger, meldungen);
    kampf.Verlierer.Assign(verlierer, meldungen);
    if (ergebnis.VerliererScheidetAus)
        verlierer.AusgeschiedenKampfNr = kampf.KampfNR;
    kampf.Status = ksErgebnis;
    kampf.Siegpunkte = ergebnis.Siegpunkte;
    kampf.WertungspunkteSieger = ergebnis.WertungspunkteSieger;
    kampf.WertungspunkteVerlierer = ergebnis.WertungspunkteVerlierer;
    kampf.SetZeit(ergebnis.Kampfzeit);
}

bool KampfzeitSekundenGueltig(const QString& maske) {
    return maske.mid(3, 2) <= QLatin1String("59");
}
