#include "ui/FensterUi.h"

#include <QApplication>

#include "progress/ErgebnisErfassenForm.h"
#include "progress/VorgepooltFinalrundeLosenForm.h"

tErgebnisAntwort tFensterUi::ErgebnisDialog(const tErgebnisAnfrage& anfrage) {
    if (!fMeldungen)
        return {};
    TErgebnisErfassenForm dialog(anfrage, *fMeldungen, QApplication::activeWindow());
    dialog.exec();
    return dialog.Antwort();
}

tFinalrundenLos tFensterUi::FinalrundeLosenDialog() {
    if (!fMeldungen)
        return flAbgebrochen;
    TfrmVorgepooltFinalrundeLosen dialog(*fMeldungen, QApplication::activeWindow());
    dialog.exec();
    return dialog.Los();
}
