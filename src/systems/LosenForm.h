#pragma once
#include <QDialog>
#include <functional>

#include "systems/Lose.h"

class QMenu;
class QPushButton;
class QTableWidget;
class tMeldungen;

// "Losen": hands out lot numbers to a list of entries. Column 0 the entry's name, column 1 its
// lot, column 2 (hidden) its key. All lots can be drawn at random, single ones edited, and the
// lots checked: every entry needs one and none may be given twice.
class TLosenForm : public QDialog {
    Q_OBJECT
public:
    explicit TLosenForm(tMeldungen& meldungen, QWidget* parent = nullptr);

    // Makes room for anzahl entries; the caller sets the name column's header and the rows.
    void Einrichten(int anzahl);
    void SetZeile(int zeile, const QString& name, int schluessel, int los = 0);
    void SetSpaltenKopf(const QString& kopf);
    // The lot of row zeile (from 0), 0 when it has none.
    int Los(int zeile) const;
    QVector<int> Lose() const;

    // Draws all lots without asking: a random order of iMinLos ... iMinLos + iAnzahl - 1.
    void AutomatischLosenOhneGUI();
    // "Alle Losen": asks 20022 first.
    void AlleLosen();
    // Edits the lot of a row in the edit dialog.
    void Bearbeiten(int zeile);
    // Checks the lots; a failure shows 10050 or 10051 and selects the row.
    bool LosePruefen();
    // "Prüfen": the check, and 31006 when it passes.
    void Pruefen();

    void SetAbbrechenSichtbar(bool sichtbar);
    // Asked at a double click on a row whether it may be edited that way; empty: always.
    void SetDoppelklickErlaubt(std::function<bool()> erlaubt) { fDoppelklickErlaubt = std::move(erlaubt); }

    void accept() override;

    QTableWidget* stgLose = nullptr;
    QPushButton* btnAlleLosen = nullptr;
    QPushButton* btnBearbeiten = nullptr;
    QPushButton* btnPruefen = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    QMenu* mnuLosen = nullptr;

    int iAnzahl = 0;
    int iMinLos = 1;
    int iMaxLos = 1;
    int iAG = 0;
    int iGK = 0;
    bool bReadonly = false;

private:
    void Doppelklick(int zeile);

    tMeldungen& fMeldungen;
    tLosZufall fZufall;
    std::function<bool()> fDoppelklickErlaubt;
};
