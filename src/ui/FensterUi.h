#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Ui.h"

class tLog;
class tMeldungen;
class tUebersetzer;

// The dialog seam of the running program: every dialog as a real window, the message dialog
// and the platform's boxes as well as the dialogs of the folders below (lots, result entry,
// assignment, final-round draw, fight time).
class tFensterUi : public tUi {
public:
    tFensterUi();
    ~tFensterUi() override;

    // The dialogs show their messages and texts through these (the program's own, set once they
    // exist); without them through this seam with the German defaults.
    void SetMeldungen(tMeldungen* meldungen) { fMeldungen = meldungen; }
    // Message dialogs are centred on this window while it is visible.
    void SetHauptfenster(QWidget* fenster) { fHauptfenster = fenster; }
    // Called with the help context when a message dialog's help button is pressed.
    void SetHilfeHandler(std::function<void(int)> handler) { fHilfe = std::move(handler); }

    // ---- Messages ----
    // TMessageDialogForm; without a widget application the text goes to standard error and the
    // dialog takes the answer for "nobody answered".
    int MessageDialog(const tMeldungsAnfrage& anfrage) override;
    void SystemFehlerBox(const QString& text) override;
    void EinfacheMeldung(const QString& text) override;

    // ---- Result entry and final-round draw ----
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override;
    tFinalrundenLos FinalrundeLosenDialog() override;
    // TZeitForm.
    QString KampfzeitDialog(const QString& zeit) override;

    // ---- Lots and ties of pool placings ----
    // The lots dialog TLosenForm; OK gives the lots of all rows.
    tLosAntwort Losen(const tLosAnfrage& anfrage) override;
    // A question with the three ways: by hand, by lot, cancel.
    tGleichstandAusweg GleichstandAuswegWaehlen(const tGleichstandAnfrage& anfrage) override;

    // ---- Workstation settings and the about window ----
    // TSettingsForm.
    tSettingsAntwort SettingsDialog(const tSettingsAnfrage& anfrage) override;
    // TAboutForm.
    void InfoDialog(const tInfoAnfrage& anfrage) override;

    // ---- Online update ----
    // TOnlineUpdateForm; without a widget application both versions go to standard error.
    bool OnlineUpdateFenster(const tOnlineUpdateAnfrage& anfrage) override;

    // ---- Printing and export ----
    // QPrintDialog on the printer (its printers and "print to file", which writes PDF).
    tDruckAntwort DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) override;
    // QFileDialog for saving.
    tSpeichernAntwort SpeichernDialog(const tSpeichernAnfrage& anfrage) override;
    // TGewichtsklassewaehlenDialog.
    QVector<int> GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) override;

private:
    tMeldungen& Meldungen();
    // The window a dialog belongs to: the active one, else the main window.
    QWidget* Elternfenster() const;

    tMeldungen* fMeldungen = nullptr;
    std::unique_ptr<tLog> fEigenesLog;
    std::unique_ptr<tUebersetzer> fEigenerUebersetzer;
    std::unique_ptr<tMeldungen> fEigeneMeldungen;
    QPointer<QWidget> fHauptfenster;
    std::function<void(int)> fHilfe;
};
