#pragma once
#include "app/MessageDialogForm.h"

class tMeldungen;

// The dialog seam of the running program: the message dialog of tQtUi and the dialogs of the
// folders below (lots, result entry, assignment, final-round draw) as real windows.
class tFensterUi : public tQtUi {
public:
    // --- Result entry and final-round draw ---
    // Their checks warn through the program's messages, which are made after the seam; until
    // they are set, both dialogs are cancelled.
    void SetMeldungen(tMeldungen* meldungen) { fMeldungen = meldungen; }
    tErgebnisAntwort ErgebnisDialog(const tErgebnisAnfrage& anfrage) override;
    tFinalrundenLos FinalrundeLosenDialog() override;

private:
    tMeldungen* fMeldungen = nullptr;
};
