#include "progress/KampfErgebnis.h"

#include "progress/KampfCache.h"
#include "systems/Codes.h"

tKampfErgebnis tKampfErgebnis::Los(tSeite siegerFarbe) {
    tKampfErgebnis e;
    e.SiegerFarbe = siegerFarbe;
    e.Siegpunkte = 2;
    e.Kampfzeit = QStringLiteral("00:00");
    return e;
}

tKampfErgebnis tKampfErgebnis::Zuordnung(tSeite siegerFarbe) {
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

QString KampfzeitAusMaske(const QString& maske) {
    if (maske.trimmed() == QLatin1String(":") || maske.trimmed().isEmpty())
        return QStringLiteral("  :  ");
    const auto teil = [&](qsizetype ab) {
        QString ziffern = maske.mid(ab, 2);
        ziffern.remove(QLatin1Char(' '));
        return ziffern.rightJustified(2, QLatin1Char('0'));
    };
    return teil(0) + QLatin1Char(':') + teil(3);
}
