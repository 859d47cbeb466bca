#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "app/TovaObject.h"
#include "conduct/Kaempfer.h"
#include "conduct/Sekundentakt.h"
#include "conduct/Zeit.h"
#include "platform/Seite.h"
#include "progress/KampfCache.h"

class tAltersgruppe;
class tGewichtsklasse;
class tSettings;
struct tRegelversion;
enum class tWertung;

// The state of the fight on the mat. Scoped: the fight statuses of the fight table use some of
// the same names.
enum class tMattenzustand {
    ksVorbereitung,
    ksAufgerufen,
    ksLaeuft,
    ksUnterbrochen,
    ksHaltegriffunterbrochenErsterTN,
    ksHaltegriffErsterTN,
    ksHaltegriffunterbrochenZweiterTN,
    ksHaltegriffZweiterTN,
    ksZeitabgelaufen,
    ksBeendet,
    ksInaktiv
};
constexpr int AnzahlMattenzustaende = 11;
// "ksLaeuft", as the name reads in the code.
QString MattenzustandName(tMattenzustand status);

// GoldenScoreTyp of an age group.
enum tGoldenScoreTyp { gtKeinGoldeScore = 0, gtBegrenzt = 1, gtUnbegrenzt = 2 };

// A fight as the mat holds it: which fight, its status in the fight table and its two sides.
struct tMattenKampf {
    int AltersgruppePK = 0;
    int GewichtsKlassePK = 0;
    int KampfNR = 0; // 0: no fight
    int Status = 0;
    tSeite SiegerFarbe = KeineSeite;
    tKampfcacheTN Rot;
    tKampfcacheTN weiss;

    static tMattenKampf Aus(const tEinKampf& kampf);
};

// The weight class of a fight on the mat with what its age group says about the fight time.
struct tMattenGewichtsklasse {
    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    QString AltersgruppeBezeichnung;
    QString Bezeichnung;
    QString BezeichnungOhneKg;
    int KampfzeitMinuten = 0;
    int KampfzeitSekunden = 0;
    int GoldenScoreTyp = gtKeinGoldeScore;
    int GoldenScoreMinuten = 0;
    int GoldenScoreSekunden = 0;

    static tMattenGewichtsklasse Aus(const tAltersgruppe& altersgruppe,
                                     const tGewichtsklasse& gewichtsklasse);
    int KampfzeitInSekunden() const { return KampfzeitMinuten * 60 + KampfzeitSekunden; }
};

// What the operator or the clocks do to the fight on the mat.
enum class tAufruf {
    Vorbereiten,
    Uebernehmen,
    Hajime,
    Mate,
    OsaekomiErster,
    OsaekomiZweiter,
    Toketa,
    SonoMama,
    Yoshi,
    Tauschen,
    GoldenScore,
    ResetZeit,
    ResetOsaekomi,
    ErgebnisEintragen,
    BegegnungZuruecknehmen,
    VorbereitungZuruecknehmen,
    ZeitAbgelaufen,        // event of the fight clock
    HaltegriffEntschieden, // event of the hold-down clock
};

// One row of the state table: from any state of Von the call leads to one of Nach (empty: the
// state stays). Bedingung says in words what picks among several targets.
struct tUebergang {
    std::vector<tMattenzustand> Von;
    tAufruf Aufruf;
    std::vector<tMattenzustand> Nach;
    const char* Bedingung;
};
const std::vector<tUebergang>& KampfUebergaenge();

// What a change of the model touched, so that a display redraws only that. A tick that only
// counts touches its clock; anything else touches the state (aeZustand), and taking over or
// dropping a fight also the fighters (aeBegegnung).
enum tAenderung : unsigned {
    aeKampfzeit = 1,
    aeOsaekomi = 2,
    aeZustand = 4 | aeKampfzeit | aeOsaekomi,
    aeBegegnung = 8 | aeZustand,
};

// The fight conducted on this mat: the fight on the mat and the one prepared next, both
// fighters' scores, the fight clock and the hold-down clock, and the referee's calls. Scores by
// hold-down time are given by the clock itself; the model never ends a fight, it stops the clocks
// and gives the mat signal.
class tKampfDurchfuehrung : public tTovaObject {
public:
    // Reads the rule version and the number of penalties from settings at every use.
    tKampfDurchfuehrung(tUhr& uhr, const tSettings& settings);
    tKampfDurchfuehrung(const tKampfDurchfuehrung&) = delete;
    tKampfDurchfuehrung& operator=(const tKampfDurchfuehrung&) = delete;

    // Referee calls.
    void Hajime();
    void Mate();
    void Osaekomi(tSeite kaempfer);
    void OsaekomiTauschen();
    void Toketa();
    void SonoMama();
    void Yoshi();
    void GoldenScore();
    void ResetZeit();
    void ResetOsaekomi();
    // The time dialog: the clock shows the text "mm:ss"; entered before the clock ran, it is this
    // fight's length.
    void KampfzeitSetzen(const QString& text);

    // The calls that change only this object (the referee's calls and the two resets); false
    // for the others, which need the fight table.
    bool Ausrufen(tAufruf aufruf);
    // A "+" or "-" of a score panel: the counter changes by one and never goes below 0.
    void WertungAendern(tSeite kaempfer, tWertung wertung, bool plus);

    bool IstKampfzeitAufanfang() const;
    bool Kampflaeuft() const;

    // The fight to prepare next, with its weight class. With kontrolleWecken an inactive control
    // switches to preparation.
    void VorbereitungSetzen(const tMattenKampf& kampf, const tMattenGewichtsklasse& gewichtsklasse,
                            bool kontrolleWecken);
    void VorbereitenZuordnen();
    void VorbereitungUebernehmen();
    void BegegnungZuruecknehmen();
    void VorbereitungZuruecknehmen();

    // Makes the leading fighter the winner of the fight on the mat; ties go to the first.
    tSeite SoreMade();
    int GetWertungspunkteSieger() const;
    QString GetGesamtKampfzeitFormatted() const;
    int GetGesamtKampfzeitSekunden() const;
    QString GetOsaekomizeitFormatted() const;

    tMattenzustand KampfStatus() const { return fKampfStatus; }
    const tZeit& Kampfzeit() const { return fKampfzeit; }
    int OsaekomiSekunden() const { return fOsaekomiSekunden; }
    tSeite OsaekomiFarbe() const { return fOsaekomiFarbe; }
    bool KampfzeitLaeuft() const { return tmrKampfzeit.Laeuft(); }
    bool OsaekomiLaeuft() const { return tmrOsaekomi.Laeuft(); }
    // Milliseconds the running (or stopped) second of each clock has run.
    qint64 KampfzeitAngelaufen() const { return tmrKampfzeit.Angelaufen(); }
    qint64 OsaekomiAngelaufen() const { return tmrOsaekomi.Angelaufen(); }
    // Time is left on the clock, or it counts up.
    bool ZeitUebrig() const { return fKampfzeit.InSekunden() > 0 || GoldenscoreUnlimited; }
    bool KampfAufMatte() const { return Kampf.KampfNR > 0; }
    bool KampfVorbereitet() const { return Vorbereiten.KampfNR > 0; }
    tKaempfer& Kaempfer(tSeite farbe) { return farbe == Weiss ? ZweiterKaempfer : ErsterKaempfer; }
    const tKaempfer& Kaempfer(tSeite farbe) const {
        return farbe == Weiss ? ZweiterKaempfer : ErsterKaempfer;
    }
    int Regelversion() const;
    const tRegelversion& Regeln() const;
    int AnzahlShido() const;
    // The fighter has reached the number of penalties that disqualifies.
    bool Disqualifiziert(const tKaempfer& k) const;
    bool IstGoldenScore() const { return GoldenscoreUnlimited || GoldenscoreLimited; }
    // "ksHaltegriffErsterTN 3:12 07 1: 0 1 0 0 2: 0 0 0 2": state, clock, hold-down seconds and
    // each fighter's Ippon, Waza-ari, Yuko and penalties.
    QString Stand() const;

    // Told after every change of the model: each call, each tick, each fight taken over or
    // given back. The displays (panel, scoreboard) redraw from the model's state then.
    using tBeobachter = std::function<void(unsigned aenderung)>;
    int Beobachten(tBeobachter beobachter);
    void NichtMehrBeobachten(int nummer);
    // The mat signal, with the mat number.
    std::function<void(int)> FOnMattensignal;

    int Mattennummer = 1;
    tMattenKampf Kampf;
    tMattenKampf Vorbereiten;
    tKaempfer ErsterKaempfer;
    tKaempfer ZweiterKaempfer;
    tMattenGewichtsklasse Gewichtsklasse;
    tKaempfer ErsterVorbereiten;
    tKaempfer ZweiterVorbereiten;
    tMattenGewichtsklasse GewichtsklasseVorbereiten;
    bool GoldenscoreUnlimited = false;
    bool GoldenscoreLimited = false;

private:
    void KampfzeitTakt();
    void OsaekomiTakt();
    void HaltegriffBeenden();
    void Melden(unsigned aenderung);
    // Golden-score seconds the clock shows as run.
    int GoldenScoreAufDerUhr() const;
    void Mattensignal();
    bool HaltegriffLaeuft() const;

    const tSettings& fSettings;
    tMattenzustand fKampfStatus = tMattenzustand::ksInaktiv;
    tZeit fKampfzeit;
    // The length of this fight: the age group's fight time, or the time set before it began.
    int fKampflaenge = 0;
    // Golden-score seconds run before the clock was last reset in golden score.
    int fGoldenScoreVorher = 0;
    int fOsaekomiSekunden = 0;
    // Whose hold-down Yoshi would resume; no side once the hold-down is over.
    tSeite fOsaekomiFarbe = KeineSeite;
    std::vector<std::pair<int, tBeobachter>> fBeobachter;
    int fNaechsterBeobachter = 1;
    tSekundentakt tmrKampfzeit;
    tSekundentakt tmrOsaekomi;
};
