#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class tMeldungen;

// "Kampfzeit setzen": the fight time for this fight as minutes and seconds.
class TZeitForm : public QDialog {
    Q_OBJECT
public:
    // zeit "m:ss" as the clock shows it.
    TZeitForm(const QString& zeit, tMeldungen& meldungen, QWidget* parent = nullptr);

    // The mask as entered ("03:00").
    QString Zeit() const;

    QLineEdit* meZeit;
    QPushButton* btnOK;
    QPushButton* btnAbbrechen;
};
