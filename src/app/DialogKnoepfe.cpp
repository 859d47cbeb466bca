#include "app/DialogKnoepfe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

tOkAbbrechen OkAbbrechenZeile(QDialog* dialog, bool okSchliesst, const QString& abbrechenName) {
    auto* zeile = new QHBoxLayout();
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    abbrechen->setObjectName(abbrechenName);
    zeile->addStretch(1);
    zeile->addWidget(ok);
    zeile->addWidget(abbrechen);
    if (okSchliesst)
        QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);
    return {zeile, ok, abbrechen};
}
