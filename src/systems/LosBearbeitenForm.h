#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;
class tUebersetzer;

// "Losnummer zuordnen": the lot of one entry, from a spin edit limited to the allowed lots.
class TLosBearbeitenForm : public QDialog {
    Q_OBJECT
public:
    TLosBearbeitenForm(const tUebersetzer& uebersetzer, QWidget* parent = nullptr);

    // Shows the dialog for the entry's name under the name column's header. Returns the chosen
    // lot on OK and the previous one (0 for none) otherwise.
    int Bearbeiten(int minLos, int maxLos, int los, const QString& name, const QString& spaltenKopf);

    QLabel* lblVerband = nullptr;
    QLineEdit* ediVerband = nullptr;
    QLabel* lblLosnr = nullptr;
    QSpinBox* spelosnr = nullptr;
};
