#include "ui/GewichtsklassewaehlenDialog.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/UebersetzerQt.h"

namespace {

constexpr int kAltersgruppe = Qt::UserRole;
constexpr int kGewichtsklasse = Qt::UserRole + 1;
constexpr int kEintrag = Qt::UserRole + 2;

QPushButton* Pfeil(QWidget* eltern, const char* name, const char* text, int x, int y) {
    auto* b = new QPushButton(QString::fromLatin1(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 24, 24);
    b->setAutoDefault(false);
    return b;
}

// Whether item a belongs before item b: by age group key, then by weight class key.
bool Vor(const QListWidgetItem* a, const QListWidgetItem* b) {
    const int agA = a->data(kAltersgruppe).toInt();
    const int agB = b->data(kAltersgruppe).toInt();
    return agB > agA || (agB == agA && b->data(kGewichtsklasse).toInt() >= a->data(kGewichtsklasse).toInt());
}

} // namespace

TGewichtsklassewaehlenDialog::TGewichtsklassewaehlenDialog(const tGewichtsklassenAnfrage& anfrage,
                                                           const tUebersetzer& uebersetzer, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("GewichtsklassewaehlenDialog"));
    setWindowTitle(QStringLiteral("Gewichtsklassen wählen"));
    setFixedSize(376, 286);

    lbSource = new QListWidget(this);
    lbSource->setObjectName(QStringLiteral("lbSource"));
    lbSource->setGeometry(8, 24, 144, 185);
    lbSource->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDestination = new QListWidget(this);
    lbDestination->setObjectName(QStringLiteral("lbDestination"));
    lbDestination->setGeometry(224, 24, 144, 185);
    lbDestination->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblSource = new QLabel(QStringLiteral("&Verfügbar:"), this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lblSource->setGeometry(8, 5, 144, 16);
    lblSource->setBuddy(lbSource);
    lblDestination = new QLabel(QStringLiteral("&Ausgewählt:"), this);
    lblDestination->setObjectName(QStringLiteral("lblDestination"));
    lblDestination->setGeometry(224, 5, 144, 16);
    lblDestination->setBuddy(lbDestination);

    btnInclude = Pfeil(this, "btnInclude", ">", 176, 32);
    BtnIncAll = Pfeil(this, "BtnIncAll", ">>", 176, 64);
    BtnExclude = Pfeil(this, "BtnExclude", "<", 176, 96);
    btnExAll = Pfeil(this, "btnExAll", "<<", 176, 128);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 222, 360, 4);

    btnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    btnDrucken->setObjectName(QStringLiteral("btnDrucken"));
    btnDrucken->setGeometry(208, 246, 75, 25);
    btnClose = new QPushButton(QStringLiteral("&Schließen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(293, 246, 75, 25);
    btnClose->setDefault(true);

    connect(btnInclude, &QPushButton::clicked, this, [this] { MoveSelected(lbSource, lbDestination); });
    connect(BtnExclude, &QPushButton::clicked, this, [this] { MoveSelected(lbDestination, lbSource); });
    connect(BtnIncAll, &QPushButton::clicked, this, [this] { MoveAll(lbSource, lbDestination); });
    connect(btnExAll, &QPushButton::clicked, this, [this] { MoveAll(lbDestination, lbSource); });
    connect(btnDrucken, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    for (int i = 0; i < anfrage.Eintraege.size(); ++i) {
        const tGewichtsklassenAnfrage::tEintrag& e = anfrage.Eintraege[i];
        auto* item = new QListWidgetItem(e.Text, e.Gewaehlt ? lbDestination : lbSource);
        item->setData(kAltersgruppe, e.AltersgruppePK);
        item->setData(kGewichtsklasse, e.GewichtsklassePK);
        item->setData(kEintrag, i);
    }
    FormUebersetzen(this, QStringLiteral("GewichtsklassewaehlenDialog"), uebersetzer);
    SetButtons();
}

QVector<int> TGewichtsklassewaehlenDialog::Gewaehlt() const {
    QVector<int> gewaehlt;
    for (int i = 0; i < lbDestination->count(); ++i)
        gewaehlt << lbDestination->item(i)->data(kEintrag).toInt();
    return gewaehlt;
}

void TGewichtsklassewaehlenDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetItem(lbSource, 0);
}

void TGewichtsklassewaehlenDialog::MoveSelected(QListWidget* von, QListWidget* nach) {
    int erster = -1;
    for (int i = 0; i < von->count(); ++i)
        if (von->item(i)->isSelected()) {
            erster = i;
            break;
        }
    for (int i = von->count() - 1; i >= 0; --i) {
        if (!von->item(i)->isSelected())
            continue;
        QListWidgetItem* item = von->takeItem(i);
        item->setSelected(false);
        int ziel = 0;
        while (ziel < nach->count() && !Vor(item, nach->item(ziel)))
            ++ziel;
        nach->insertItem(ziel, item);
    }
    SetItem(von, erster);
}

void TGewichtsklassewaehlenDialog::MoveAll(QListWidget* von, QListWidget* nach) {
    while (von->count() > 0) {
        QListWidgetItem* item = von->takeItem(0);
        item->setSelected(false);
        nach->addItem(item);
    }
    SetItem(von, 0);
}

void TGewichtsklassewaehlenDialog::SetItem(QListWidget* liste, int index) {
    if (index < 0)
        index = 0;
    if (index > liste->count() - 1)
        index = liste->count() - 1;
    if (index >= 0) {
        liste->item(index)->setSelected(true);
        liste->setCurrentItem(liste->item(index), QItemSelectionModel::Select);
    }
    SetButtons();
}

void TGewichtsklassewaehlenDialog::SetButtons() {
    const bool quelle = lbSource->count() > 0;
    const bool ziel = lbDestination->count() > 0;
    btnInclude->setEnabled(quelle);
    BtnIncAll->setEnabled(quelle);
    BtnExclude->setEnabled(ziel);
    btnExAll->setEnabled(ziel);
    btnDrucken->setEnabled(ziel);
}
