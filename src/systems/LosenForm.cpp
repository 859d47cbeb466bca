#include "systems/LosenForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "systems/LosBearbeitenForm.h"

namespace {

constexpr int kName = 0;
constexpr int kLos = 1;
constexpr int kSchluessel = 2;

QTableWidgetItem* Zelle(const QString& text) {
    auto* z = new QTableWidgetItem(text);
    z->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return z;
}

} // namespace

TLosenForm::TLosenForm(tMeldungen& meldungen, QWidget* parent) : QDialog(parent), fMeldungen(meldungen) {
    setObjectName(QStringLiteral("LosenForm"));
    setWindowTitle(QStringLiteral("Losen"));
    setProperty("HelpContext", 0);

    stgLose = new QTableWidget(0, 3, this);
    stgLose->setObjectName(QStringLiteral("stgLose"));
    stgLose->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgLose->setSelectionMode(QAbstractItemView::SingleSelection);
    stgLose->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgLose->verticalHeader()->hide();
    stgLose->horizontalHeader()->setStretchLastSection(false);
    stgLose->setColumnWidth(kName, 220);
    stgLose->setContextMenuPolicy(Qt::CustomContextMenu);

    btnAlleLosen = new QPushButton(QStringLiteral("&Alle Losen"), this);
    btnAlleLosen->setObjectName(QStringLiteral("btnAlleLosen"));
    btnAlleLosen->setToolTip(QStringLiteral("Automatisches Losen aller Teilnehmer"));
    btnBearbeiten = new QPushButton(QStringLiteral("&Bearbeiten"), this);
    btnBearbeiten->setObjectName(QStringLiteral("btnBearbeiten"));
    btnPruefen = new QPushButton(QStringLiteral("&Prüfen"), this);
    btnPruefen->setObjectName(QStringLiteral("btnPruefen"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));

    mnuLosen = new QMenu(this);
    mnuLosen->setObjectName(QStringLiteral("mnuLosen"));
    QAction* aAlle = mnuLosen->addAction(btnAlleLosen->text());
    aAlle->setObjectName(QStringLiteral("mnuAlleLosen"));
    QAction* aBearbeiten = mnuLosen->addAction(btnBearbeiten->text());
    aBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    QAction* aPruefen = mnuLosen->addAction(btnPruefen->text());
    aPruefen->setObjectName(QStringLiteral("mnuPruefen"));

    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* b : {btnAlleLosen, btnBearbeiten, btnPruefen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(stgLose, 1);
    layout->addLayout(knoepfe);
    resize(460, 320);

    const auto bearbeiten = [this] {
        if (iAnzahl > 0)
            Bearbeiten(std::max(stgLose->currentRow(), 0));
    };
    const auto alle = [this] {
        if (iAnzahl > 0)
            AlleLosen();
    };
    connect(btnAlleLosen, &QPushButton::clicked, this, alle);
    connect(aAlle, &QAction::triggered, this, alle);
    connect(btnBearbeiten, &QPushButton::clicked, this, bearbeiten);
    connect(aBearbeiten, &QAction::triggered, this, bearbeiten);
    connect(btnPruefen, &QPushButton::clicked, this, &TLosenForm::Pruefen);
    connect(aPruefen, &QAction::triggered, this, &TLosenForm::Pruefen);
    connect(btnOK, &QPushButton::clicked, this, &TLosenForm::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TLosenForm::reject);
    connect(stgLose, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) { Doppelklick(zeile); });
    connect(stgLose, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuLosen->popup(stgLose->viewport()->mapToGlobal(p)); });

    const tUebersetzer& u = fMeldungen.Uebersetzer();
    FormUebersetzen(this, QStringLiteral("LosenForm"), u);
    stgLose->setHorizontalHeaderLabels(
        {QString(),
         u.Uebersetzen(QStringLiteral("LosenForm"), QStringLiteral("Losnummer"), QStringLiteral("Losnummer")),
         QString()});
    stgLose->setColumnHidden(kSchluessel, true);
}

void TLosenForm::Einrichten(int anzahl) {
    iAnzahl = anzahl;
    stgLose->setRowCount(anzahl);
    for (int z = 0; z < anzahl; ++z)
        for (int s = 0; s < 3; ++s)
            stgLose->setItem(z, s, Zelle(QString()));
}

void TLosenForm::SetSpaltenKopf(const QString& kopf) {
    stgLose->horizontalHeaderItem(kName)->setText(kopf);
}

void TLosenForm::SetZeile(int zeile, const QString& name, int schluessel, int los) {
    stgLose->item(zeile, kName)->setText(name);
    stgLose->item(zeile, kSchluessel)->setText(QString::number(schluessel));
    stgLose->item(zeile, kLos)->setText(los > 0 ? QString::number(los) : QString());
}

int TLosenForm::Los(int zeile) const {
    const QTableWidgetItem* z = stgLose->item(zeile, kLos);
    return z ? z->text().trimmed().toInt() : 0;
}

QVector<int> TLosenForm::Lose() const {
    QVector<int> lose;
    for (int z = 0; z < iAnzahl; ++z)
        lose << Los(z);
    return lose;
}

void TLosenForm::SetAbbrechenSichtbar(bool sichtbar) {
    btnAbbrechen->setVisible(sichtbar);
}

void TLosenForm::AutomatischLosenOhneGUI() {
    fZufall.NeuSaeen();
    const QVector<int> lose = LoseZiehen(iMinLos, iAnzahl, fZufall);
    for (int z = 0; z < iAnzahl; ++z)
        stgLose->item(z, kLos)->setText(QString::number(lose[z]));
}

void TLosenForm::AlleLosen() {
    const QString frage =
        fMeldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("20022"),
                                             QStringLiteral("Wollen Sie die aktuellen Lose überschreiben?"));
    if (fMeldungen.KtMessageDlg(frage, mtConfirmation, mbOK | mbCancel, 0, 20022) == mrOk)
        AutomatischLosenOhneGUI();
}

void TLosenForm::Bearbeiten(int zeile) {
    if (zeile < 0 || zeile >= iAnzahl)
        return;
    TLosBearbeitenForm dialog(fMeldungen.Uebersetzer(), this);
    const int los = dialog.Bearbeiten(iMinLos, iMaxLos, Los(zeile), stgLose->item(zeile, kName)->text(),
                                      stgLose->horizontalHeaderItem(kName)->text());
    if (los != 0)
        stgLose->item(zeile, kLos)->setText(QString::number(los));
}

void TLosenForm::Doppelklick(int zeile) {
    if (bReadonly)
        return;
    // Lots are edited by double click only while the tournament is still being drawn.
    if (fDoppelklickErlaubt && !fDoppelklickErlaubt())
        return;
    Bearbeiten(zeile);
}

bool TLosenForm::LosePruefen() {
    const tLosPruefung p = ::LosePruefen(Lose());
    if (p.Ok())
        return true;
    stgLose->selectRow(p.Zeile);
    fMeldungen.WarnungZeigen(LosPruefungText(p, fMeldungen.Uebersetzer()), 0, p.Nummer);
    return false;
}

void TLosenForm::Pruefen() {
    if (LosePruefen())
        fMeldungen.MeldungZeigen(
            fMeldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("31006"),
                                                 QStringLiteral("Die Losung enthält keine Fehler.")),
            0, 31006);
}

void TLosenForm::accept() {
    if (!bReadonly && !LosePruefen())
        return;
    QDialog::accept();
}
