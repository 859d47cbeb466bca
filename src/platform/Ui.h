#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "platform/Seite.h"

class QPrinter;

// Dialog kinds of the message dialog (values as stored by callers).
enum tMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Buttons, in the order the dialog creates them.
enum tMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbYesToAll = 1u << 1,
    mbNo = 1u << 2,
    mbNoToAll = 1u << 3,
    mbOK = 1u << 4,
    mbCancel = 1u << 5,
    mbAbort = 1u << 6,
    mbRetry = 1u << 7,
    mbIgnore = 1u << 8,
    mbAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11,
};
using tMsgDlgButtons = unsigned;

// Modal results.
enum tModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The buttons of a set in dialog order, and what each returns.
QVector<tMsgDlgBtn> ButtonsInReihenfolge(tMsgDlgButtons buttons);
int ButtonErgebnis(tMsgDlgBtn button);
// The answer a dialog takes when nobody can answer: Cancel (or Close) when offered, else No,
// else OK, else the first button's result.
int StandardAntwort(tMsgDlgButtons buttons);

// Everything the message dialog needs, already translated.
struct tMeldungsAnfrage {
    int Nummer = 0; // message number, 0 when none
    QString Text;   // the text as shown ("Fehler 9997: ...")
    int Typ = mtInformation;
    tMsgDlgButtons Buttons = mbOK;
    int HelpContext = 0;
    QString Titel;
    QStringList ButtonTexte; // captions in dialog order
};

// --- Result entry and final-round draw ---

// The result dialog of a fight, also in its assignment form (area 99).
struct tErgebnisAnfrage {
    int KampfNr = 0;
    QString RotName;
    QString RotVerein;
    QString WeissName;
    QString WeissVerein;
    // Screen colour indexes of the two sides (0 blue, 1 red, 2 black).
    int RotFarbe = 2;
    int WeissFarbe = 2;
    // "Verlierer scheidet aus Turnier aus" may be chosen (not in round robins and pre-pooled).
    bool AusscheidenMoeglich = true;
    // Preset from the fight control: the leading side (none: nothing chosen), score points and time.
    tSeite VorgewaehlteFarbe = KeineSeite;
    int WertungspunkteSieger = 10;
    int WertungspunkteVerlierer = 0;
    QString Kampfzeit;
    // The assignment form: the operator chooses who goes to ZielSieger; the other goes to
    // ZielVerlierer. No score, time or drop-out.
    bool Zuordnung = false;
    int ZielSieger = 0;
    int ZielVerlierer = 0;
};

struct tErgebnisAntwort {
    bool Bestaetigt = false;
    tSeite SiegerFarbe = KeineSeite;
    int WertungspunkteSieger = 10;
    int WertungspunkteVerlierer = 0;
    QString Kampfzeit = QStringLiteral("  :  "); // the time mask as entered
    bool Ausscheiden = false;
};

// The final-round draw of the pre-pooled system: "Los 1:", "Los 2:" or cancelled.
enum tFinalrundenLos { flAbgebrochen = 0, flLos1 = 1, flLos2 = 2 };
// ---- Lots and ties of pool placings ----

// The lots dialog: one row per entry with its name and a hidden key; each entry gets a distinct
// lot from MinLos to MaxLos.
struct tLosAnfrage {
    QString SpaltenKopf;     // header of the name column
    QStringList Namen;       // one row per entry
    QVector<int> Schluessel; // the entry's key, hidden
    QVector<int> Lose;       // lots already given, 0 = none; empty: no row has one
    int MinLos = 1;
    int MaxLos = 1;
    int HelpContext = 0;
    bool NurLesen = false;           // OK and double click change and check nothing
    bool AbbrechenVerborgen = false; // the entries must get lots (a play-off draw)
    // Asked at a double click on a row: may the row be edited that way? Empty: always.
    std::function<bool()> DoppelklickErlaubt;
};

struct tLosAntwort {
    enum tArt {
        Abgebrochen, // closed without OK
        Gegeben,     // OK with the lots in Lose, one per row
        Zufall       // OK, the lots are to be drawn at random by the caller
    };
    tArt Art = Abgebrochen;
    QVector<int> Lose;
};

// A tie that no play-off fights can settle: the operator puts the tied participants in order
// by hand, has the order drawn by lot, or leaves the pool unplaced.
enum class tGleichstandAusweg { Abbrechen, VonHand, PerLos };

struct tGleichstandAnfrage {
    QString Titel;
    QString Text;                                   // explains the situation, already translated
    QStringList Namen;                              // the tied participants
    QString VonHandText, PerLosText, AbbrechenText; // button captions, already translated
    int HelpContext = 0;
};

// ---- Printing, export and the choice of weight classes ----

// The print dialog: the printer it shows and changes is the caller's; the page fields are what the
// dialog offers (MinSeite to MaxSeite) and preselects (VonSeite to BisSeite).
struct tDruckAnfrage {
    QString Titel;
    bool SeitenWaehlbar = true; // without it the dialog offers no page choice
    int MinSeite = 1;
    int MaxSeite = 1;
    int VonSeite = 1;
    int BisSeite = 1;
    int Kopien = 1;
    int HelpContext = 0;
};

struct tDruckAntwort {
    bool Bestaetigt = false;
    // The pages chosen; 0 and 0: all pages offered.
    int VonSeite = 0;
    int BisSeite = 0;
    // Set by an answer that did not come from a dialog on the printer itself: the job goes to this
    // PDF file (empty: the printer as it is set up).
    QString Ausgabedatei;
};

// The save dialog. Filter are the captions with their patterns ("JPG-Dateien  (*.jpg)"),
// FilterIndex counts from 1.
struct tSpeichernAnfrage {
    QString Titel;
    QString Ordner;
    QString Dateiname;
    QStringList Filter;
    int FilterIndex = 1;
    QString StandardEndung;
    int HelpContext = 0;
};

struct tSpeichernAntwort {
    QString Datei; // empty: cancelled
    int FilterIndex = 1;
};

// The choice of weight classes: one entry per class with its text and keys; Gewaehlt marks the
// entries that start on the chosen side.
struct tGewichtsklassenAnfrage {
    struct tEintrag {
        QString Text;
        int AltersgruppePK = 0;
        int GewichtsklassePK = 0;
        bool Gewaehlt = false;
    };
    QVector<tEintrag> Eintraege;
};

// ---- Online update ----

// What the online-update window works with: the service, the installation record and the
// messages of the program (defined beside the window's logic).
struct tOnlineUpdateKontext;

struct tOnlineUpdateAnfrage {
    QString InstallierteVersion;
    QString ErforderlicheVersion;
    tOnlineUpdateKontext* Kontext = nullptr;
};

// ---- Workstation settings and the about window ----

// The settings dialog: the three settings of this workstation to edit, and the tournament-wide
// ones of the database, shown only.
struct tSettingsAnfrage {
    int SprachIndex = 0; // 0 "Deutsch", 1 "English"
    int Regelversion = 0;
    int AnzahlShido = 3;
    bool KampftafelGespiegelt = false;
    int ErsterTNColorScreen = 2;
    int ErsterTNColorPrintout = 0;
    int ZweiterTNColorScreen = 2;
    int ZweiterTNColorPrintout = 0;
    // The logo's uses in the dialog's order: participant lists, participant overview, weighing
    // lists, fight lists, start cards, entry fees, result lists, medal table, team scoring,
    // year overview, receipts, draw scheme.
    QVector<bool> LogoVerwendung;
    QByteArray Logo; // the image as stored
};

struct tSettingsAntwort {
    bool Bestaetigt = false;
    int SprachIndex = 0;
    int Regelversion = 0;
    int AnzahlShido = 3;
    bool KampftafelGespiegelt = false;
};

// The about window, its texts already translated.
struct tInfoAnfrage {
    QString Produkt;
    QString Modul;
    QString Version;
};

// The seam for every modal interaction. The Qt implementation (the program's windows) shows
// windows, the console one writes to the terminal, the scripted one answers from a queue. Every
// dialog is a pure method here, so a new dialog is one method in this class and one in each
// implementation, and no implementation can miss one. An implementation that cannot show a
// dialog says so where its user sees it (the console's output, the scripted seam's unexpected
// list) instead of quietly answering "cancelled".
class tUi {
public:
    virtual ~tUi() = default;
    // The program's own message dialog; returns the modal result.
    virtual int MessageDialog(const tMeldungsAnfrage& anfrage) = 0;
    // The platform's standard error box (error icon, OK), for the time before the own dialog.
    virtual void SystemFehlerBox(const QString& text) = 0;
    // The platform's simple message box (one text, OK).
    virtual void EinfacheMeldung(const QString& text) = 0;

    // Result entry and final-round draw.
    virtual tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) = 0;
    virtual tFinalrundenLos FinalrundeLosenDialog() = 0;
    // Lots and ties of pool placings.
    virtual tLosAntwort Losen(const tLosAnfrage& anfrage) = 0;
    virtual tGleichstandAusweg GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) = 0;
    // The time dialog of the fight clock ("Kampfzeit setzen"), opened with zeit ("m:ss"): the
    // entered "mm:ss", or empty when cancelled.
    virtual QString KampfzeitDialog(const QString& zeit) = 0;

    // The platform's print dialog on the caller's printer.
    virtual tDruckAntwort DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) = 0;
    // The platform's save dialog.
    virtual tSpeichernAntwort SpeichernDialog(const tSpeichernAnfrage& anfrage) = 0;
    // The weight classes to print: the indexes of the chosen entries in their list order; empty
    // when closed or nothing is chosen.
    virtual QVector<int> GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) = 0;
    // The online-update window, which checks for a newer version as it opens. True when an
    // installer was started and the program must end.
    virtual bool OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) = 0;
    // The workstation's settings ("Programm-Einstellungen").
    virtual tSettingsAntwort SettingsDialog(const tSettingsAnfrage& anfrage) = 0;
    // The about window ("Information").
    virtual void InfoDialog(const tInfoAnfrage& anfrage) = 0;

    // The database tells its seam when a transaction opens and ends: while one is open no dialog
    // may wait for a person (every other mat on the database waits for it).
    void TransaktionGeoeffnet() { ++fOffeneTransaktionen; }
    void TransaktionBeendet() { --fOffeneTransaktionen; }
    int OffeneTransaktionen() const { return fOffeneTransaktionen; }

private:
    int fOffeneTransaktionen = 0;
};
