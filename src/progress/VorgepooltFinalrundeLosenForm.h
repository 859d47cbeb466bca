#pragma once
#include <QDialog>

#include "platform/Ui.h"

class QPushButton;
class QRadioButton;
class tMeldungen;

// The final-round draw of the pre-pooled system: the operator picks one of the two patterns in
// which the pool winners meet the runners-up of other pools.
class TfrmVorgepooltFinalrundeLosen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVorgepooltFinalrundeLosen(tMeldungen& meldungen, QWidget* parent = nullptr);

    // The chosen pattern after "&OK", otherwise flAbgebrochen.
    tFinalrundenLos Los() const;

    QRadioButton* rblos1 = nullptr;
    QRadioButton* rblos2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    // "&OK" needs a pattern; without one the dialog stays open.
    void OkPruefen();

    tMeldungen& fMeldungen;
};
