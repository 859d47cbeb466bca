#include "conduct/Bedienung.h"

#include <algorithm>

#include "app/Regelversion.h"

using enum tMattenzustand;

namespace {

bool Haltegriffstatus(tMattenzustand s) {
    return s == ksHaltegriffunterbrochenErsterTN || s == ksHaltegriffErsterTN ||
           s == ksHaltegriffunterbrochenZweiterTN || s == ksHaltegriffZweiterTN;
}

} // namespace

int& Zaehler(tKaempfer& k, tWertung w) {
    switch (w) {
    case tWertung::Ippon:
        return k.fIppon;
    case tWertung::Wazaari:
        return k.fWazaari;
    case tWertung::Yuko:
        return k.fYuko;
    case tWertung::Strafe:
        break;
    }
    return k.fStrafen;
}

int Zaehler(const tKaempfer& k, tWertung w) {
    return Zaehler(const_cast<tKaempfer&>(k), w);
}

void WertungAendern(tKaempfer& k, tWertung w, bool plus) {
    int& zaehler = Zaehler(k, w);
    zaehler = std::max(0, zaehler + (plus ? 1 : -1));
}

bool tBedienung::Angeboten(tAufruf aufruf) const {
    switch (aufruf) {
    case tAufruf::Uebernehmen:
        return Uebernehmen;
    case tAufruf::Hajime:
        return Hajime;
    case tAufruf::Mate:
        return Mate;
    case tAufruf::OsaekomiErster:
    case tAufruf::OsaekomiZweiter:
        return Osaekomi;
    case tAufruf::Toketa:
        return Toketa;
    case tAufruf::SonoMama:
        return SonoMama;
    case tAufruf::Yoshi:
        return Yoshi;
    case tAufruf::Tauschen:
        return Tauschen;
    case tAufruf::GoldenScore:
        return GoldenScore;
    case tAufruf::ResetZeit:
        return ZeitReset;
    case tAufruf::ResetOsaekomi:
        return OsaekomiReset;
    case tAufruf::ErgebnisEintragen:
        return ErgebnisEintragen;
    case tAufruf::BegegnungZuruecknehmen:
        return BegegnungZuruecknehmen;
    case tAufruf::VorbereitungZuruecknehmen:
        return NaechstenVorbereiten;
    case tAufruf::Vorbereiten:
    case tAufruf::ZeitAbgelaufen:
    case tAufruf::HaltegriffEntschieden:
        return false;
    }
    return false;
}

bool tBedienung::WertungAngeboten(tSeite kaempfer, tWertung wertung, bool plus) const {
    const int i = kaempfer == Weiss ? 1 : 0;
    return plus ? Plus[i][int(wertung)] : Minus[i][int(wertung)];
}

tBedienung BedienungBerechnen(const tKampfDurchfuehrung& kampf, bool kampftafelAktiv) {
    tBedienung b;
    const bool a = kampftafelAktiv;
    const bool f = a && kampf.KampfAufMatte();
    const tMattenzustand s = kampf.KampfStatus();
    const tRegelversion& regeln = kampf.Regeln();
    const bool mitYuko = regeln.MitYuko;
    const int maxWazaari = regeln.MaxWazaari;
    const int maxYuko = regeln.MaxYuko;

    for (int i = 0; i < 2; ++i) {
        const tKaempfer& k = kampf.Kaempfer(i == 0 ? Rot : Weiss);
        auto& plus = b.Plus[i];
        auto& minus = b.Minus[i];
        for (tWertung w : {tWertung::Ippon, tWertung::Wazaari, tWertung::Strafe})
            minus[int(w)] = f && Zaehler(k, w) > 0;
        plus[int(tWertung::Ippon)] = f && k.fIppon < 4;
        plus[int(tWertung::Strafe)] = f && k.fStrafen < kampf.AnzahlShido();
        plus[int(tWertung::Wazaari)] = f && k.fWazaari < maxWazaari;
        minus[int(tWertung::Yuko)] = f && mitYuko && k.fYuko > 0;
        plus[int(tWertung::Yuko)] = f && mitYuko && k.fYuko < maxYuko;
    }
    b.YukoAnzeige = mitYuko;

    const bool aufMatte = kampf.KampfAufMatte();
    const bool unbegrenzt = kampf.GoldenscoreUnlimited;
    const int t = kampf.Kampfzeit().InSekunden();
    b.Hajime = a && (s == ksAufgerufen || s == ksUnterbrochen) && aufMatte && (t > 0 || unbegrenzt);
    // Unlimited golden score starts at 0:00 and must be stoppable in its first second.
    b.Mate = a && (s == ksLaeuft || Haltegriffstatus(s)) && (t > 0 || unbegrenzt) && aufMatte;
    b.Osaekomi = a && s == ksLaeuft;
    b.SonoMama = b.Toketa = a && (s == ksHaltegriffErsterTN || s == ksHaltegriffZweiterTN);
    b.Tauschen = a && Haltegriffstatus(s);
    b.Yoshi =
        a && (s == ksHaltegriffunterbrochenErsterTN || s == ksHaltegriffunterbrochenZweiterTN ||
              (s == ksUnterbrochen && kampf.OsaekomiFarbe() != KeineSeite && kampf.OsaekomiSekunden() > 0));
    b.ErgebnisEintragen = a && (s == ksUnterbrochen || s == ksZeitabgelaufen);
    b.BegegnungZuruecknehmen = a && (s == ksAufgerufen || s == ksUnterbrochen || s == ksBeendet);
    b.ZeitReset = a && (s == ksAufgerufen || s == ksUnterbrochen);
    b.OsaekomiReset =
        a && kampf.OsaekomiSekunden() > 0 &&
        (s == ksVorbereitung || s == ksAufgerufen || s == ksLaeuft || s == ksUnterbrochen || s == ksBeendet);
    b.Uebernehmen = a && kampf.KampfVorbereitet() &&
                    (s == ksVorbereitung || s == ksAufgerufen || s == ksUnterbrochen || s == ksBeendet);
    b.GoldenScore = a && s == ksZeitabgelaufen && kampf.Gewichtsklasse.GoldenScoreTyp != gtKeinGoldeScore &&
                    kampf.ErsterKaempfer.GleicheWertungen(kampf.ZweiterKaempfer);
    b.NaechstenVorbereiten = a && kampf.KampfVorbereitet();
    b.Zeitanzeigen = f;
    return b;
}
