#include "ui/Listenansicht.h"

#include "app/TextHelfer.h"
#include "app/Uebersetzer.h"
#include "db/RowSet.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"

namespace {

constexpr int kBereichFinalrundenLos = 98;

QString StartNrText(int startNr) {
    return startNr > 0 ? QString::number(startNr) : QString();
}

// A drawn start position without a participant is a bye.
QString NamensText(const tKampfcacheTN& seite) {
    if (seite.StartNR > 0 && seite.PK <= 0)
        return QStringLiteral("–");
    return seite.VollerName;
}

} // namespace

QStringList KampfzeilenTexte(const tEinKampf& kampf, int klassenStatus, const tUebersetzer& uebersetzer) {
    QStringList z;
    z << QString::number(kampf.KampfNR);
    if (klassenStatus < gsListenfuehrung)
        z << uebersetzer.Uebersetzen(QStringLiteral("DefStatus"), QStringLiteral("2"),
                                     QStringLiteral("Kampfliste"));
    else // status names come only from the language file
        z << uebersetzer.Uebersetzen(QStringLiteral("KampfStatus"), QString::number(kampf.Status), QString());
    z << StartNrText(kampf.Rot.StartNR) << NamensText(kampf.Rot);
    z << StartNrText(kampf.weiss.StartNR) << NamensText(kampf.weiss);
    if (kampf.Siegpunkte == 1) {
        const bool rotSiegt = kampf.SiegerFarbe == Rot;
        z << (rotSiegt ? QStringLiteral("1:0") : QStringLiteral("0:1"));
        const int rot = rotSiegt ? kampf.WertungspunkteSieger : kampf.WertungspunkteVerlierer;
        const int weiss = rotSiegt ? kampf.WertungspunkteVerlierer : kampf.WertungspunkteSieger;
        z << QStringLiteral("%1:%2").arg(rot).arg(weiss);
    } else {
        z << QString() << QString();
    }
    z << SekundenAlsText(kampf.ZeitAsINteger());
    return z;
}

tStatusFarbe StatusFarbe(int klassenStatus, int kampfStatus) {
    if (kampfStatus == ksVorbereitet || kampfStatus == ksAufgerufen)
        return tStatusFarbe::Gelb;
    if (klassenStatus > gsKampfliste && kampfStatus == ksBereit)
        return tStatusFarbe::Gruen;
    return tStatusFarbe::Rot;
}

int FinalrundenPaarBeginn(const tKampfCache& cache, int kampfNr) {
    const tEinKampf* k = cache.Kampf(kampfNr);
    if (kampfNr < 1 || !k || !k->KampfInKampfliste)
        return 0;
    if (k->BereichPK != kBereichFinalrundenLos)
        return kampfNr;
    // Pairs follow each other; count from the first fight of the run of area-98 fights.
    int beginn = kampfNr;
    while (beginn > 1) {
        const tEinKampf* vor = cache.Kampf(beginn - 1);
        if (!vor || !vor->KampfInKampfliste || vor->BereichPK != kBereichFinalrundenLos)
            break;
        --beginn;
    }
    return (kampfNr - beginn) % 2 == 0 ? kampfNr : kampfNr - 1;
}

tKnopfZustand KnopfZustand(const tKampfCache& cache, int kampfNr) {
    tKnopfZustand z;
    const tEinKampf* k = cache.Kampf(kampfNr);
    if (kampfNr < 1 || !k || !k->KampfInKampfliste || cache.iStatus != gsListenfuehrung)
        return z;
    if (k->BereichPK == kBereichFinalrundenLos) {
        // Only the pair's first fight acts, for both.
        if (FinalrundenPaarBeginn(cache, kampfNr) != kampfNr)
            return z;
        const tEinKampf* partner = cache.Kampf(kampfNr + 1);
        if (!partner || !partner->KampfInKampfliste)
            return z;
        z.Eintragen = k->Status == ksBereit && partner->Status == ksBereit;
        // The draw decides both fights, so a withdrawable pair has both entered.
        z.Zuruecknehmen = k->Status == ksErgebnis && partner->Status == ksErgebnis;
        return z;
    }
    z.Eintragen = k->Status == ksBereit;
    z.Zuruecknehmen = k->Status == ksErgebnis;
    return z;
}

QString KampfButtonHint(int kampfStatus, bool kampftafelAktiv, const tUebersetzer& uebersetzer) {
    if (kampfStatus != ksBereit)
        return uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                       QStringLiteral("Ergebniszuruecknehmen"),
                                       QStringLiteral("Ergebnis zurücknehmen"));
    if (kampftafelAktiv)
        return uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("Vorbereiten"),
                                       QStringLiteral("Vorbereiten"));
    return uebersetzer.Uebersetzen(QStringLiteral("Kampfcachecls"), QStringLiteral("SiegerEintragen"),
                                   QStringLiteral("Sieger eintragen"));
}

QStringList TabBeschriftungen(const tRowSet& klassen) {
    QStringList tabs;
    QString letzteAltersgruppe;
    for (int i = 0; i < klassen.RecordCount(); ++i) {
        const QString agr = klassen.AsString(i, QStringLiteral("AGR"));
        const QString gew = klassen.AsString(i, QStringLiteral("GEW"));
        if (agr != letzteAltersgruppe) {
            tabs << agr + QLatin1Char(' ') + gew;
            letzteAltersgruppe = agr;
        } else {
            tabs << gew;
        }
    }
    return tabs;
}
