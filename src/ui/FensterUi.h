#pragma once
#include <memory>

#include "app/MessageDialogForm.h"

class tLog;
class tMeldungen;
class tUebersetzer;

// The dialog seam of the running program: the message dialog of tQtUi and the dialogs of the
// folders below (lots, result entry, assignment, final-round draw) as real windows.
class tFensterUi : public tQtUi {
public:
    tFensterUi();
    ~tFensterUi() override;

    // The dialogs show their messages and texts through these (the program's own, set once they
    // exist); without them through this seam with the German defaults.
    void SetMeldungen(tMeldungen* meldungen) { fMeldungen = meldungen; }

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

    // ---- Printing and export ----
    // QPrintDialog on the printer (its printers and "print to file", which writes PDF).
    tDruckAntwort DruckDialog(const tDruckAnfrage& anfrage, QPrinter* drucker) override;
    // QFileDialog for saving.
    tSpeichernAntwort SpeichernDialog(const tSpeichernAnfrage& anfrage) override;
    // TGewichtsklassewaehlenDialog.
    QVector<int> GewichtsklassenWaehlen(const tGewichtsklassenAnfrage& anfrage) override;

private:
    tMeldungen& Meldungen();

    tMeldungen* fMeldungen = nullptr;
    std::unique_ptr<tLog> fEigenesLog;
    std::unique_ptr<tUebersetzer> fEigenerUebersetzer;
    std::unique_ptr<tMeldungen> fEigeneMeldungen;
};
