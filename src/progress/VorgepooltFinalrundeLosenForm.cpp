#include "progress/VorgepooltFinalrundeLosenForm.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/DialogKnoepfe.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"

TfrmVorgepooltFinalrundeLosen::TfrmVorgepooltFinalrundeLosen(tMeldungen& meldungen, QWidget* parent)
    : QDialog(parent), fMeldungen(meldungen) {
    setObjectName(QStringLiteral("frmVorgepooltFinalrundeLosen"));
    setWindowTitle(QStringLiteral("Finalrunde losen"));
    setProperty("HelpContext", 1390);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(330, 214);

    auto* grbErgebnis = new QGroupBox(QStringLiteral("Ergebnis"), this);
    grbErgebnis->setObjectName(QStringLiteral("grbErgebnis"));
    grbErgebnis->setGeometry(8, 8, 314, 146);
    rblos1 = new QRadioButton(QStringLiteral("Los 1:"), grbErgebnis);
    rblos1->setObjectName(QStringLiteral("rblos1"));
    rblos1->setGeometry(16, 22, 130, 20);
    rblos2 = new QRadioButton(QStringLiteral("Los 2:"), grbErgebnis);
    rblos2->setObjectName(QStringLiteral("rblos2"));
    rblos2->setGeometry(166, 22, 130, 20);
    // Narrow on purpose: each pairing breaks onto a line of its own.
    const auto muster = [&](const char* name, const QString& text, int x) {
        auto* l = new QLabel(text, grbErgebnis);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(x, 46, 120, 92);
    };
    muster("lblLos1",
           QStringLiteral(
               "1. Pool A - 2. Pool B 1. Pool C - 2. Pool D\n1. Pool B - 2. Pool A\n1. Pool D - 2. Pool C"),
           34);
    muster("lblLos2",
           QStringLiteral(
               "1. Pool A - 2. Pool D 1. Pool C - 2. Pool B\n1. Pool B - 2. Pool C\n1. Pool D - 2. Pool A"),
           184);

    auto* trenner = new QFrame(this);
    trenner->setObjectName(QStringLiteral("Bevel1"));
    trenner->setFrameShape(QFrame::HLine);
    trenner->setFrameShadow(QFrame::Sunken);
    trenner->setGeometry(8, 164, 314, 4);
    const tOkAbbrechen knoepfe =
        OkAbbrechenZeile(this, QRect(8, 178, 314, 26), false, QStringLiteral("btnOk"));
    btnOk = knoepfe.OK;
    btnOk->setText(QStringLiteral("&OK"));
    btnAbbrechen = knoepfe.Abbrechen;
    connect(btnOk, &QPushButton::clicked, this, &TfrmVorgepooltFinalrundeLosen::OkPruefen);

    FormUebersetzen(this, QStringLiteral("frmVorgepooltFinalrundeLosen"), fMeldungen.Uebersetzer());
}

void TfrmVorgepooltFinalrundeLosen::OkPruefen() {
    if (!rblos1->isChecked() && !rblos2->isChecked()) {
        fMeldungen.WarnungZeigen(
            fMeldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("10046"),
                                                 QStringLiteral("Bitte wählen Sie ein Los aus.")),
            0, 10046);
        return;
    }
    accept();
}

tFinalrundenLos TfrmVorgepooltFinalrundeLosen::Los() const {
    if (result() != QDialog::Accepted)
        return flAbgebrochen;
    return rblos1->isChecked() ? flLos1 : flLos2;
}
