#pragma once
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QRect;

// The OK/Cancel row at the foot of a dialog, to the right: OK is the default button and accepts
// the dialog, Cancel rejects it. A dialog that checks its input before closing passes
// okSchliesst false and connects OK itself. The object names are the keys the language files
// translate the captions by ("btnOK", and "btnAbbrechen" unless the dialog's section uses another).
struct tOkAbbrechen {
    QHBoxLayout* Zeile;
    QPushButton* OK;
    QPushButton* Abbrechen;
};
tOkAbbrechen OkAbbrechenZeile(QDialog* dialog, bool okSchliesst = true,
                              const QString& abbrechenName = QStringLiteral("btnAbbrechen"));
// The same row for a dialog whose controls stand at fixed places: OK and Cancel, 80 by 26 pixels
// and 8 apart, right-aligned in the strip bereich of the dialog. okName is the key of OK's caption
// where the dialog's section uses another than "btnOK".
tOkAbbrechen OkAbbrechenZeile(QDialog* dialog, const QRect& bereich, bool okSchliesst,
                              const QString& okName = QStringLiteral("btnOK"),
                              const QString& abbrechenName = QStringLiteral("btnAbbrechen"));
