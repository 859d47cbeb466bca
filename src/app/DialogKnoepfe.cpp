#include "app/DialogKnoepfe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRect>
#include <QWidget>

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

tOkAbbrechen OkAbbrechenZeile(QDialog* dialog, const QRect& bereich, bool okSchliesst, const QString& okName,
                              const QString& abbrechenName) {
    const tOkAbbrechen knoepfe = OkAbbrechenZeile(dialog, okSchliesst, abbrechenName);
    knoepfe.OK->setObjectName(okName);
    for (QPushButton* b : {knoepfe.OK, knoepfe.Abbrechen})
        b->setFixedSize(80, 26);
    knoepfe.Zeile->setContentsMargins(0, 0, 0, 0);
    knoepfe.Zeile->setSpacing(8);
    auto* leiste = new QWidget(dialog);
    leiste->setGeometry(bereich);
    leiste->setLayout(knoepfe.Zeile);
    return knoepfe;
}
