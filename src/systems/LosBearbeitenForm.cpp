#include "systems/LosBearbeitenForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "app/DialogKnoepfe.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"

TLosBearbeitenForm::TLosBearbeitenForm(const tUebersetzer& uebersetzer, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LosBearbeitenForm"));
    setWindowTitle(QStringLiteral("Losnummer zuordnen"));
    setProperty("HelpContext", 1180);
    auto* form = new QFormLayout;
    lblVerband = new QLabel(QStringLiteral("&Verein:"), this);
    lblVerband->setObjectName(QStringLiteral("lblVerband"));
    ediVerband = new QLineEdit(this);
    ediVerband->setObjectName(QStringLiteral("ediVerband"));
    ediVerband->setReadOnly(true);
    lblVerband->setBuddy(ediVerband);
    lblLosnr = new QLabel(QStringLiteral("&Losnummer:"), this);
    lblLosnr->setObjectName(QStringLiteral("lblLosnr"));
    spelosnr = new QSpinBox(this);
    spelosnr->setObjectName(QStringLiteral("spelosnr"));
    lblLosnr->setBuddy(spelosnr);
    form->addRow(lblVerband, ediVerband);
    form->addRow(lblLosnr, spelosnr);

    form->addRow(OkAbbrechenZeile(this).Zeile);
    setLayout(form);
    FormUebersetzen(this, QStringLiteral("LosBearbeitenForm"), uebersetzer);
}

int TLosBearbeitenForm::Bearbeiten(int minLos, int maxLos, int los, const QString& name,
                                   const QString& spaltenKopf) {
    lblVerband->setText(spaltenKopf + QLatin1Char(':'));
    ediVerband->setText(name);
    spelosnr->setRange(minLos, maxLos);
    spelosnr->setValue(los);
    spelosnr->selectAll();
    return exec() == QDialog::Accepted ? spelosnr->value() : los;
}
