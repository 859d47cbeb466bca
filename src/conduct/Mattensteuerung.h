#pragma once
#include <QString>

#include "progress/KampfAblauf.h"

class Tdm1;
class tEinKampf;
class tKampfDurchfuehrung;
class tMeldungen;

// What the mat control tells the windows: the scoreboard's two faces and that the fight table
// changed.
class tMattenAnzeige {
public:
    virtual ~tMattenAnzeige() = default;
    virtual void KampftafelLive() = 0;
    virtual void KampftafelStandby() = 0;
    virtual void NeuLaden() = 0;
};

// The mat's dealings with the fight table: what a prepared fight, the take-over, giving fights
// back and entering the result do to the fight-conduct model and to the statuses 13 and 14 the
// other clients see. The control panel and the admin tool drive the mat through it; the workflow
// hands it the fights it prepares.
class tMattensteuerung : public tMattenVorbereitung {
public:
    tMattensteuerung(tKampfDurchfuehrung& kampf, tKampfAblauf& ablauf, Tdm1& dm, tMeldungen& meldungen,
                     tMattenAnzeige& anzeige);
    ~tMattensteuerung() override;
    tMattensteuerung(const tMattensteuerung&) = delete;
    tMattensteuerung& operator=(const tMattensteuerung&) = delete;

    // The workflow prepared a fight: it goes into the model with its weight class and the age
    // group the workflow read.
    void KampfVorbereitet(const tEinKampf& kampf, const tAltersgruppe& altersgruppe,
                          bool kontrolleWecken) override;
    // The prepared fight goes back to ready.
    void VorbereitungZuruecknehmen() override;
    // The fight on the mat goes back to ready, without asking.
    void BegegnungFreigeben();
    // The panel's "Zurücknehmen" of the fight on the mat: asks 20034 while the fight is
    // interrupted; false when the operator cancelled.
    bool BegegnungZuruecknehmen();
    // "Übernehmern": the prepared fight is called to the mat (status 14); with
    // naechstenVorbereiten the class's next fight is prepared. False when nothing was taken over.
    bool Uebernehmen(bool naechstenVorbereiten);
    // "Ergebnis eintragen": the result dialog preset with the leading fighter, the scoring points
    // and the fight's duration; once entered the mat is cleared and the scoreboard waits.
    bool ErgebnisEintragen();
    // The scoreboard is switched off or the window hides: clocks off, both fights given back.
    void AllesZuruecknehmen();
    // The fight clock's "Reset": at the fight's full time the time dialog sets this fight's
    // length; otherwise the clock goes back to the start of the fight time (of golden score,
    // once that began) and the hold-down is reset. False when the dialog changed nothing.
    bool ZeitReset();

private:
    // 20034 while the fight is interrupted; true to go on.
    bool UnterbrechungBestaetigt();

    tKampfDurchfuehrung& fKampf;
    tKampfAblauf& fAblauf;
    Tdm1& fDm;
    tMeldungen& fMeldungen;
    tMattenAnzeige& fAnzeige;
};
