#pragma once
#include <QDialog>
#include <QVector>

#include "platform/Ui.h"

class QLabel;
class QListWidget;
class QPushButton;
class tUebersetzer;

// The choice of weight classes for a selection print: the classes in list keeping on the left,
// the chosen ones on the right, moved between both with the four buttons. Each item keeps the
// index of its entry in the request.
class TGewichtsklassewaehlenDialog : public QDialog {
    Q_OBJECT
public:
    TGewichtsklassewaehlenDialog(const tGewichtsklassenAnfrage& anfrage, const tUebersetzer& uebersetzer,
                                 QWidget* parent = nullptr);

    // The indexes of the chosen entries, in the order of the chosen list.
    QVector<int> Gewaehlt() const;

    // ">" and "<": the selected items into the other list, ordered by age group and weight class.
    void MoveSelected(QListWidget* von, QListWidget* nach);
    // ">>" and "<<": every item, appended in its order.
    void MoveAll(QListWidget* von, QListWidget* nach);

    QLabel* lblSource;
    QLabel* lblDestination;
    QListWidget* lbSource;
    QListWidget* lbDestination;
    QPushButton* btnInclude;
    QPushButton* BtnIncAll;
    QPushButton* BtnExclude;
    QPushButton* btnExAll;
    QPushButton* btnClose;
    QPushButton* btnDrucken;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Selects the item at index in liste (clamped; -1 counts as 0) and sets the buttons.
    void SetItem(QListWidget* liste, int index);
    void SetButtons();
};
