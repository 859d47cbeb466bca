#include "app/AboutForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"

TAboutForm::TAboutForm(const tInfoAnfrage& anfrage, const tUebersetzer& uebersetzer, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Information"));
    setProperty("HelpContext", 7270);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(24, 20, 24, 16);
    haupt->setSpacing(8);

    lblProdukt = new QLabel(this);
    lblProdukt->setObjectName(QStringLiteral("lblProdukt"));
    QFont gross = lblProdukt->font();
    gross.setPointSizeF(gross.pointSizeF() * 2);
    gross.setBold(true);
    lblProdukt->setFont(gross);
    lblModul = new QLabel(this);
    lblModul->setObjectName(QStringLiteral("lblModul"));
    QFont fett = lblModul->font();
    fett.setBold(true);
    lblModul->setFont(fett);
    lblVersion = new QLabel(QStringLiteral("Version:"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    for (QLabel* l : {lblProdukt, lblModul, lblVersion}) {
        // Texts of the installation, never markup.
        l->setTextFormat(Qt::PlainText);
        haupt->addWidget(l);
    }
    haupt->addSpacing(12);

    auto* knoepfe = new QHBoxLayout();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOK);
    haupt->addLayout(knoepfe);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    FormUebersetzen(this, QStringLiteral("AboutForm"), uebersetzer);
    // Filled after the translation: they are data, not captions of the language file.
    lblProdukt->setText(anfrage.Produkt);
    lblModul->setText(anfrage.Modul);
    lblVersion->setText(lblVersion->text() + u' ' + anfrage.Version);
    setMinimumWidth(360);
}
