/*
 * Connects the fight on the mat (tKampfDurchfuehrung) with the fight table behind tKampfAblauf and
 * with the display. A fight prepared from the table becomes the model's preparation. Uebernehmen
 * gives back the current fight, moves the preparation onto the mat and calls it in the table.
 * ErgebnisEintragen writes the winner, points and time, then clears the mat. Each step that
 * replaces an interrupted fight asks for confirmation first.
 */
#include "conduct/Mattensteuerung.h"

#include "app/Meldungen.h"
#include "app/TextHelfer.h"
#include "app/Uebersetzer.h"
#include "conduct/KampfDurchfuehrung.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "platform/Ui.h"
#include "progress/KampfErgebnis.h"

tMattensteuerung::tMattensteuerung(tKampfDurchfuehrung& kampf, tKampfAblauf& ablauf, Tdm1& dm,
                                   tMeldungen& meldungen, tMattenAnzeige& anzeige)
    : fKampf(kampf), fAblauf(ablauf), fDm(dm), fMeldungen(meldungen), fAnzeige(anzeige) {
    // The sequence reaches this control through SetMatte; the destructor clears it again.
    fAblauf.SetMatte(this);
}

tMattensteuerung::~tMattensteuerung() {
    fAblauf.SetMatte(nullptr);
}

void tMattensteuerung::KampfVorbereitet(const tEinKampf& kampf, const tAltersgruppe& altersgruppe,
                                        bool kontrolleWecken) {
    tGewichtsklasse gewichtsklasse;
    gewichtsklasse.GetFromDB(fDm, kampf.GewichtsKlassePK, kampf.AltersgruppePK, false);
    fKampf.VorbereitungSetzen(tMattenKampf::Aus(kampf),
                              tMattenGewichtsklasse::Aus(altersgruppe, gewichtsklasse), kontrolleWecken);
}

void tMattensteuerung::VorbereitungZuruecknehmen() {
    if (!fKampf.KampfVorbereitet())
        return;
    // Copied before the model lets go, so the keys for the fight table stay at hand.
    const tMattenKampf k = fKampf.Vorbereiten;
    // The model lets go first: a failing write must not leave a preparation that is no longer
    // stored as one.
    fKampf.VorbereitungZuruecknehmen();
    fAblauf.MattenkampfFreigeben(k.AltersgruppePK, k.GewichtsKlassePK, k.KampfNR);
}

// Does nothing without a fight on the mat (KampfNR 0); otherwise the model drops it before the
// table frees it.
void tMattensteuerung::BegegnungFreigeben() {
    if (!fKampf.KampfAufMatte())
        return;
    const tMattenKampf k = fKampf.Kampf;
    fKampf.BegegnungZuruecknehmen();
    fAblauf.MattenkampfFreigeben(k.AltersgruppePK, k.GewichtsKlassePK, k.KampfNR);
}

// Asks only in state ksUnterbrochen; every other state passes unasked. Cancel returns false and
// the caller changes nothing.
bool tMattensteuerung::UnterbrechungBestaetigt() {
    if (fKampf.KampfStatus() != tMattenzustand::ksUnterbrochen)
        return true;
    return fMeldungen.KtMessageDlg(
               fMeldungen.Uebersetzer().Uebersetzen(
                   QStringLiteral("Msg"), QStringLiteral("20034"),
                   QStringLiteral("Wollen Sie wirklich den laufenden Kampf unterbrechen?")),
               mtConfirmation, mbOK | mbCancel, 0, 20034) == mrOk;
}

bool tMattensteuerung::BegegnungZuruecknehmen() {
    if (!UnterbrechungBestaetigt())
        return false;
    BegegnungFreigeben();
    fAnzeige.KampftafelStandby();
    fAnzeige.NeuLaden();
    return true;
}

bool tMattensteuerung::Uebernehmen(bool naechstenVorbereiten) {
    if (!fKampf.KampfVorbereitet() || !UnterbrechungBestaetigt())
        return false;
    // The keys are copied before VorbereitungUebernehmen, which moves the preparation onto the
    // mat.
    const tMattenKampf k = fKampf.Vorbereiten;
    BegegnungFreigeben();
    fKampf.VorbereitungUebernehmen();
    if (!fAblauf.MattenkampfAufrufen(k.AltersgruppePK, k.GewichtsKlassePK, k.KampfNR)) {
        // The preparation is gone from the fight table (given back elsewhere or decided): the
        // fight cannot be conducted here.
        fKampf.BegegnungZuruecknehmen();
        fAnzeige.KampftafelStandby();
        fAnzeige.NeuLaden();
        return false;
    }
    // The next fight is looked up from the keys of the one just called.
    if (naechstenVorbereiten)
        fAblauf.NaechstenKampfVorbereiten(k.AltersgruppePK, k.GewichtsKlassePK, k.KampfNR);
    fAnzeige.KampftafelLive();
    fAnzeige.NeuLaden();
    return true;
}

bool tMattensteuerung::ErgebnisEintragen() {
    if (!fKampf.KampfAufMatte())
        return false;
    tKampftafelErgebnis e;
    e.SiegerFarbe = fKampf.SoreMade();
    e.WertungspunkteSieger = fKampf.GetWertungspunkteSieger();
    // The dialog's time mask holds two-digit minutes.
    const int dauer = fKampf.GetGesamtKampfzeitSekunden();
    // For example, 125 seconds gives "02:05".
    e.Kampfzeit = MitNullen(dauer / 60, 2) + u':' + MitNullen(dauer % 60, 2);
    const tMattenGewichtsklasse& g = fKampf.Gewichtsklasse;
    e.Gewichtsklasse = g.Bezeichnung;
    const tMattenKampf k = fKampf.Kampf;
    // When writing fails, the fight stays on the mat and the display is left as it was.
    if (!fAblauf.KampftafelErgebnisEintragen(k.AltersgruppePK, k.GewichtsKlassePK, k.KampfNR, e))
        return false;
    fKampf.BegegnungZuruecknehmen();
    fAnzeige.KampftafelStandby();
    fAnzeige.NeuLaden();
    return true;
}

// The fight on the mat goes back first, then the preparation; either may be absent.
void tMattensteuerung::AllesZuruecknehmen() {
    BegegnungFreigeben();
    VorbereitungZuruecknehmen();
}

bool tMattensteuerung::ZeitReset() {
    // Only in regular time with the clock at its start does the dialog set the fight's length.
    // Golden score or a clock that has run resets both clocks instead.
    if (!fKampf.IstGoldenScore() && fKampf.IstKampfzeitAufanfang()) {
        const tZeit& t = fKampf.Kampfzeit();
        // The dialog opens with the current time, seconds padded: 3 minutes 5 seconds shows
        // "3:05".
        const QString zeit = fMeldungen.Ui().KampfzeitDialog(
            QStringLiteral("%1:%2").arg(t.GetMinuten()).arg(t.GetSekunden(), 2, 10, QChar(u'0')));
        // A partly filled mask counts by the digits it holds; an empty one or impossible seconds
        // leave the clock as it was.
        const QString maske = KampfzeitAusMaske(zeit);
        // False on a cancelled dialog, a blank mask or invalid seconds; the clock keeps its value.
        if (zeit.isEmpty() || maske == QLatin1String("  :  ") || !KampfzeitSekundenGueltig(maske))
            return false;
        fKampf.KampfzeitSetzen(maske);
        return true;
    }
    fKampf.ResetZeit();
    fKampf.ResetOsaekomi();
    return true;
}
