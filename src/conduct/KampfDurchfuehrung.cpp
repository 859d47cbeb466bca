#include "conduct/KampfDurchfuehrung.h"

#include <algorithm>

#include "app/Settings.h"
#include "app/TextHelfer.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"

using enum tKampfstatus;

namespace {

using tF = tTeilnehmerFarbe;

tTeilnehmerFarbe Anderer(tTeilnehmerFarbe f) {
    return f == tF::tfErster ? tF::tfZweiter : tF::tfErster;
}

// A score taken back never goes below zero (the operator may have taken it back already).
void Wegnehmen(int& zaehler) {
    if (zaehler > 0)
        --zaehler;
}

// Moves one point of a counter from one fighter to the other, if the first has one.
void Uebertragen(int tKaempfer::*zaehler, tKaempfer& von, tKaempfer& nach) {
    if (von.*zaehler > 0) {
        --(von.*zaehler);
        ++(nach.*zaehler);
    }
}

} // namespace

QString KampfstatusName(tKampfstatus status) {
    static const char* const namen[AnzahlKampfstatus] = {"ksVorbereitung",
                                                         "ksAufgerufen",
                                                         "ksLaeuft",
                                                         "ksUnterbrochen",
                                                         "ksHaltegriffunterbrochenErsterTN",
                                                         "ksHaltegriffErsterTN",
                                                         "ksHaltegriffunterbrochenZweiterTN",
                                                         "ksHaltegriffZweiterTN",
                                                         "ksZeitabgelaufen",
                                                         "ksBeendet",
                                                         "ksInaktiv"};
    const int i = int(status);
    return i >= 0 && i < AnzahlKampfstatus ? QString::fromLatin1(namen[i]) : QString();
}

tMattenKampf tMattenKampf::Aus(const tEinKampf& kampf) {
    tMattenKampf k;
    k.AltersgruppePK = kampf.AltersgruppePK;
    k.GewichtsKlassePK = kampf.GewichtsKlassePK;
    k.KampfNR = kampf.KampfNR;
    k.Status = kampf.Status;
    k.SiegerFarbe = kampf.SiegerFarbe;
    k.Rot = kampf.Rot;
    k.weiss = kampf.weiss;
    return k;
}

tMattenGewichtsklasse tMattenGewichtsklasse::Aus(const tAltersgruppe& altersgruppe,
                                                 const tGewichtsklasse& gewichtsklasse) {
    tMattenGewichtsklasse g;
    g.AltersgruppePK = altersgruppe.PK;
    g.GewichtsklassePK = gewichtsklasse.PK;
    g.AltersgruppeBezeichnung = altersgruppe.Bezeichnung;
    g.Bezeichnung = gewichtsklasse.Bezeichnung;
    g.BezeichnungOhneKg = gewichtsklasse.BezeichnungOhneKg();
    g.KampfzeitMinuten = altersgruppe.KampfzeitMinuten;
    g.KampfzeitSekunden = altersgruppe.KampfzeitSekunden;
    g.GoldenScoreTyp = altersgruppe.GoldenScoreTyp;
    g.GoldenScoreMinuten = altersgruppe.GoldenScoreMinuten;
    g.GoldenScoreSekunden = altersgruppe.GoldenScoreSekunden;
    return g;
}

const std::vector<tUebergang>& KampfUebergaenge() {
    using A = tAufruf;
    static const std::vector<tUebergang> tabelle = {
        {{ksInaktiv}, A::Vorbereiten, {ksVorbereitung}, ""},
        // Other states keep running their fight while the next one is prepared.
        {{ksVorbereitung, ksAufgerufen, ksLaeuft, ksUnterbrochen, ksHaltegriffunterbrochenErsterTN,
          ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN, ksHaltegriffZweiterTN, ksZeitabgelaufen,
          ksBeendet},
         A::Vorbereiten,
         {},
         ""},
        {{ksVorbereitung, ksAufgerufen, ksUnterbrochen, ksBeendet}, A::Uebernehmen, {ksAufgerufen}, ""},
        {{ksAufgerufen, ksUnterbrochen}, A::Hajime, {ksLaeuft}, "time left or unlimited golden score"},
        {{ksLaeuft, ksHaltegriffunterbrochenErsterTN, ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN,
          ksHaltegriffZweiterTN},
         A::Mate,
         {ksUnterbrochen},
         ""},
        {{ksLaeuft}, A::OsaekomiErster, {ksHaltegriffErsterTN}, ""},
        {{ksLaeuft}, A::OsaekomiZweiter, {ksHaltegriffZweiterTN}, ""},
        {{ksHaltegriffErsterTN, ksHaltegriffZweiterTN},
         A::Toketa,
         {ksLaeuft, ksZeitabgelaufen},
         "ksLaeuft while time is left"},
        {{ksHaltegriffErsterTN}, A::SonoMama, {ksHaltegriffunterbrochenErsterTN}, ""},
        {{ksHaltegriffZweiterTN}, A::SonoMama, {ksHaltegriffunterbrochenZweiterTN}, ""},
        {{ksHaltegriffunterbrochenErsterTN}, A::Yoshi, {ksHaltegriffErsterTN}, ""},
        {{ksHaltegriffunterbrochenZweiterTN}, A::Yoshi, {ksHaltegriffZweiterTN}, ""},
        {{ksUnterbrochen}, A::Yoshi, {ksHaltegriffErsterTN, ksHaltegriffZweiterTN}, "the last holder"},
        // Passing keeps whether the hold-down runs or stands, as the clocks are not touched.
        {{ksHaltegriffErsterTN}, A::Tauschen, {ksHaltegriffZweiterTN}, ""},
        {{ksHaltegriffZweiterTN}, A::Tauschen, {ksHaltegriffErsterTN}, ""},
        {{ksHaltegriffunterbrochenErsterTN}, A::Tauschen, {ksHaltegriffunterbrochenZweiterTN}, ""},
        {{ksHaltegriffunterbrochenZweiterTN}, A::Tauschen, {ksHaltegriffunterbrochenErsterTN}, ""},
        {{ksHaltegriffErsterTN, ksHaltegriffZweiterTN},
         A::HaltegriffEntschieden,
         {ksUnterbrochen, ksZeitabgelaufen},
         "ksUnterbrochen while time is left"},
        {{ksLaeuft}, A::ZeitAbgelaufen, {ksZeitabgelaufen}, "not during a hold-down"},
        {{ksZeitabgelaufen}, A::GoldenScore, {ksUnterbrochen}, "equal scores, golden score allowed"},
        {{ksAufgerufen, ksUnterbrochen}, A::ResetZeit, {}, ""},
        {{ksVorbereitung, ksAufgerufen, ksLaeuft, ksUnterbrochen, ksBeendet}, A::ResetOsaekomi, {}, ""},
        {{ksUnterbrochen, ksZeitabgelaufen}, A::ErgebnisEintragen, {ksVorbereitung}, "result confirmed"},
        {{ksVorbereitung, ksAufgerufen, ksLaeuft, ksUnterbrochen, ksHaltegriffunterbrochenErsterTN,
          ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN, ksHaltegriffZweiterTN, ksZeitabgelaufen,
          ksBeendet, ksInaktiv},
         A::BegegnungZuruecknehmen,
         {ksVorbereitung},
         ""},
        {{ksVorbereitung, ksAufgerufen, ksLaeuft, ksUnterbrochen, ksHaltegriffunterbrochenErsterTN,
          ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN, ksHaltegriffZweiterTN, ksZeitabgelaufen,
          ksBeendet, ksInaktiv},
         A::VorbereitungZuruecknehmen,
         {},
         ""},
    };
    return tabelle;
}

tKampfDurchfuehrung::tKampfDurchfuehrung(tUhr& uhr, const tSettings& settings)
    : fSettings(settings), tmrKampfzeit(uhr, [this] { KampfzeitTakt(); }),
      tmrOsaekomi(uhr, [this] { OsaekomiTakt(); }) {
    ErsterKaempfer.Gegner = &ZweiterKaempfer;
    ZweiterKaempfer.Gegner = &ErsterKaempfer;
    ErsterVorbereiten.Gegner = &ZweiterVorbereiten;
    ZweiterVorbereiten.Gegner = &ErsterVorbereiten;
}

int tKampfDurchfuehrung::Regelversion() const {
    return fSettings.Regelversion;
}

int tKampfDurchfuehrung::AnzahlShido() const {
    return fSettings.AnzahlShido;
}

bool tKampfDurchfuehrung::HaltegriffLaeuft() const {
    return fKampfStatus == ksHaltegriffErsterTN || fKampfStatus == ksHaltegriffZweiterTN;
}

void tKampfDurchfuehrung::Hajime() {
    fKampfStatus = ksLaeuft;
    fOsaekomiSekunden = 0;
    tmrOsaekomi.Verwerfen();
    tmrKampfzeit.Starten();
}

void tKampfDurchfuehrung::Mate() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    fKampfStatus = ksUnterbrochen;
}

void tKampfDurchfuehrung::Osaekomi(tTeilnehmerFarbe kaempfer) {
    if (kaempfer == tF::tfKeiner)
        return;
    fOsaekomiFarbe = kaempfer;
    fKampfStatus = kaempfer == tF::tfErster ? ksHaltegriffErsterTN : ksHaltegriffZweiterTN;
    fOsaekomiSekunden = 0;
    tmrOsaekomi.Stoppen();
    tmrOsaekomi.Verwerfen();
    tmrOsaekomi.Starten();
}

void tKampfDurchfuehrung::OsaekomiTauschen() {
    if (fOsaekomiFarbe == tF::tfKeiner)
        return;
    tKaempfer& vorher = Kaempfer(fOsaekomiFarbe);
    tKaempfer& neu = Kaempfer(Anderer(fOsaekomiFarbe));
    const int s = fOsaekomiSekunden;
    switch (Regelversion()) {
    case tSettings::RegelIjf2016:
        if (s >= 10 && s <= 14)
            Uebertragen(&tKaempfer::fYuko, vorher, neu);
        else if (s >= 15 && s <= 19)
            Uebertragen(&tKaempfer::fWazaari, vorher, neu);
        break;
    case tSettings::RegelIjf2025:
        if (s >= 5 && s <= 9)
            Uebertragen(&tKaempfer::fYuko, vorher, neu);
        else if (s >= 10 && s <= 19)
            Uebertragen(&tKaempfer::fWazaari, vorher, neu);
        break;
    default:
        if (s >= 10 && s <= 19)
            Uebertragen(&tKaempfer::fWazaari, vorher, neu);
        break;
    }
    if (s >= 20)
        Uebertragen(&tKaempfer::fIppon, vorher, neu);

    fOsaekomiFarbe = Anderer(fOsaekomiFarbe);
    const bool erster = fOsaekomiFarbe == tF::tfErster;
    switch (fKampfStatus) {
    case ksHaltegriffunterbrochenErsterTN:
    case ksHaltegriffunterbrochenZweiterTN:
        fKampfStatus = erster ? ksHaltegriffunterbrochenErsterTN : ksHaltegriffunterbrochenZweiterTN;
        break;
    default:
        fKampfStatus = erster ? ksHaltegriffErsterTN : ksHaltegriffZweiterTN;
        break;
    }
}

void tKampfDurchfuehrung::Toketa() {
    tmrOsaekomi.Stoppen();
    fKampfStatus = ZeitUebrig() ? ksLaeuft : ksZeitabgelaufen;
}

void tKampfDurchfuehrung::SonoMama() {
    if (fKampfStatus == ksHaltegriffErsterTN)
        fKampfStatus = ksHaltegriffunterbrochenErsterTN;
    else if (fKampfStatus == ksHaltegriffZweiterTN)
        fKampfStatus = ksHaltegriffunterbrochenZweiterTN;
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
}

void tKampfDurchfuehrung::Yoshi() {
    const bool unterbrochen = fKampfStatus == ksUnterbrochen;
    if (fOsaekomiFarbe == tF::tfErster && (unterbrochen || fKampfStatus == ksHaltegriffunterbrochenErsterTN))
        fKampfStatus = ksHaltegriffErsterTN;
    else if (fOsaekomiFarbe == tF::tfZweiter &&
             (unterbrochen || fKampfStatus == ksHaltegriffunterbrochenZweiterTN))
        fKampfStatus = ksHaltegriffZweiterTN;
    else
        return; // nobody to resume a hold-down for
    tmrOsaekomi.Starten();
    if (ZeitUebrig())
        tmrKampfzeit.Starten();
}

void tKampfDurchfuehrung::GoldenScore() {
    tmrKampfzeit.Stoppen();
    tmrKampfzeit.Verwerfen();
    if (Gewichtsklasse.GoldenScoreTyp == gtBegrenzt) {
        fKampfzeit.SetZeit(Gewichtsklasse.GoldenScoreMinuten, Gewichtsklasse.GoldenScoreSekunden);
        GoldenscoreLimited = true;
    } else {
        GoldenscoreUnlimited = true;
        fKampfzeit.SetZeit(0, 0);
    }
    fKampfStatus = ksUnterbrochen;
}

void tKampfDurchfuehrung::ResetZeit() {
    tmrKampfzeit.Verwerfen();
    fKampfzeit.SetZeit(Gewichtsklasse.KampfzeitMinuten, Gewichtsklasse.KampfzeitSekunden);
    fKampflaenge = fKampfzeit.InSekunden();
}

void tKampfDurchfuehrung::ResetOsaekomi() {
    tmrOsaekomi.Verwerfen();
    fOsaekomiSekunden = 0;
    fOsaekomiFarbe = tF::tfKeiner;
}

void tKampfDurchfuehrung::KampfzeitSetzen(const QString& text) {
    const bool amAnfang =
        fKampfzeit.InSekunden() == fKampflaenge && !GoldenscoreLimited && !GoldenscoreUnlimited;
    fKampfzeit.SetFormatted(text);
    tmrKampfzeit.Verwerfen();
    if (amAnfang)
        fKampflaenge = fKampfzeit.InSekunden();
}

bool tKampfDurchfuehrung::Ausrufen(tAufruf aufruf) {
    switch (aufruf) {
    case tAufruf::Hajime:
        Hajime();
        return true;
    case tAufruf::Mate:
        Mate();
        return true;
    case tAufruf::OsaekomiErster:
        Osaekomi(tF::tfErster);
        return true;
    case tAufruf::OsaekomiZweiter:
        Osaekomi(tF::tfZweiter);
        return true;
    case tAufruf::Toketa:
        Toketa();
        return true;
    case tAufruf::SonoMama:
        SonoMama();
        return true;
    case tAufruf::Yoshi:
        Yoshi();
        return true;
    case tAufruf::Tauschen:
        OsaekomiTauschen();
        return true;
    case tAufruf::GoldenScore:
        GoldenScore();
        return true;
    case tAufruf::ResetZeit:
        ResetZeit();
        return true;
    case tAufruf::ResetOsaekomi:
        ResetOsaekomi();
        return true;
    default:
        return false;
    }
}

QString tKampfDurchfuehrung::Stand() const {
    auto zaehler = [](const tKaempfer& k) {
        return QStringLiteral("%1 %2 %3 %4").arg(k.fIppon).arg(k.fWazaari).arg(k.fYuko).arg(k.fStrafen);
    };
    return QStringLiteral("%1 %2 %3 1: %4 2: %5")
        .arg(KampfstatusName(fKampfStatus), fKampfzeit.Formatted(), GetOsaekomizeitFormatted(),
             zaehler(ErsterKaempfer), zaehler(ZweiterKaempfer));
}

bool tKampfDurchfuehrung::IstKampfzeitAufanfang() const {
    return fKampfzeit.GetMinuten() == Gewichtsklasse.KampfzeitMinuten &&
           fKampfzeit.GetSekunden() == Gewichtsklasse.KampfzeitSekunden;
}

bool tKampfDurchfuehrung::Kampflaeuft() const {
    switch (fKampfStatus) {
    case ksLaeuft:
    case ksUnterbrochen:
    case ksHaltegriffunterbrochenErsterTN:
    case ksHaltegriffErsterTN:
    case ksHaltegriffunterbrochenZweiterTN:
    case ksHaltegriffZweiterTN:
    case ksBeendet:
        return true;
    default:
        return false;
    }
}

void tKampfDurchfuehrung::VorbereitungSetzen(const tMattenKampf& kampf,
                                             const tMattenGewichtsklasse& gewichtsklasse,
                                             bool kontrolleWecken) {
    Vorbereiten = kampf;
    GewichtsklasseVorbereiten = gewichtsklasse;
    ErsterVorbereiten.Reset();
    ZweiterVorbereiten.Reset();
    if (kontrolleWecken && fKampfStatus == ksInaktiv)
        VorbereitenZuordnen();
}

void tKampfDurchfuehrung::VorbereitenZuordnen() {
    fKampfStatus = ksVorbereitung;
}

void tKampfDurchfuehrung::VorbereitungUebernehmen() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    Kampf = Vorbereiten;
    Kampf.Status = 14; // called to the mat
    GoldenscoreUnlimited = false;
    GoldenscoreLimited = false;
    Gewichtsklasse = GewichtsklasseVorbereiten;
    // The new fight starts from nothing, whatever the last one left.
    ErsterKaempfer = ErsterVorbereiten;
    ZweiterKaempfer = ZweiterVorbereiten;
    ErsterKaempfer.Gegner = &ZweiterKaempfer;
    ZweiterKaempfer.Gegner = &ErsterKaempfer;
    ResetZeit();
    ResetOsaekomi();
    Vorbereiten = tMattenKampf();
    GewichtsklasseVorbereiten = tMattenGewichtsklasse();
    ErsterVorbereiten.Reset();
    ZweiterVorbereiten.Reset();
    fKampfStatus = ksAufgerufen;
}

void tKampfDurchfuehrung::BegegnungZuruecknehmen() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    Kampf = tMattenKampf();
    Gewichtsklasse = tMattenGewichtsklasse();
    ErsterKaempfer.Reset();
    ZweiterKaempfer.Reset();
    GoldenscoreUnlimited = false;
    GoldenscoreLimited = false;
    tmrKampfzeit.Verwerfen();
    fKampfzeit.SetZeit(0, 0);
    fKampflaenge = 0;
    ResetOsaekomi();
    fKampfStatus = ksVorbereitung;
}

void tKampfDurchfuehrung::VorbereitungZuruecknehmen() {
    Vorbereiten = tMattenKampf();
    GewichtsklasseVorbereiten = tMattenGewichtsklasse();
    ErsterVorbereiten.Reset();
    ZweiterVorbereiten.Reset();
}

tTeilnehmerFarbe tKampfDurchfuehrung::SoreMade() {
    const tKaempfer& a = ErsterKaempfer;
    const tKaempfer& b = ZweiterKaempfer;
    const qint64 wert = 100000LL * (a.fIppon - b.fIppon) + 1000LL * (a.fWazaari - b.fWazaari) +
                        10LL * (a.fYuko - b.fYuko) + (b.fStrafen - a.fStrafen);
    const tTeilnehmerFarbe sieger = wert < 0 ? tF::tfZweiter : tF::tfErster;
    Kampf.SiegerFarbe = sieger == tF::tfZweiter ? 1 : 0;
    return sieger;
}

int tKampfDurchfuehrung::GetWertungspunkteSieger() const {
    const tKaempfer& a = ErsterKaempfer;
    const tKaempfer& b = ZweiterKaempfer;
    if (a.fIppon != b.fIppon)
        return 10;
    const int wazaariDifferenz = std::abs(a.fWazaari - b.fWazaari);
    const bool dreiShido = AnzahlShido() == 3 && (a.fStrafen == 3 || b.fStrafen == 3);
    switch (Regelversion()) {
    case tSettings::RegelIjf2016:
        if (wazaariDifferenz >= 2)
            return 10;
        if (wazaariDifferenz == 1)
            return 7;
        break;
    case tSettings::RegelIjf2025:
        if (a.fWazaari >= 2 || b.fWazaari >= 2 || dreiShido)
            return 10;
        if (wazaariDifferenz != 0)
            return 7;
        break;
    default:
        if (dreiShido)
            return 10;
        if (wazaariDifferenz != 0)
            return 7;
        break;
    }
    return a.fYuko != b.fYuko ? 5 : 1;
}

QString tKampfDurchfuehrung::GetGesamtKampfzeitFormatted() const {
    const int dauer = GetGesamtKampfzeitSekunden();
    return MinutenSekundenText(dauer / 60, dauer % 60);
}

int tKampfDurchfuehrung::GetGesamtKampfzeitSekunden() const {
    const int t = fKampfzeit.InSekunden();
    const int g = Gewichtsklasse.GoldenScoreMinuten * 60 + Gewichtsklasse.GoldenScoreSekunden;
    int dauer = 0;
    if (GoldenscoreUnlimited)
        dauer = fKampflaenge + t;
    else if (GoldenscoreLimited)
        dauer = fKampflaenge + g - t;
    else
        dauer = fKampflaenge - t;
    return std::max(dauer, 0);
}

QString tKampfDurchfuehrung::GetOsaekomizeitFormatted() const {
    return QString::asprintf("%.2d", fOsaekomiSekunden);
}

void tKampfDurchfuehrung::Mattensignal() {
    if (FOnMattensignal)
        FOnMattensignal(Mattennummer);
}

void tKampfDurchfuehrung::KampfzeitTakt() {
    if (GoldenscoreUnlimited) {
        fKampfzeit.Inc();
    } else {
        if (fKampfzeit.InSekunden() > 0)
            fKampfzeit.Dec();
        if (fKampfzeit.InSekunden() <= 0) {
            tmrKampfzeit.Stoppen();
            tmrKampfzeit.Verwerfen();
            // A hold-down goes on after the time is up; Toketa or the hold-down rules end it.
            if (!HaltegriffLaeuft()) {
                fKampfStatus = ksZeitabgelaufen;
                Mattensignal();
            }
        }
    }
    if (FOnKampfzeitTimer)
        FOnKampfzeitTimer();
}

void tKampfDurchfuehrung::HaltegriffBeenden() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    fKampfStatus = ZeitUebrig() ? ksUnterbrochen : ksZeitabgelaufen;
    Mattensignal();
}

void tKampfDurchfuehrung::OsaekomiTakt() {
    ++fOsaekomiSekunden;
    const int s = fOsaekomiSekunden;
    tKaempfer& h = Kaempfer(fOsaekomiFarbe);
    bool ende = false;
    if (fOsaekomiFarbe != tF::tfKeiner) {
        switch (Regelversion()) {
        case tSettings::RegelIjf2016:
            if (s == 10) {
                ++h.fYuko;
            } else if (s == 15) {
                ++h.fWazaari;
                Wegnehmen(h.fYuko);
                ende = h.fWazaari >= 2;
            }
            break;
        case tSettings::RegelIjf2025:
            if (s == 5) {
                ++h.fYuko;
                ende = GoldenscoreLimited || GoldenscoreUnlimited;
            } else if (s == 10) {
                ++h.fWazaari;
                Wegnehmen(h.fYuko);
                ende = h.fWazaari >= 2;
            }
            break;
        default:
            if (s == 10)
                ++h.fWazaari;
            break;
        }
        if (s == 20) {
            Wegnehmen(h.fWazaari);
            ++h.fIppon;
            ende = true;
        }
    }
    if (ende)
        HaltegriffBeenden();
    if (FOnOsaekomiTimer)
        FOnOsaekomiTimer();
}
