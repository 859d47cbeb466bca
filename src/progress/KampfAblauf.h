#pragma once
#include <QString>
#include <functional>

#include "platform/Seite.h"

class Tdm1;
class tAltersgruppe;
class tEinKampf;
class tKampfCache;
class tMeldungen;
class tPoolAuswertung;
class tSettings;
class tSperren;
class tTurnierSprache;
class tUebersetzer;
class tUi;

// What the fight workflow needs from the window that shows a weight class. The main window
// implements it; tests implement it without a window.
class tKampfAblaufAnzeige {
public:
    virtual ~tKampfAblaufAnzeige() = default;

    // The weight class on screen (the current row of the class list): keys and its name "GEW".
    virtual int AnzeigeAltersgruppePK() const = 0;
    virtual int AnzeigeGewichtsklassePK() const = 0;
    virtual QString AnzeigeGewichtsklasse() const = 0;
    // The scoreboard and the fight control are in use.
    virtual bool KampftafelAktiv() const = 0;

    // Reload the class on screen (HoleGKAusderDB(false)) and refresh the list.
    virtual void GewichtsklasseNeuLaden() = 0;
    // The class left list keeping: rebuild the tabs, select the first, reload and refresh.
    virtual void GewichtsklassenNeuAufbauen() = 0;
    // A fight of the class on screen was written: rewrite its list row.
    virtual void KampfzeileAktualisieren(int kampfNr) = 0;
    // The fight sheet must be drawn anew.
    virtual void KampfsystemNeuZeichnen() = 0;
    // Select the first ready fight in the list.
    virtual void ErstenOffenenKampfAuswaehlen() = 0;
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

// Everything the workflow works with; owned by the program (or a test).
struct tKampfAblaufUmgebung {
    Tdm1& dm;
    tMeldungen& meldungen;
    const tTurnierSprache& turnierSprache;
    tSettings& settings;
    tSperren& sperren;
    tPoolAuswertung& poolAuswertung;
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
// result engine. Dialogs go through the dialog seam of the umgebung's tMeldungen.
class tKampfAblauf {
public:
    tKampfAblauf(const tKampfAblaufUmgebung& umgebung, tKampfCache& cache, tKampfAblaufAnzeige& anzeige);

    // The mat's fight control that preparations go to; none: they are only stored.
    void SetMatte(tMattenVorbereitung* matte) { fMatte = matte; }

    // The action on a ready fight: result dialog, assignment, final-round draw or preparation.
    void KampfBearbeiten(int kampfNr);
    // Prepares a fight for the mat (fight lock, status 13).
    void KampfVorbereiten(tEinKampf& kampf, bool kontrolleWecken);
    // Withdraws the result of a fight after asking 20033 (both fights of an area-98 pair).
    void Ergebniszuruecknehmen(int kampfNr);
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
    // False when there is none.
    bool NaechstenKampfVorbereiten(int altersgruppePK, int gewichtsklassePK, int nachKampf);

private:
    // The first fight of the area-98 pair that fight kampfNr belongs to, 0 for other fights.
    int LospaarErster(int kampfNr) const;
    void Nachbearbeiten(int kampfNr);
    // Runs the writes of an action in one transaction; anzeigeCache is the cache they work on
    // (the class on screen is read again when that is the window's and the writes failed).
    void AktionSchreiben(const std::function<void()>& schreiben, tKampfCache* anzeigeCache);

    tKampfAblaufUmgebung fUmgebung;
    tKampfCache& fCache;
    tKampfAblaufAnzeige& fAnzeige;
    tMattenVorbereitung* fMatte = nullptr;
    // The preset of the result dialog while a result from the fight control is entered.
    const tKampftafelErgebnis* fKampftafel = nullptr;
};
