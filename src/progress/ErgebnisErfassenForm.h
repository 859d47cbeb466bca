#pragma once
#include <QDialog>

#include "platform/Ui.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class tMeldungen;

// The result dialog of a fight: winner, score, fight time and whether the loser leaves the
// tournament. In its assignment form (area 99) only the choice of who goes to the winner's
// target. Fixed pixel positions, like the other dialogs of the program.
class TErgebnisErfassenForm : public QDialog {
    Q_OBJECT
public:
    TErgebnisErfassenForm(const tErgebnisAnfrage& anfrage, tMeldungen& meldungen, QWidget* parent = nullptr);

    // What the operator confirmed; Bestaetigt is false unless the dialog ended with "&OK".
    tErgebnisAntwort Antwort() const;

    QRadioButton* rbErsterTN = nullptr;
    QRadioButton* rbZweiterTN = nullptr;
    QSpinBox* speWertungspunkteSieger = nullptr;
    QSpinBox* speWertungspunkteVerlierer = nullptr;
    QLineEdit* meKampfzeit = nullptr;
    QCheckBox* chbAusscheiden = nullptr;
    QGroupBox* grbErgebnis = nullptr;
    QLabel* lblSieger = nullptr;
    QLabel* lblErlaeuterung = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

private:
    // "&OK": the winner must be chosen and the seconds may not pass 59; otherwise the dialog
    // stays open. Closing any other way is not checked.
    void OkPruefen();
    void ZuordnungEinrichten(const tErgebnisAnfrage& anfrage);

    tMeldungen& fMeldungen;
};
