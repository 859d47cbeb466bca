#include "ui/ListenfuehrungForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>

#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"

TListenfuehrungForm::TListenfuehrungForm(const tUebersetzer& uebersetzer, QWidget* parent)
    : QMainWindow(parent), fUebersetzer(uebersetzer) {
    setObjectName(QStringLiteral("ListenfuehrungForm"));
    setMinimumSize(1240, 758);
    resize(1240, 758);

    tbSpeedbar = new QToolBar(this);
    tbSpeedbar->setObjectName(QStringLiteral("tbSpeedbar"));
    tbSpeedbar->setMovable(false);
    tbSpeedbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, tbSpeedbar);
    tbtnBeenden = new QToolButton(tbSpeedbar);
    tbtnBeenden->setObjectName(QStringLiteral("tbtnBeenden"));
    tbtnBeenden->setText(QStringLiteral("Beenden"));
    tbtnBeenden->setFixedSize(69, 52);
    tbSpeedbar->addWidget(tbtnBeenden);
    connect(tbtnBeenden, &QToolButton::clicked, this, &QWidget::close);

    auto* mitte = new QWidget(this);
    auto* layout = new QHBoxLayout(mitte);
    layout->addStretch(1);
    pnlKampftafel = new QFrame(mitte);
    pnlKampftafel->setObjectName(QStringLiteral("pnlKampftafel"));
    pnlKampftafel->setFrameShape(QFrame::StyledPanel);
    pnlKampftafel->setFixedWidth(320);
    layout->addWidget(pnlKampftafel);
    setCentralWidget(mitte);

    FormUebersetzen(this, QStringLiteral("ListenfuehrungForm"), fUebersetzer);
}

void TListenfuehrungForm::Anzeigen() {
    setWindowTitle(QStringLiteral("Turnova 6 - ") +
                   fUebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("Caption"),
                                            QStringLiteral("Listenführung")));
    show();
}

void TListenfuehrungForm::NachVorne() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TListenfuehrungForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Geschlossen();
}
