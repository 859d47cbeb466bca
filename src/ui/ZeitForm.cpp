#include "ui/ZeitForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/DialogKnoepfe.h"
#include "app/Meldungen.h"
#include "app/UebersetzerQt.h"

TZeitForm::TZeitForm(const QString& zeit, tMeldungen& meldungen, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ZeitForm"));
    setWindowTitle(QStringLiteral("Kampfzeit setzen"));
    auto* haupt = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout();
    auto* lbl = new QLabel(QStringLiteral("Kampfzeit:"), this);
    lbl->setObjectName(QStringLiteral("lblKampfzeit"));
    meZeit = new QLineEdit(this);
    meZeit->setObjectName(QStringLiteral("meZeit"));
    meZeit->setInputMask(QStringLiteral("00:00; "));
    meZeit->setToolTip(QStringLiteral("Minuten:Sekunden eingeben."));
    const QStringList teile = zeit.split(u':');
    if (teile.size() == 2)
        meZeit->setText(teile[0].rightJustified(2, u'0') + u':' + teile[1].rightJustified(2, u'0'));
    zeile->addWidget(lbl);
    zeile->addWidget(meZeit);
    haupt->addLayout(zeile);
    const tOkAbbrechen knoepfe = OkAbbrechenZeile(this);
    btnOK = knoepfe.OK;
    btnOK->setText(QStringLiteral("&OK"));
    btnAbbrechen = knoepfe.Abbrechen;
    haupt->addLayout(knoepfe.Zeile);
    FormUebersetzen(this, QStringLiteral("ZeitForm"), meldungen.Uebersetzer());
}

QString TZeitForm::Zeit() const {
    return meZeit->text();
}
