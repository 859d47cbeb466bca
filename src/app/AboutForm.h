#pragma once
#include <QDialog>

#include "platform/Ui.h"

class QLabel;
class QPushButton;
class tUebersetzer;

// "Information": the product, this module and the installed version.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm(const tInfoAnfrage& anfrage, const tUebersetzer& uebersetzer, QWidget* parent = nullptr);

    QLabel* lblProdukt;
    QLabel* lblModul;
    QLabel* lblVersion;
    QPushButton* btnOK;
};
