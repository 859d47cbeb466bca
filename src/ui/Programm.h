#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ui/ProgrammSchalter.h"

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/QtUebersetzung.h"
#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/Ui.h"

class Tdm1;
class tAnmeldung;
class tSperren;
class TIntroForm;
class TKampftafelForm;
class tMattensignal;
class TListenfuehrungForm;
class TWaitForm;
class tEinzelInstanz;
class tFensterLage;
class tHilfe;
class tPoolAuswertung;
class tSignalBeenden;
struct tClientKontext;

struct tProgrammOptionen {
    QStringList Argumente; // without the program's own name
    QString RegistryDatei;
    QString ProgrammPfad; // the configuration and the default log file sit beside it
    tUi* Ui = nullptr;    // null: real windows, or the console with --no-dialogs
    // The switches when the caller has read them already (main, to choose the application);
    // otherwise they are read from Argumente.
    std::optional<tProgrammSchalter> Schalter;
};

// The start-up sequence, the running program's process-wide objects and the end sequence.
class tProgramm : public QObject {
    Q_OBJECT
public:
    enum class tStart { Laeuft, ZweiteInstanz, Abgebrochen };

    explicit tProgramm(tProgrammOptionen optionen);
    ~tProgramm() override;

    // Start-up up to the shown main window. After Abgebrochen the end sequence has run.
    tStart Starten();
    // The end sequence; sends no statement when the no-cleanup flag is set.
    void Beenden();
    // Start-up, message loop, end sequence; returns the process exit code (2 with the usage on
    // standard error for a command line it does not understand).
    int Ausfuehren();

    bool KeinAufraeumen() const { return fKeinAufraeumen; }

    tMeldungen& Meldungen() { return fMeldungen; }
    tLog& Log() { return fLog; }
    tInstallation& Installation() { return fInstallation; }
    const tUebersetzer& Uebersetzer() const { return fUebersetzer; }
    tTurnierSprache& TurnierSprache() { return fTurnierSprache; }
    tSettings* Settings() { return fSettings.get(); }
    Tdm1* Dm() { return fDm.get(); }
    TIntroForm* Intro() { return fIntro.get(); }
    TListenfuehrungForm* Hauptfenster() { return fHauptfenster.get(); }
    TKampftafelForm* Kampftafel() { return fKampftafel.get(); }
    TWaitForm* WaitForm() { return fWaitForm.get(); }
    // The help, once the main window exists.
    tHilfe* Hilfe() { return fHilfe.get(); }
    tEinzelInstanz* EinzelInstanz() { return fEinzelInstanz.get(); }
    // This client's registration and its locks; they exist once the database module does.
    tAnmeldung* Anmeldung() { return fAnmeldung.get(); }
    tSperren* Sperren() { return fSperren.get(); }

protected:
    // Registration and release of this client in the shared database; tests replace them.
    virtual void AlteAnmeldungEntfernen();
    virtual bool AnmeldungGesperrt();
    virtual bool ClientAnmelden();
    virtual void ClientFreigeben();
    virtual void ClientAbmelden();

private:
    // The steps of Starten.
    void SignaleBeobachten();
    void FensterAufbauen();
    void HilfeEinrichten();
    bool VersionPruefen();
    // The online-update window over the dialog seam; true when an installer was started.
    bool OnlineUpdateZeigen();
    // --check-update: the check of the online-update window without a window and without the
    // database, printed on standard output. Returns the exit code (0 when the service answered).
    int UpdatePruefenOhneFenster();
    // The sheet export of the command line: installation, connection, settings, then every
    // class's sheet; no window, no registration. Returns the exit code.
    int BlaetterExportieren();
    // --export-results: the places of the classes as CSV or PDF. Returns the exit code (2 for a
    // wrong call).
    int ErgebnisseExportieren();
    // What both exports need before they read: installation, connection, settings and the
    // tournament's language. False when one of them failed (already reported).
    bool OhneFensterVerbinden();
    void BeendenAnfordern();
    // The client context over this run's objects, made once the connection and the settings
    // exist; it names the locks only when they exist (a start with windows).
    const tClientKontext& KontextAufbauen();

    tProgrammOptionen fOptionen;
    // The command line; NachStartBeenden (for scripts) runs the whole start-up, then the end
    // sequence at once.
    tProgrammSchalter fSchalter;
    std::unique_ptr<tUi> fEigeneUi;
    tUi* fUi;
    tLog fLog;
    // Before the translation catalogue, which tells it every change of language.
    tQtUebersetzung fQtUebersetzung;
    tUebersetzer fUebersetzer;
    tMeldungen fMeldungen;
    tTurnierSprache fTurnierSprache;
    tInstallation fInstallation;
    std::unique_ptr<tEinzelInstanz> fEinzelInstanz;
    std::unique_ptr<tSignalBeenden> fSignale;
    std::unique_ptr<TIntroForm> fIntro;
    std::unique_ptr<Tdm1> fDm;
    std::unique_ptr<tAnmeldung> fAnmeldung;
    std::unique_ptr<tSperren> fSperren;
    std::unique_ptr<tSettings> fSettings;
    std::unique_ptr<tClientKontext> fKontext;
    // Pools are placed by this object; the window's fight workflow calls it.
    std::unique_ptr<tPoolAuswertung> fPoolAuswertung;
    std::unique_ptr<TListenfuehrungForm> fHauptfenster;
    std::unique_ptr<TWaitForm> fWaitForm;
    std::unique_ptr<TKampftafelForm> fKampftafel;
    std::unique_ptr<tMattensignal> fMattensignal;
    std::unique_ptr<tHilfe> fHilfe;
    std::unique_ptr<tFensterLage> fFensterLage;
    bool fKeinAufraeumen = false;
    bool fBeendet = false;
    // SIGTERM or SIGINT came: no further step of the start, no message loop.
    bool fSignalBeenden = false;
};
