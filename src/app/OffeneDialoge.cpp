#include "app/OffeneDialoge.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

QStringList OffeneDialogeSchliessen() {
    QStringList geschlossen;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        geschlossen << QStringLiteral("%1 \"%2\"")
                           .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
    return geschlossen;
}
