#pragma once
#include <QString>
#include <functional>
#include <utility>

#include "db/ClientKontext.h"

#include "platform/Seite.h"

class tAltersgruppe;
class tEinKampf;
class tKampfCache;
class tPoolAuswertung;

// What an action of the workflow changed of the class on screen (bits). The workflow collects
// them while it runs and hands them over when it returns, and the window refreshes once.
enum tAnzeigeAenderung : unsigned {
    aeNichts = 0,
    // The class on screen was read again, or fights of it were written: its rows and placings.
    aeKlasse = 1u << 0,
    // The sheet must be drawn anew.
    aeBlatt = 1u << 1,
    // Select the first ready fight in the list.
    aeErsterOffener = 1u << 2,
    // The class left list keeping: the tabs were rebuilt and the first class is on screen.
    aeTabs = 1u << 3,
};

// What the fight workflow needs from the window that shows a weight class. The main window
// implements it; tests implement it without a window. Nothing here draws: what is to be shown
// anew comes back from the action as tAnzeigeAenderung.
class tKampfAblaufAnzeige {
public:
    virtual ~tKampfAblaufAnzeige() = default;

    // The weight class on screen (the current row of the class list): keys and its name "GEW".
    virtual int AnzeigeAltersgruppePK() const = 0;
    virtual int AnzeigeGewichtsklassePK() const = 0;
    virtual QString AnzeigeGewichtsklasse() const = 0;
    // The scoreboard and the fight control are in use.
    virtual bool KampftafelAktiv() const = 0;

    // Read the class on screen again into the cache the workflow works on (under the class lock
    // the workflow holds), without drawing.
    virtual void GewichtsklasseNeuLaden() = 0;
    // The class left list keeping: rebuild the tabs, select the first and read it, without
    // drawing.
    virtual void GewichtsklassenNeuAufbauen() = 0;
};

// The fight control of this mat, as far as the workflow prepares fights for it.
class tMattenVorbereitung {
public:
    virtual ~tMattenVorbereitung() = default;
    // Give back a preparation pending at this mat.
    virtual void VorbereitungZuruecknehmen() = 0;
    // Take over a prepared fight with its age group (with kontrolleWecken an inactive control
    // switches to preparation).
    virtual void KampfVorbereitet(const tEinKampf& kampf, const tAltersgruppe& altersgruppe,
                                  bool kontrolleWecken) = 0;
};

// What the fight control knows about the fight on the mat when its result is entered.
struct tKampftafelErgebnis {
    tSeite SiegerFarbe = KeineSeite; // the leading fighter
    int WertungspunkteSieger = 0;
    QString Kampfzeit; // the total fight time "mm:ss"
    // The fight's weight class as a lock refusal names it; empty: the class on screen.
    QString Gewichtsklasse;
};

// The operator's side of a fight's life, without the window: every action re-reads the class,
// checks its status, takes the weight-class lock, checks the fight's status again and runs the
// result engine. Dialogs go through the dialog seam of the context's tMeldungen.
class tKampfAblauf {
public:
    // The context must name this client's locks (tClientKontext::sperren); pools are placed by
    // poolAuswertung.
    tKampfAblauf(const tClientKontext& kontext, tPoolAuswertung& poolAuswertung, tKampfCache& cache,
                 tKampfAblaufAnzeige& anzeige);

    // The mat's fight control that preparations go to; none: they are only stored.
    void SetMatte(tMattenVorbereitung* matte) { fMatte = matte; }

    // The action on a ready fight: result dialog, assignment, final-round draw or preparation.
    // Returns what changed on screen (tAnzeigeAenderung), as Ergebniszuruecknehmen does.
    unsigned KampfBearbeiten(int kampfNr);
    // Prepares a fight for the mat (fight lock, status 13). Only a fight that is still ready with
    // the participants the cache shows is claimed; otherwise the operator is told why (10126,
    // 10127 or 10103) and false returned.
    bool KampfVorbereiten(tEinKampf& kampf, bool kontrolleWecken);
    // Withdraws the result of a fight after asking 20033 (both fights of an area-98 pair).
    unsigned Ergebniszuruecknehmen(int kampfNr);
    // What the calls of the mat's fight control changed on screen since they were last handed
    // over; the window takes them when the control asks it to show the class anew.
    unsigned AenderungenAbholen() { return std::exchange(fAenderungen, aeNichts); }
    void KampfergebnisLoeschen(int kampfNr);

    // The dialogs; each fills the fight(s) of cache in memory and returns true when confirmed.
    bool ErgebnisErfassen(int kampfNr, tKampfCache& cache, bool kampftafelUebernehmen, bool& ausscheiden);
    bool TeilnehmerZuordnen(tEinKampf& kampf);
    bool FinalrundeLosen(int n1, int n2, tKampfCache& cache);

    // The result of the fight on the mat (the fight control's "Ergebnis eintragen"): loads the
    // fight's class into a cache of its own under the class lock, opens the result dialog preset
    // with the control's winner, score and time and runs the result engine. True when a result
    // was entered; the fight control then clears the mat and sets the scoreboard to standby.
    bool KampftafelErgebnisEintragen(int altersgruppePK, int gewichtsklassePK, int kampfNr,
                                     const tKampftafelErgebnis& kampftafel);

    // The fight table's side of the mat: a fight this client prepared (13) or called (14) goes
    // back to ready, unless it moved on meanwhile, and its fight lock is released.
    void MattenkampfFreigeben(int altersgruppePK, int gewichtsklassePK, int kampfNr);
    // The prepared fight is called to the mat: 13 becomes 14 (only for this client's
    // preparation). True when the fight is now called by this client.
    bool MattenkampfAufrufen(int altersgruppePK, int gewichtsklassePK, int kampfNr);
    // Prepares the fight of the class that follows fight nachKampf, without waking the control.
    // False when there is none or it could not be claimed.
    bool NaechstenKampfVorbereiten(int altersgruppePK, int gewichtsklassePK, int nachKampf);

private:
    // The first fight of the area-98 pair that fight kampfNr belongs to, 0 for other fights.
    int LospaarErster(int kampfNr) const;
    // The two actions of the operator; their changes on screen collect in fAenderungen.
    void Bearbeiten(int kampfNr);
    void Zuruecknehmen(int kampfNr);
    void Nachbearbeiten(int kampfNr);
    // Runs the writes of an action in one transaction; anzeigeCache is the cache they work on
    // (the class on screen is read again when that is the window's and the writes failed).
    void AktionSchreiben(const std::function<void()>& schreiben, tKampfCache* anzeigeCache);
    // A fight this client prepared (13) or called (14) goes back to ready.
    void VorbereitungZurueckgeben(int altersgruppePK, int gewichtsklassePK, int kampfNr);

    tClientKontext fKontext;
    tSperren& fSperren;
    tPoolAuswertung& fPoolAuswertung;
    tKampfCache& fCache;
    tKampfAblaufAnzeige& fAnzeige;
    tMattenVorbereitung* fMatte = nullptr;
    // The preset of the result dialog while a result from the fight control is entered.
    const tKampftafelErgebnis* fKampftafel = nullptr;
    // What changed on screen since the last handover.
    unsigned fAenderungen = aeNichts;
};
