#include "ui/WaitForm.h"

TWaitForm::TWaitForm(QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fHauptfenster(hauptfenster) {
    setObjectName(QStringLiteral("WaitForm"));
    setFixedSize(324, 49);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar->setGeometry(8, 14, 308, 20);
    ProgressBar->setRange(0, 0);
}

void TWaitForm::ZeigeMitTitel(const QString& titel) {
    setWindowTitle(titel);
    if (fHauptfenster)
        move(fHauptfenster->geometry().center() - rect().center());
    show();
}
