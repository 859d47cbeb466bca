#include "conduct/KampfDurchfuehrung.h"

#include <algorithm>

#include "app/Regelversion.h"
#include "app/Settings.h"
#include "app/TextHelfer.h"
#include "conduct/Bedienung.h"
#include "db/Statuscodes.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"

// The mat states by their names. ksAufgerufen is also a fight status of the fight table (the
// fight on the mat is called there too), so both are written with their type.
namespace {
using enum tMattenzustand;
}

namespace {

// A score taken back never goes below zero (the operator may have taken it back already).
void Wegnehmen(int& zaehler) {
    if (zaehler > 0)
        --zaehler;
}

// Moves one point of a counter from one fighter to the other, if the first has one.
bool Uebertragen(int tKaempfer::*zaehler, tKaempfer& von, tKaempfer& nach) {
    if (von.*zaehler <= 0)
        return false;
    --(von.*zaehler);
    ++(nach.*zaehler);
    return true;
}

} // namespace

QString MattenzustandName(tMattenzustand status) {
    static const char* const namen[AnzahlMattenzustaende] = {"ksVorbereitung",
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
    return i >= 0 && i < AnzahlMattenzustaende ? QString::fromLatin1(namen[i]) : QString();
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
        {{ksVorbereitung, tMattenzustand::ksAufgerufen, ksLaeuft, ksUnterbrochen,
          ksHaltegriffunterbrochenErsterTN, ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN,
          ksHaltegriffZweiterTN, ksZeitabgelaufen, ksBeendet},
         A::Vorbereiten,
         {},
         ""},
        {{ksVorbereitung, tMattenzustand::ksAufgerufen, ksUnterbrochen, ksBeendet},
         A::Uebernehmen,
         {tMattenzustand::ksAufgerufen},
         ""},
        {{tMattenzustand::ksAufgerufen, ksUnterbrochen},
         A::Hajime,
         {ksLaeuft},
         "time left or unlimited golden score"},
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
        {{ksUnterbrochen},
         A::Yoshi,
         {ksHaltegriffErsterTN, ksHaltegriffZweiterTN},
         "the holder of a hold-down Sono Mama or Mate stopped"},
        // Passing keeps whether the hold-down runs or stands, as the clocks are not touched,
        // unless it moves a deciding score: then the hold-down ends as if it had scored.
        {{ksHaltegriffErsterTN},
         A::Tauschen,
         {ksHaltegriffZweiterTN, ksUnterbrochen, ksZeitabgelaufen},
         "a deciding score ends the hold-down"},
        {{ksHaltegriffZweiterTN},
         A::Tauschen,
         {ksHaltegriffErsterTN, ksUnterbrochen, ksZeitabgelaufen},
         "a deciding score ends the hold-down"},
        {{ksHaltegriffunterbrochenErsterTN},
         A::Tauschen,
         {ksHaltegriffunterbrochenZweiterTN, ksUnterbrochen, ksZeitabgelaufen},
         "a deciding score ends the hold-down"},
        {{ksHaltegriffunterbrochenZweiterTN},
         A::Tauschen,
         {ksHaltegriffunterbrochenErsterTN, ksUnterbrochen, ksZeitabgelaufen},
         "a deciding score ends the hold-down"},
        {{ksHaltegriffErsterTN, ksHaltegriffZweiterTN},
         A::HaltegriffEntschieden,
         {ksUnterbrochen, ksZeitabgelaufen},
         "ksUnterbrochen while time is left"},
        {{ksLaeuft}, A::ZeitAbgelaufen, {ksZeitabgelaufen}, "not during a hold-down"},
        {{ksZeitabgelaufen}, A::GoldenScore, {ksUnterbrochen}, "equal scores, golden score allowed"},
        {{tMattenzustand::ksAufgerufen, ksUnterbrochen}, A::ResetZeit, {}, ""},
        {{ksVorbereitung, tMattenzustand::ksAufgerufen, ksLaeuft, ksUnterbrochen, ksBeendet},
         A::ResetOsaekomi,
         {},
         ""},
        {{ksUnterbrochen, ksZeitabgelaufen}, A::ErgebnisEintragen, {ksVorbereitung}, "result confirmed"},
        {{ksVorbereitung, tMattenzustand::ksAufgerufen, ksLaeuft, ksUnterbrochen,
          ksHaltegriffunterbrochenErsterTN, ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN,
          ksHaltegriffZweiterTN, ksZeitabgelaufen, ksBeendet, ksInaktiv},
         A::BegegnungZuruecknehmen,
         {ksVorbereitung},
         ""},
        {{ksVorbereitung, tMattenzustand::ksAufgerufen, ksLaeuft, ksUnterbrochen,
          ksHaltegriffunterbrochenErsterTN, ksHaltegriffErsterTN, ksHaltegriffunterbrochenZweiterTN,
          ksHaltegriffZweiterTN, ksZeitabgelaufen, ksBeendet, ksInaktiv},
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

const tRegelversion& tKampfDurchfuehrung::Regeln() const {
    return RegelnFuer(fSettings.Regelversion);
}

int tKampfDurchfuehrung::AnzahlShido() const {
    return fSettings.AnzahlShido;
}

bool tKampfDurchfuehrung::Disqualifiziert(const tKaempfer& k) const {
    return k.fStrafen >= AnzahlShido();
}

int tKampfDurchfuehrung::Beobachten(tBeobachter beobachter) {
    fBeobachter.emplace_back(fNaechsterBeobachter, std::move(beobachter));
    return fNaechsterBeobachter++;
}

void tKampfDurchfuehrung::NichtMehrBeobachten(int nummer) {
    std::erase_if(fBeobachter, [nummer](const auto& b) { return b.first == nummer; });
}

void tKampfDurchfuehrung::Melden(unsigned aenderung) {
    // A copy: an observer may stop observing while it is told.
    const auto beobachter = fBeobachter;
    for (const auto& [nummer, b] : beobachter)
        b(aenderung);
}

bool tKampfDurchfuehrung::HaltegriffLaeuft() const {
    return fKampfStatus == ksHaltegriffErsterTN || fKampfStatus == ksHaltegriffZweiterTN;
}

void tKampfDurchfuehrung::Hajime() {
    fKampfStatus = ksLaeuft;
    // A new action: a hold-down stopped before is not resumed any more.
    fOsaekomiSekunden = 0;
    fOsaekomiFarbe = KeineSeite;
    tmrOsaekomi.Verwerfen();
    tmrKampfzeit.Starten();
    Melden(aeZustand);
}

void tKampfDurchfuehrung::Mate() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    fKampfStatus = ksUnterbrochen;
    Melden(aeZustand);
}

void tKampfDurchfuehrung::Osaekomi(tSeite kaempfer) {
    if (kaempfer == KeineSeite)
        return;
    fOsaekomiFarbe = kaempfer;
    fKampfStatus = kaempfer == Rot ? ksHaltegriffErsterTN : ksHaltegriffZweiterTN;
    fOsaekomiSekunden = 0;
    tmrOsaekomi.Stoppen();
    tmrOsaekomi.Verwerfen();
    tmrOsaekomi.Starten();
    Melden(aeZustand);
}

void tKampfDurchfuehrung::OsaekomiTauschen() {
    if (fOsaekomiFarbe == KeineSeite)
        return;
    tKaempfer& vorher = Kaempfer(fOsaekomiFarbe);
    tKaempfer& neu = Kaempfer(AndereSeite(fOsaekomiFarbe));
    const tRegelversion& r = Regeln();
    const int s = fOsaekomiSekunden;
    // The highest score the hold-down has earned so far goes with it.
    int tKaempfer::*wertung = nullptr;
    if (s >= r.IpponAb)
        wertung = &tKaempfer::fIppon;
    else if (r.WazaariAb > 0 && s >= r.WazaariAb)
        wertung = &tKaempfer::fWazaari;
    else if (r.YukoAb > 0 && s >= r.YukoAb)
        wertung = &tKaempfer::fYuko;
    const bool bewegt = wertung && Uebertragen(wertung, vorher, neu);

    fOsaekomiFarbe = AndereSeite(fOsaekomiFarbe);
    const bool erster = fOsaekomiFarbe == Rot;
    switch (fKampfStatus) {
    case ksHaltegriffunterbrochenErsterTN:
    case ksHaltegriffunterbrochenZweiterTN:
        fKampfStatus = erster ? ksHaltegriffunterbrochenErsterTN : ksHaltegriffunterbrochenZweiterTN;
        break;
    default:
        fKampfStatus = erster ? ksHaltegriffErsterTN : ksHaltegriffZweiterTN;
        break;
    }
    // A score that decides for the new holder ends the hold-down as the clock would have.
    const bool entscheidet =
        bewegt && (wertung == &tKaempfer::fIppon ||
                   (wertung == &tKaempfer::fWazaari && r.ZweiWazaariEntscheiden && neu.fWazaari >= 2) ||
                   (r.GoldenScoreErsteWertungEntscheidet && IstGoldenScore()));
    if (entscheidet)
        HaltegriffBeenden();
    Melden(aeZustand);
}

void tKampfDurchfuehrung::Toketa() {
    tmrOsaekomi.Stoppen();
    // The hold-down is over: nothing is left for Yoshi to resume.
    fOsaekomiFarbe = KeineSeite;
    fKampfStatus = ZeitUebrig() ? ksLaeuft : ksZeitabgelaufen;
    Melden(aeZustand);
}

void tKampfDurchfuehrung::SonoMama() {
    if (fKampfStatus == ksHaltegriffErsterTN)
        fKampfStatus = ksHaltegriffunterbrochenErsterTN;
    else if (fKampfStatus == ksHaltegriffZweiterTN)
        fKampfStatus = ksHaltegriffunterbrochenZweiterTN;
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    Melden(aeZustand);
}

void tKampfDurchfuehrung::Yoshi() {
    const bool unterbrochen = fKampfStatus == ksUnterbrochen;
    if (fOsaekomiFarbe == Rot && (unterbrochen || fKampfStatus == ksHaltegriffunterbrochenErsterTN))
        fKampfStatus = ksHaltegriffErsterTN;
    else if (fOsaekomiFarbe == Weiss && (unterbrochen || fKampfStatus == ksHaltegriffunterbrochenZweiterTN))
        fKampfStatus = ksHaltegriffZweiterTN;
    else
        return; // nobody to resume a hold-down for
    tmrOsaekomi.Starten();
    if (ZeitUebrig())
        tmrKampfzeit.Starten();
    Melden(aeZustand);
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
    fGoldenScoreVorher = 0;
    // A hold-down of the regular time is not resumed in golden score.
    fOsaekomiFarbe = KeineSeite;
    fKampfStatus = ksUnterbrochen;
    Melden(aeZustand);
}

int tKampfDurchfuehrung::GoldenScoreAufDerUhr() const {
    const int t = fKampfzeit.InSekunden();
    if (GoldenscoreUnlimited)
        return t;
    if (GoldenscoreLimited)
        return Gewichtsklasse.GoldenScoreMinuten * 60 + Gewichtsklasse.GoldenScoreSekunden - t;
    return 0;
}

void tKampfDurchfuehrung::ResetZeit() {
    tmrKampfzeit.Verwerfen();
    if (IstGoldenScore()) {
        // Back to the start of golden score; the seconds run so far still count for the result.
        fGoldenScoreVorher += std::max(0, GoldenScoreAufDerUhr());
        if (GoldenscoreLimited)
            fKampfzeit.SetZeit(Gewichtsklasse.GoldenScoreMinuten, Gewichtsklasse.GoldenScoreSekunden);
        else
            fKampfzeit.SetZeit(0, 0);
    } else {
        fKampfzeit.SetZeit(Gewichtsklasse.KampfzeitMinuten, Gewichtsklasse.KampfzeitSekunden);
        fKampflaenge = fKampfzeit.InSekunden();
    }
    Melden(aeZustand);
}

void tKampfDurchfuehrung::ResetOsaekomi() {
    tmrOsaekomi.Verwerfen();
    fOsaekomiSekunden = 0;
    fOsaekomiFarbe = KeineSeite;
    Melden(aeZustand);
}

void tKampfDurchfuehrung::KampfzeitSetzen(const QString& text) {
    const bool amAnfang =
        fKampfzeit.InSekunden() == fKampflaenge && !GoldenscoreLimited && !GoldenscoreUnlimited;
    fKampfzeit.SetFormatted(text);
    tmrKampfzeit.Verwerfen();
    if (amAnfang)
        fKampflaenge = fKampfzeit.InSekunden();
    Melden(aeZustand);
}

void tKampfDurchfuehrung::WertungAendern(tSeite kaempfer, tWertung wertung, bool plus) {
    if (kaempfer == KeineSeite)
        return;
    ::WertungAendern(Kaempfer(kaempfer), wertung, plus);
    Melden(aeZustand);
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
        Osaekomi(Rot);
        return true;
    case tAufruf::OsaekomiZweiter:
        Osaekomi(Weiss);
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
        .arg(MattenzustandName(fKampfStatus), fKampfzeit.Formatted(), GetOsaekomizeitFormatted(),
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
        fKampfStatus = ksVorbereitung;
    Melden(aeBegegnung);
}

void tKampfDurchfuehrung::VorbereitenZuordnen() {
    fKampfStatus = ksVorbereitung;
    Melden(aeZustand);
}

void tKampfDurchfuehrung::VorbereitungUebernehmen() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    Kampf = Vorbereiten;
    Kampf.Status = tKampfStatus::ksAufgerufen;
    GoldenscoreUnlimited = false;
    GoldenscoreLimited = false;
    fGoldenScoreVorher = 0;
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
    fKampfStatus = tMattenzustand::ksAufgerufen;
    Melden(aeBegegnung);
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
    fGoldenScoreVorher = 0;
    tmrKampfzeit.Verwerfen();
    fKampfzeit.SetZeit(0, 0);
    fKampflaenge = 0;
    tmrOsaekomi.Verwerfen();
    fOsaekomiSekunden = 0;
    fOsaekomiFarbe = KeineSeite;
    fKampfStatus = ksVorbereitung;
    Melden(aeBegegnung);
}

void tKampfDurchfuehrung::VorbereitungZuruecknehmen() {
    Vorbereiten = tMattenKampf();
    GewichtsklasseVorbereiten = tMattenGewichtsklasse();
    ErsterVorbereiten.Reset();
    ZweiterVorbereiten.Reset();
    Melden(aeBegegnung);
}

tSeite tKampfDurchfuehrung::SoreMade() {
    const tKaempfer& a = ErsterKaempfer;
    const tKaempfer& b = ZweiterKaempfer;
    const qint64 wert = 100000LL * (a.fIppon - b.fIppon) + 1000LL * (a.fWazaari - b.fWazaari) +
                        10LL * (a.fYuko - b.fYuko) + (b.fStrafen - a.fStrafen);
    tSeite sieger = wert < 0 ? Weiss : Rot;
    // Hansoku-make loses whatever the scores.
    if (Disqualifiziert(a) != Disqualifiziert(b))
        sieger = Disqualifiziert(a) ? Weiss : Rot;
    Kampf.SiegerFarbe = sieger;
    return sieger;
}

int tKampfDurchfuehrung::GetWertungspunkteSieger() const {
    const tKaempfer& a = ErsterKaempfer;
    const tKaempfer& b = ZweiterKaempfer;
    const tRegelversion& r = Regeln();
    if (a.fIppon != b.fIppon || Disqualifiziert(a) || Disqualifiziert(b))
        return 10;
    const int wazaariDifferenz = std::abs(a.fWazaari - b.fWazaari);
    if (r.ZweiWazaariZehnPunkte && (a.fWazaari >= 2 || b.fWazaari >= 2))
        return 10;
    if (r.WazaariDifferenzZehn > 0 && wazaariDifferenz >= r.WazaariDifferenzZehn)
        return 10;
    if (wazaariDifferenz != 0)
        return 7;
    return a.fYuko != b.fYuko ? 5 : 1;
}

QString tKampfDurchfuehrung::GetGesamtKampfzeitFormatted() const {
    const int dauer = GetGesamtKampfzeitSekunden();
    return MinutenSekundenText(dauer / 60, dauer % 60);
}

int tKampfDurchfuehrung::GetGesamtKampfzeitSekunden() const {
    const int dauer = IstGoldenScore() ? fKampflaenge + fGoldenScoreVorher + GoldenScoreAufDerUhr()
                                       : fKampflaenge - fKampfzeit.InSekunden();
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
    unsigned aenderung = aeKampfzeit;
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
            aenderung = aeZustand;
        }
    }
    Melden(aenderung);
}

void tKampfDurchfuehrung::HaltegriffBeenden() {
    tmrKampfzeit.Stoppen();
    tmrOsaekomi.Stoppen();
    fOsaekomiFarbe = KeineSeite;
    fKampfStatus = ZeitUebrig() ? ksUnterbrochen : ksZeitabgelaufen;
    Mattensignal();
}

void tKampfDurchfuehrung::OsaekomiTakt() {
    ++fOsaekomiSekunden;
    const int s = fOsaekomiSekunden;
    const tRegelversion& r = Regeln();
    unsigned aenderung = aeOsaekomi;
    bool ende = false;
    if (fOsaekomiFarbe != KeineSeite) {
        tKaempfer& h = Kaempfer(fOsaekomiFarbe);
        if (s == r.IpponAb) {
            if (r.WazaariAb > 0)
                Wegnehmen(h.fWazaari);
            ++h.fIppon;
            ende = true;
        } else if (s == r.WazaariAb) {
            ++h.fWazaari;
            if (r.YukoAb > 0)
                Wegnehmen(h.fYuko);
            ende = r.ZweiWazaariEntscheiden && h.fWazaari >= 2;
        } else if (s == r.YukoAb) {
            ++h.fYuko;
        }
        if (s == r.IpponAb || s == r.WazaariAb || s == r.YukoAb) {
            aenderung = aeZustand;
            ende = ende || (r.GoldenScoreErsteWertungEntscheidet && IstGoldenScore());
        }
    }
    if (ende)
        HaltegriffBeenden();
    Melden(aenderung);
}
