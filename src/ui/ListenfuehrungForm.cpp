/*
 * Runs the list-keeping window: a tool bar, a tab per weight class, a stacked view that shows
 * either a table of the class's fights or the drawn sheet with one push button per fight number, a
 * row of buttons, and a side panel holding the fight control and the scoreboard switch. Every load
 * goes through HoleGKAusderDB, which reads the class into the fight cache and the class view and
 * refills the table; AnsichtAktualisieren then sizes and redraws the sheet. Entries and
 * withdrawals, from the buttons, the menu, a double click or a sheet button, run through Aktion,
 * which catches database errors and collects the workflow's change bits. Auffrischen then
 * refreshes only what those bits name. The constructor builds the clock model and widgets first,
 * then the tournament, cache, view, workflow and mat control, and only then the control panel that
 * needs them.
 */
#include "ui/ListenfuehrungForm.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/SettingsBearbeiten.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "conduct/UhrQt.h"
#include "db/ClientMatte.h"
#include "db/Dm1.h"
#include "db/KlassenAbfrage.h"
#include "db/SettingsZeile.h"
#include "db/Sperren.h"
#include "db/SqlText.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Turnier.h"
#include "platform/ProgrammPfade.h"
#include "platform/Ui.h"
#include "platform/Version.h"
#include "progress/Kampfende.h"
#include "sheets/Leinwand.h"
#include "sheets/StreifenLeinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "systems/Codes.h"
#include "ui/KampftafelForm.h"
#include "ui/Listenansicht.h"

namespace {

// Shows the sheet image as it is: a repaint copies only the exposed part to the screen, and a new
// drawing costs no copy of the whole image.
class tBlattBild : public QWidget {
public:
    // Holds a reference to the form's image, not a copy. When fZeichenflaeche is assigned a new
    // image, the same object changes, so the next paint shows the new drawing without the widget
    // being told.
    tBlattBild(const QImage& bild, QWidget* eltern) : QWidget(eltern), fBild(bild) {
        // Every exposed pixel is drawn from the image, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* ereignis) override {
        QPainter p(this);
        const QRect r = ereignis->rect();
        // The source rectangle and the target position are the same, because the widget is always
        // resized to the image's size.
        p.drawImage(r.topLeft(), fBild, r);
    }

private:
    const QImage& fBild;
};

// The table's columns: fight, status, number and name of each competitor, points, score points,
// time. GewichtsklasseSetzen's header list and the width table below both have this many entries.
constexpr int kSpalten = 9;
// Section of the language file for this form's captions, title and texts.
const QString kSection = QStringLiteral("ListenfuehrungForm");

// Creates a tool button owned by the bar, with its icon from the resource path
// ":/icons/<bild>.png". The checkable ones are the view and zoom buttons, which are later put into
// exclusive groups.
QToolButton* ToolButton(QToolBar* leiste, const char* name, const char* text, const char* bild,
                        bool umschaltbar = false) {
    auto* b = new QToolButton(leiste);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(bild))));
    // Picture over caption, 52 pixels high and at least 69 wide so that the bar's buttons line up;
    // wider where a caption of the language needs it.
    b->setFixedHeight(52);
    b->setMinimumWidth(69);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The longest captions ("Aktualisieren", "Listenansicht") must fit the fixed width.
    QFont f = b->font();
    f.setPointSizeF(7.5);
    b->setFont(f);
    b->setCheckable(umschaltbar);
    leiste->addWidget(b);
    return b;
}

// The object name matters for the form's translation, which is why every push button gets one; 120
// pixels keeps the button row even.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumWidth(120);
    return b;
}

// Reads the value as a QRgb; fromRgb ignores its alpha byte, so 0x00FF0000 and 0xFFFF0000 both
// give opaque red.
QColor Farbe(quint32 rgb) {
    return QColor::fromRgb(QRgb(rgb));
}

} // namespace

// The order of construction matters. The clock model comes first, then the widgets, then each
// helper, since each helper takes a reference to the one before it. The panel is built last
// because it needs the model and the mat control.
TListenfuehrungForm::TListenfuehrungForm(const tClientKontext& kontext, tPoolAuswertung& poolAuswertung,
                                         QWidget* parent, tUhr* uhr)
    : QMainWindow(parent), fKontext(kontext), fPoolAuswertung(poolAuswertung) {
    setObjectName(QStringLiteral("ListenfuehrungForm"));
    setMinimumSize(1240, 758);
    resize(1240, 758);
    // A given clock stays the caller's. Without one, the form creates its own and owns it through
    // fEigeneUhr.
    if (!uhr) {
        fEigeneUhr = std::make_unique<tQtUhr>();
        uhr = fEigeneUhr.get();
    }
    // Created before Aufbauen because the mat spin box's handler, set up there, writes the mat
    // number into it.
    fKampfDurchfuehrung = std::make_unique<tKampfDurchfuehrung>(*uhr, fKontext.settings);
    Aufbauen();

    fTurnier = std::make_unique<tTurnier>(fKontext.dm, fKontext.meldungen, &fKontext.turnierSprache);
    fKampfCache = std::make_unique<tKampfCache>(fKontext, *fTurnier);
    fAnsicht = std::make_unique<tKlassenAnsicht>(*fKampfCache, fPoolAuswertung);
    fAblauf = std::make_unique<tKampfAblauf>(fKontext, fPoolAuswertung, *fKampfCache, *this);
    // Both the workflow and the mat control get the form itself as their counterpart, so they call
    // back into it, for example through KlasseNeuZeigen.
    fMattensteuerung = std::make_unique<tMattensteuerung>(*fKampfDurchfuehrung, *fAblauf, fKontext.dm,
                                                          fKontext.meldungen, *this);
    // The panel gets two callbacks. One reports whether the scoreboard is active; the other is
    // Abgesichert, so the panel's database errors end in the same error box as the form's.
    pnlSteuerung = new TKampfsteuerungPanel(
        fKontext,
        TKampfsteuerungPanel::tUmfeld{*fKampfDurchfuehrung, *fMattensteuerung,
                                      [this] { return bKampftafelAktiv; },
                                      [this](const std::function<void()>& a) { Abgesichert(a); }},
        pnlKampftafel);
    // Index 1 places the panel below the row with the checkbox and mat number (index 0) and above
    // the stretch.
    static_cast<QVBoxLayout*>(pnlKampftafel->layout())->insertWidget(1, pnlSteuerung);
    // Translation runs once every widget exists, the control panel included, so all of them are
    // covered.
    FormUebersetzen(this, kSection, fKontext.uebersetzer);

    // The starting state is 100% zoom and the sheet view. Anzeigen sets the sheet view again on
    // every show.
    iZoom = 100;
    tb100->setChecked(true);
    tbKampfsystem->setChecked(true);
    bAnsichtKampfsystem = true;
    setProperty("HelpContext", 7250);
}

// The scoreboard is only attached through SetKampftafel, not owned, so it is hidden here rather
// than deleted.
TListenfuehrungForm::~TListenfuehrungForm() {
    if (fKampftafel)
        fKampftafel->hide();
}

// The left column takes all spare width (factor 1); the fight-control panel on the right has a
// fixed width. The stacked widget must exist before its two pages are built because both use it as
// parent. Page 0 is the table and page 1 is the sheet.
void TListenfuehrungForm::Aufbauen() {
    WerkzeugleisteAufbauen();
    auto* mitte = new QWidget(this);
    auto* haupt = new QHBoxLayout(mitte);
    auto* links = new QVBoxLayout();
    haupt->addLayout(links, 1);
    links->addWidget(KlassenleisteAufbauen(mitte));
    stkAnsicht = new QStackedWidget(mitte);
    links->addWidget(stkAnsicht, 1);
    stkAnsicht->addWidget(ListeAufbauen());
    stkAnsicht->addWidget(BlattflaecheAufbauen());
    links->addLayout(KnopfzeileAufbauen(mitte));
    haupt->addWidget(KampftafelPanelAufbauen(mitte));
    setCentralWidget(mitte);
}

// The tool bar: views, refresh, zoom, the program's windows and the end.
void TListenfuehrungForm::WerkzeugleisteAufbauen() {
    tbSpeedbar = new QToolBar(this);
    tbSpeedbar->setObjectName(QStringLiteral("tbSpeedbar"));
    tbSpeedbar->setMovable(false);
    tbSpeedbar->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, tbSpeedbar);
    tbKampfsystem = ToolButton(tbSpeedbar, "tbKampfsystem", "Kampfsystem", "kampfsystem", true);
    tblistenansicht = ToolButton(tbSpeedbar, "tblistenansicht", "Listenansicht", "listenansicht", true);
    tbSpeedbar->addSeparator();
    tbRefresh = ToolButton(tbSpeedbar, "tbRefresh", "Aktualisieren", "aktualisieren");
    tbSpeedbar->addSeparator();
    tb50 = ToolButton(tbSpeedbar, "tb50", "50%", "zoom50", true);
    tb75 = ToolButton(tbSpeedbar, "tb75", "75%", "zoom75", true);
    tb100 = ToolButton(tbSpeedbar, "tb100", "100%", "zoom100", true);
    tb150 = ToolButton(tbSpeedbar, "tb150", "150%", "zoom150", true);
    tbSpeedbar->addSeparator();
    tbInfo = ToolButton(tbSpeedbar, "tbInfo", "Info", "info");
    tbtnProgramm = ToolButton(tbSpeedbar, "tbtnProgramm", "Programm", "programm");
    tBtnOnlineUpdate = ToolButton(tbSpeedbar, "tBtnOnlineUpdate", "Update", "update");
    tbtnHelp = ToolButton(tbSpeedbar, "tbtnHelp", "Hilfe", "hilfe");
    tbtnBeenden = ToolButton(tbSpeedbar, "tbtnBeenden", "Beenden", "beenden");

    // A QButtonGroup is exclusive by default, so exactly one view and one zoom button stay
    // checked.
    auto* ansichten = new QButtonGroup(this);
    ansichten->addButton(tbKampfsystem);
    ansichten->addButton(tblistenansicht);
    auto* zooms = new QButtonGroup(this);
    for (QToolButton* b : {tb50, tb75, tb100, tb150})
        zooms->addButton(b);

    connect(tbKampfsystem, &QToolButton::clicked, this, [this] { AnsichtSetzen(true); });
    connect(tblistenansicht, &QToolButton::clicked, this, [this] { AnsichtSetzen(false); });
    connect(tbRefresh, &QToolButton::clicked, this, &TListenfuehrungForm::Aktualisieren);
    connect(tb50, &QToolButton::clicked, this, [this] { ZoomSetzen(50); });
    connect(tb75, &QToolButton::clicked, this, [this] { ZoomSetzen(75); });
    connect(tb100, &QToolButton::clicked, this, [this] { ZoomSetzen(100); });
    connect(tb150, &QToolButton::clicked, this, [this] { ZoomSetzen(150); });
    connect(tbInfo, &QToolButton::clicked, this, &TListenfuehrungForm::Info);
    connect(tbtnProgramm, &QToolButton::clicked, this, &TListenfuehrungForm::ProgrammEinstellungen);
    connect(tBtnOnlineUpdate, &QToolButton::clicked, this, &TListenfuehrungForm::OnlineUpdateAngefordert);
    connect(tbtnHelp, &QToolButton::clicked, this, &TListenfuehrungForm::HilfeAngefordert);
    // Closing goes through closeEvent, which emits Geschlossen, and the hide that follows triggers
    // hideEvent.
    connect(tbtnBeenden, &QToolButton::clicked, this, &QWidget::close);
}

// One tab per weight class in list keeping.
QTabBar* TListenfuehrungForm::KlassenleisteAufbauen(QWidget* eltern) {
    tcGewichtsklassen = new QTabBar(eltern);
    tcGewichtsklassen->setObjectName(QStringLiteral("tcGewichtsklassen"));
    tcGewichtsklassen->setDocumentMode(true); // the flat-button look
    tcGewichtsklassen->setExpanding(false);
    tcGewichtsklassen->setUsesScrollButtons(true);
    tcGewichtsklassen->setDrawBase(false);
    // currentChanged also fires while TabsAufbauen removes and adds tabs; TabGewechselt ignores
    // those calls through fTabsImAufbau.
    connect(tcGewichtsklassen, &QTabBar::currentChanged, this, &TListenfuehrungForm::TabGewechselt);
    return tcGewichtsklassen;
}

// The list view: one row per fight of the class, with its context menu.
QTableWidget* TListenfuehrungForm::ListeAufbauen() {
    // Starts with one row. HoleGKAusderDB resets the row count for each class.
    stgListenfuehrung1 = new QTableWidget(1, kSpalten, stkAnsicht);
    stgListenfuehrung1->setObjectName(QStringLiteral("stgListenfuehrung1"));
    stgListenfuehrung1->setSelectionBehavior(QAbstractItemView::SelectRows);
    stgListenfuehrung1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited; results change only through Eintragen and Zuruecknehmen.
    stgListenfuehrung1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stgListenfuehrung1->verticalHeader()->hide();
    stgListenfuehrung1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    stgListenfuehrung1->verticalHeader()->setDefaultSectionSize(18);
    stgListenfuehrung1->setFont(QFont(QStringLiteral("Arial"), 10));
    stgListenfuehrung1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(stgListenfuehrung1, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int) { ZeileDoppelklick(zeile); });
    connect(stgListenfuehrung1, &QTableWidget::itemSelectionChanged, this,
            &TListenfuehrungForm::KnoepfeAktualisieren);

    pmnListenfuehrung = new QMenu(this);
    pmnListenfuehrung->setObjectName(QStringLiteral("pmnListenfuehrung"));
    // KnoepfeAktualisieren replaces these texts, giving "Vorbereiten" while the scoreboard is
    // active.
    mnuEintragen = pmnListenfuehrung->addAction(QStringLiteral("&Eintragen"));
    mnuEintragen->setObjectName(QStringLiteral("mnuEintragen"));
    mnuzuruecknehmen = pmnListenfuehrung->addAction(QStringLiteral("&Zurücknehmen"));
    mnuzuruecknehmen->setObjectName(QStringLiteral("mnuzuruecknehmen"));
    connect(mnuEintragen, &QAction::triggered, this, &TListenfuehrungForm::Eintragen);
    connect(mnuzuruecknehmen, &QAction::triggered, this, &TListenfuehrungForm::Zuruecknehmen);
    connect(stgListenfuehrung1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The request position is in viewport coordinates, hence the mapping from the viewport and
        // not from the table.
        pmnListenfuehrung->popup(stgListenfuehrung1->viewport()->mapToGlobal(p));
    });
    return stgListenfuehrung1;
}

// The sheet view: the drawn sheet in a scroll area, with a button over every fight number box.
QScrollArea* TListenfuehrungForm::BlattflaecheAufbauen() {
    scbKampflisten = new QScrollArea(stkAnsicht);
    scbKampflisten->setObjectName(QStringLiteral("scbKampflisten"));
    scbKampflisten->setBackgroundRole(QPalette::Dark);
    // The image widget and the fight buttons are siblings on pnlDraw, so raise() can put a button
    // above the image.
    pnlDraw = new QWidget();
    pnlDraw->setObjectName(QStringLiteral("pnlDraw"));
    // The widget binds to the member fZeichenflaeche itself. Giving that member its first real
    // size two lines later therefore reaches the widget too.
    ThePaintbox = new tBlattBild(fZeichenflaeche, pnlDraw);
    ThePaintbox->setObjectName(QStringLiteral("ThePaintbox"));
    // A white placeholder of 1200×1200 pixels, used until ZeichenflaecheAnpassen sizes the image
    // for a fight system.
    fZeichenflaeche = QImage(1200, 1200, QImage::Format_RGB32);
    fZeichenflaeche.fill(Qt::white);
    ThePaintbox->resize(fZeichenflaeche.size());
    pnlDraw->resize(fZeichenflaeche.size());
    scbKampflisten->setWidget(pnlDraw);
    // One button for each number from 0 to MaxKampfNR inclusive, so fKampfButtons has MaxKampfNR +
    // 1 entries. Each stays hidden until a drawing places it.
    for (int nr = 0; nr <= tKampfCache::MaxKampfNR; ++nr) {
        auto* b = new QPushButton(QString::number(nr), pnlDraw);
        // No name: the buttons have no captions of their own in the language file.
        b->hide();
        // nr is captured by value, so each button reports its own fight number.
        connect(b, &QPushButton::clicked, this, [this, nr] { ButtonClicked(nr); });
        fKampfButtons[nr] = b;
    }
    return scbKampflisten;
}

// Print, selection print and export left, enter and withdraw right.
QHBoxLayout* TListenfuehrungForm::KnopfzeileAufbauen(QWidget* eltern) {
    // The layout has no parent here; Aufbauen adds it to the left column.
    auto* knoepfe = new QHBoxLayout();
    BtnDruck = Knopf(eltern, "BtnDruck", "&Drucken");
    btnAuswahlDrucken = Knopf(eltern, "btnAuswahlDrucken", "&Auswahl drucken");
    BtnExport = Knopf(eltern, "BtnExport", "&Exportieren");
    BtnEintragen = Knopf(eltern, "BtnEintragen", "&Eintragen");
    btnzuruecknehmen = Knopf(eltern, "btnzuruecknehmen", "&Zurücknehmen");
    for (QPushButton* b : {BtnDruck, btnAuswahlDrucken, BtnExport})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnEintragen);
    knoepfe->addWidget(btnzuruecknehmen);
    connect(BtnEintragen, &QPushButton::clicked, this, &TListenfuehrungForm::Eintragen);
    connect(btnzuruecknehmen, &QPushButton::clicked, this, &TListenfuehrungForm::Zuruecknehmen);
    // Print and export run inside Abgesichert so that a database error shows a box instead of
    // leaving the slot. Entering and withdrawing get the same protection inside Aktion.
    connect(BtnDruck, &QPushButton::clicked, this, [this] { Abgesichert([this] { BtnDruckClick(); }); });
    connect(btnAuswahlDrucken, &QPushButton::clicked, this,
            [this] { Abgesichert([this] { btnAuswahlDruckenClick(); }); });
    connect(BtnExport, &QPushButton::clicked, this,
            [this] { Abgesichert([this] { KampfsystemExportieren(); }); });
    return knoepfe;
}

// The fight control fills this panel; the scoreboard switch and the mat number live here.
QFrame* TListenfuehrungForm::KampftafelPanelAufbauen(QWidget* eltern) {
    pnlKampftafel = new QFrame(eltern);
    pnlKampftafel->setObjectName(QStringLiteral("pnlKampftafel"));
    pnlKampftafel->setFrameShape(QFrame::StyledPanel);
    pnlKampftafel->setFixedWidth(380);
    auto* panel = new QVBoxLayout(pnlKampftafel);
    auto* zeile = new QHBoxLayout();
    chbKampftafelaktiv = new QCheckBox(QStringLiteral("Kampftafel aktiv"), pnlKampftafel);
    chbKampftafelaktiv->setObjectName(QStringLiteral("chbKampftafelaktiv"));
    auto* lblMatte = new QLabel(QStringLiteral("Matte:"), pnlKampftafel);
    lblMatte->setObjectName(QStringLiteral("lblMatte"));
    speMatte = new QSpinBox(pnlKampftafel);
    speMatte->setObjectName(QStringLiteral("speMatte"));
    // Mats 1 to 20. The value is set before valueChanged is connected, so building the panel sends
    // no mat report.
    speMatte->setRange(1, 20);
    speMatte->setValue(1);
    zeile->addWidget(chbKampftafelaktiv);
    zeile->addStretch(1);
    zeile->addWidget(lblMatte);
    zeile->addWidget(speMatte);
    panel->addLayout(zeile);
    // The fight control itself follows once the mat control exists (constructor).
    panel->addStretch(1);
    connect(chbKampftafelaktiv, &QCheckBox::clicked, this, &TListenfuehrungForm::KampftafelUmschalten);
    // Each change of the mat number is written to the database for the hall, set in the model, and
    // passed to the scoreboard if one is attached.
    connect(speMatte, &QSpinBox::valueChanged, this, [this](int matte) {
        MatteMelden(matte);
        fKampfDurchfuehrung->Mattennummer = matte;
        if (fKampftafel)
            fKampftafel->SetMatte(matte);
    });
    return pnlKampftafel;
}

// The mat number is stored for the pages of the hall; the mat works on without it.
void TListenfuehrungForm::MatteMelden(int matte) {
    try {
        ClientMatte::Schreiben(fKontext.dm, fKontext.produktcode, ComputerName(), matte);
    } catch (const tDbFehler&) {
    }
}

// Runs on every show. It reports the mat, returns to the sheet view and rebuilds the tabs on the
// first class. It loads with andereKlasse set, so that class's walkovers are decided.
void TListenfuehrungForm::Anzeigen() {
    MatteMelden(speMatte->value());
    bAnsichtKampfsystem = true;
    tbKampfsystem->setChecked(true);
    TabsAufbauen(0);
    TitelSetzen();
    for (QToolButton* b : {tbInfo, tbtnProgramm, tBtnOnlineUpdate, tbtnHelp, tbtnBeenden})
        b->setVisible(true);
    GridKoepfeSetzen();
    // With no tabs, currentIndex is -1, so the index becomes 0; HoleGKAusderDB then finds it
    // beyond the empty record set and clears the view.
    fKlassenIndex = tcGewichtsklassen->currentIndex() < 0 ? 0 : tcGewichtsklassen->currentIndex();
    HoleGKAusderDB(true);
    AnsichtAktualisieren(true, true);
    show();
}

void TListenfuehrungForm::TitelSetzen() {
    setWindowTitle(QStringLiteral("Turnova 6 - ") +
                   fKontext.uebersetzer.Uebersetzen(kSection, QStringLiteral("Caption"),
                                                    QStringLiteral("Listenführung")));
}

// Everything runs in Abgesichert, so a database error from the dialog or the reload shows a box.
void TListenfuehrungForm::ProgrammEinstellungen() {
    Abgesichert([this] {
        const tSettingsBearbeitet ergebnis = SettingsBearbeiten(
            fKontext.settings, [this] { return SettingsZeileLesen(fKontext.dm); }, fKontext.meldungen);
        if (ergebnis.SpracheGeaendert) {
            fKontext.uebersetzer.SetSprachCode(fKontext.settings.SprachCode);
            FormUebersetzen(this, kSection, fKontext.uebersetzer);
            TitelSetzen();
            GridKoepfeSetzen();
            // Status names and the other texts of the rows come from the language file too.
            HoleGKAusderDB(false);
            AnsichtAktualisieren(false, false);
        }
        // Rule version, penalties and the mirrored board may have changed.
        pnlSteuerung->VorbereitungsfelderAktualisieren();
        pnlSteuerung->AnzeigeAktualisieren();
        if (fKampftafel) {
            fKampftafel->SeitenAnordnen();
            fKampftafel->WertungsAnzeigeAktualisieren();
        }
    });
}

void TListenfuehrungForm::Info() {
    const tUebersetzer& u = fKontext.uebersetzer;
    // The dialog gets three texts: program name, translated module name and client version.
    fKontext.meldungen.Ui().InfoDialog({QStringLiteral("Turnova 6"),
                                        u.Uebersetzen(QStringLiteral("Standard"), QStringLiteral("LM"),
                                                      QStringLiteral("Listenführungsmodul")),
                                        ClientVersionText()});
}

// The two name headers carry the colour name of each competitor from the settings, so they follow
// the language and the colour setup.
void TListenfuehrungForm::GridKoepfeSetzen() {
    const tUebersetzer& u = fKontext.uebersetzer;
    const QStringList koepfe{
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColKampfNr"),
                      QStringLiteral("Kampf")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColKampfStatus"),
                      QStringLiteral("Status")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColTN1Nr"),
                      QStringLiteral("Nr")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColTN1Name"),
                      QStringLiteral("Name")) +
            QLatin1Char(' ') + fKontext.settings.FarbbezeichnungErsterTeilnehmer(u),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColTN2Nr"),
                      QStringLiteral("Nr")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColTN2Name"),
                      QStringLiteral("Name")) +
            QLatin1Char(' ') + fKontext.settings.FarbbezeichnungZweiterTeilnehmer(u),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColPunkte"),
                      QStringLiteral("Punkte")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColUnterbewertung"),
                      QStringLiteral("Wertungspunkte")),
        u.Uebersetzen(QStringLiteral("ListenfuehrungForm"), QStringLiteral("cColZeit"),
                      QStringLiteral("Zeit")),
    };
    stgListenfuehrung1->setHorizontalHeaderLabels(koepfe);
    // The designed widths, widened where a header would be cut ("Wertungspunkte").
    const int breiten[kSpalten] = {50, 100, 40, 200, 40, 200, 50, 50, 60};
    QHeaderView* kopf = stgListenfuehrung1->horizontalHeader();
    const QFontMetrics fm(kopf->font());
    // The margin is the style's header margin on both sides plus 2 pixels. With a margin of 4,
    // rand is 10: a header text 90 pixels wide makes that column 100 pixels instead of its
    // designed 50.
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 2;
    for (int i = 0; i < kSpalten; ++i)
        stgListenfuehrung1->setColumnWidth(i, qMax(breiten[i], fm.horizontalAdvance(koepfe[i]) + rand));
}

// Reads the classes that are in list keeping and makes one tab per class. An index that is out of
// range falls back to the first tab. With no classes there are no tabs and fKlassenIndex becomes
// 0.
void TListenfuehrungForm::TabsAufbauen(int index) {
    tRowSet klassen;
    try {
        klassen = GewichtsklassenAbfrage(fKontext.dm, 0);
    } catch (const tDbFehler& fehler) {
        // The tabs stay as they were.
        fKontext.meldungen.Ui().SystemFehlerBox(fehler.Meldung());
        return;
    }
    // The flag keeps TabGewechselt from loading a class for every tab added or removed; the caller
    // loads once afterwards.
    fTabsImAufbau = true;
    while (tcGewichtsklassen->count() > 0)
        tcGewichtsklassen->removeTab(0);
    // fKlassen is replaced only after the query has succeeded, so after a failed query the tabs
    // and the records still match.
    fKlassen = klassen;
    for (const QString& text : TabBeschriftungen(fKlassen))
        tcGewichtsklassen->addTab(text);
    if (index >= 0 && index < tcGewichtsklassen->count())
        tcGewichtsklassen->setCurrentIndex(index);
    else if (tcGewichtsklassen->count() > 0)
        tcGewichtsklassen->setCurrentIndex(0);
    fKlassenIndex = qMax(0, tcGewichtsklassen->currentIndex());
    fTabsImAufbau = false;
}

// A tab chosen by the user counts as another class: walkovers are decided and the first open fight
// is selected.
void TListenfuehrungForm::TabGewechselt(int index) {
    if (fTabsImAufbau || index < 0)
        return;
    fKlassenIndex = index;
    HoleGKAusderDB(true);
    AnsichtAktualisieren(true, true);
}

// With andereKlasse set, Laden decides walkovers and the first ready fight is selected; without
// it, the class is only reread. Either way the table is rebuilt and every row is filled again.
void TListenfuehrungForm::HoleGKAusderDB(bool andereKlasse) {
    if (fKlassenIndex < 0 || fKlassenIndex >= fKlassen.RecordCount()) {
        // No class in list keeping: nothing to show.
        AktuelleGewichtsklasse.reset();
        fAktuelleAltersgruppe.reset();
        fKampfCache->Leeren();
        stgListenfuehrung1->clearContents();
        stgListenfuehrung1->setRowCount(1);
        return;
    }
    try {
        const int apk = fKlassen.AsInteger(fKlassenIndex, QStringLiteral("APK"));
        const int gpk = fKlassen.AsInteger(fKlassenIndex, QStringLiteral("GewichtsklassePK"));
        auto klasse = std::make_unique<tGewichtsklasse>();
        klasse->GetFromDB(fKontext.dm, gpk, apk, false);
        std::unique_ptr<tAltersgruppe> altersgruppe;
        if (apk > 0) {
            altersgruppe = tAltersgruppe::CreateFromDB(fKontext.dm, fKontext.meldungen, apk, false);
            // A raw pointer into the age group. The age group then moves into
            // fAktuelleAltersgruppe, and since moving a unique_ptr keeps the object in place, the
            // pointer stays valid while both members hold the pair.
            klasse->Altersgruppe = altersgruppe.get();
        }
        // With another class the walkovers are decided first; the placings are read after them.
        fAnsicht->Laden(apk, gpk, andereKlasse);
        // The members are replaced only after Laden returns, so a database error thrown before
        // this point leaves the previous class objects in place.
        AktuelleGewichtsklasse = std::move(klasse);
        fAktuelleAltersgruppe = std::move(altersgruppe);

        // Only fights 1 to MaxKampfNR that are in the fight list get a row; number 0 has a sheet
        // button but never a row.
        QVector<int> nummern;
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
            if (fKampfCache->Kampf(i)->KampfInKampfliste)
                nummern << i;
        // All sheet buttons are hidden here. The next KampfsystemNeuZeichnen shows again those it
        // places.
        for (QPushButton* b : fKampfButtons)
            b->hide();
        stgListenfuehrung1->clearContents();
        // At least one row stays even for a class without fights, because the one-line messages
        // need row 0.
        stgListenfuehrung1->setRowCount(qMax<int>(1, int(nummern.size())));
        for (int z = 0; z < nummern.size(); ++z)
            stgListenfuehrung1->setItem(z, 0, new QTableWidgetItem(QString::number(nummern[z])));

        if (andereKlasse)
            ErstenOffenenKampfAuswaehlen();
        ZeilenFuellen();
    } catch (const tDbFehler& fehler) {
        fKontext.meldungen.Ui().SystemFehlerBox(fehler.Meldung());
    }
}

// Only with a valid class loaded; a database error from reloading the placings shows a box.
void TListenfuehrungForm::PlatzierungenNachladen() {
    // An entry or a withdrawal may have placed a pool or taken its placing back.
    if (fKlassenIndex >= 0 && fKlassenIndex < fKlassen.RecordCount())
        Abgesichert([this] { fAnsicht->ErgebniscachesLaden(); });
}

// The message goes into column 3, the wide name column of the first competitor.
void TListenfuehrungForm::EinzeileMeldung(const QString& text) {
    stgListenfuehrung1->clearContents();
    stgListenfuehrung1->setRowCount(1);
    stgListenfuehrung1->setItem(0, 3, new QTableWidgetItem(text));
}

// Fights are shown only in the states fight list, list keeping and result. Another state, or a
// class with exactly one competitor, gives a one-line message instead. Rows with an empty number
// cell, such as the single row of an empty class, are skipped.
void TListenfuehrungForm::ZeilenFuellen() {
    if (!AktuelleGewichtsklasse)
        return;
    const int status = AktuelleGewichtsklasse->Status;
    if (status != gsKampfliste && status != gsListenfuehrung && status != gsErgebnis) {
        EinzeileMeldung(fKontext.uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                                         QStringLiteral("NichtimStatusListenfuehrung"),
                                                         QStringLiteral("Nicht im Status Listenführung")));
        return;
    }
    if (fKampfCache->ianzahlTN == 1) {
        EinzeileMeldung(fKontext.uebersetzer.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                                         QStringLiteral("NureinTeilnehmer"),
                                                         QStringLiteral("Nur ein Teilnehmer")));
        return;
    }
    for (int z = 0; z < stgListenfuehrung1->rowCount(); ++z) {
        const QTableWidgetItem* item = stgListenfuehrung1->item(z, 0);
        if (item && !item->text().isEmpty())
            KampfzeileAktualisieren(item->text().toInt());
    }
}

// Linear search over the number column; returns -1 when the fight has no row.
int TListenfuehrungForm::ZeileVonKampf(int kampfNr) const {
    const QString text = QString::number(kampfNr);
    for (int z = 0; z < stgListenfuehrung1->rowCount(); ++z) {
        const QTableWidgetItem* item = stgListenfuehrung1->item(z, 0);
        if (item && item->text() == text)
            return z;
    }
    return -1;
}

// Rebuilds all nine cells of the fight's row. An error is reported instead for a number below 1, a
// fight without a row, or a fight missing from the cache.
void TListenfuehrungForm::KampfzeileAktualisieren(int kampfNr) {
    if (kampfNr < 1) {
        fKontext.meldungen.FehlerMelden(2352, QStringLiteral("Kampfnr < 0 !"), 0, false);
        return;
    }
    const int zeile = ZeileVonKampf(kampfNr);
    const tEinKampf* kampf = fKampfCache->Kampf(kampfNr);
    if (zeile < 0 || !kampf) {
        fKontext.meldungen.FehlerMelden(
            2353, QStringLiteral("Falsche Zeilennummer: Versuch, %1 zu aktualisieren.").arg(kampfNr), 0,
            false);
        return;
    }
    // Uses the loaded class's status when there is one, else the status held by the cache.
    const int klassenStatus = AktuelleGewichtsklasse ? AktuelleGewichtsklasse->Status : fKampfCache->iStatus;
    const QStringList texte = KampfzeilenTexte(*kampf, klassenStatus, fKontext.uebersetzer);
    // The text colours come from the screen colour settings of the first and second competitor,
    // passed through FarbeTextAufWeiss; they are not fixed red and white.
    const QColor rot = Farbe(tSettings::FarbeTextAufWeiss(fKontext.settings.ErsterTNColorScreen));
    const QColor weiss = Farbe(tSettings::FarbeTextAufWeiss(fKontext.settings.ZweiterTNColorScreen));
    const bool mitTeilnehmern = fKampfCache->ianzahlTN > 0;
    for (int s = 0; s < kSpalten; ++s) {
        // value(s) gives an empty string when fewer than nine texts come back, so every column
        // still gets an item.
        auto* item = new QTableWidgetItem(texte.value(s));
        if (mitTeilnehmern && s >= 1) {
            // The status cell is coloured only when the class has more than one competitor.
            // Columns 2–3 take the first competitor's colour and columns 4–5 the second's.
            if (s == 1 && fKampfCache->ianzahlTN > 1) {
                switch (StatusFarbe(klassenStatus, kampf->Status)) {
                case tStatusFarbe::Gelb:
                    item->setBackground(QColor(Qt::yellow));
                    break;
                case tStatusFarbe::Gruen:
                    item->setBackground(QColor(0, 255, 0));
                    break;
                case tStatusFarbe::Rot:
                    item->setBackground(QColor(Qt::red));
                    break;
                }
            }
            if (s == 2 || s == 3)
                item->setForeground(rot);
            else if (s == 4 || s == 5)
                item->setForeground(weiss);
        }
        stgListenfuehrung1->setItem(zeile, s, item);
    }
}

// Returns 0 when no row is current, the number cell is missing, or its text is not a number.
// Callers treat 0 or less as "no fight".
int TListenfuehrungForm::AusgewaehlterKampf() const {
    const int zeile = stgListenfuehrung1->currentRow();
    const QTableWidgetItem* item = zeile >= 0 ? stgListenfuehrung1->item(zeile, 0) : nullptr;
    return item ? item->text().toInt() : 0;
}

// Acts only in the list view. It selects the first row whose fight is ready; if none is ready, the
// selection stays as it was.
void TListenfuehrungForm::ErstenOffenenKampfAuswaehlen() {
    if (bAnsichtKampfsystem)
        return;
    for (int z = 0; z < stgListenfuehrung1->rowCount(); ++z) {
        const QTableWidgetItem* item = stgListenfuehrung1->item(z, 0);
        const tEinKampf* k = item ? fKampfCache->Kampf(item->text().toInt()) : nullptr;
        if (k && item->text().toInt() > 0 && k->Status == ksBereit) {
            stgListenfuehrung1->setCurrentCell(z, 0);
            stgListenfuehrung1->selectRow(z);
            return;
        }
    }
}

// The canvas is resized before drawing only when zoom is set; otherwise the sheet is redrawn into
// the current image size.
void TListenfuehrungForm::AnsichtAktualisieren(bool fokus, bool zoom) {
    if (fokus && !bAnsichtKampfsystem)
        stgListenfuehrung1->setFocus();
    KnoepfeAktualisieren();
    if (zoom)
        ZeichenflaecheAnpassen(iZoom / 100.0, iZoom / 100.0);
    KampfsystemNeuZeichnen();
}

// Every call also brings the stacked page and the visible buttons in line with
// bAnsichtKampfsystem. This is why view changes end here.
void TListenfuehrungForm::KnoepfeAktualisieren() {
    stkAnsicht->setCurrentWidget(bAnsichtKampfsystem ? static_cast<QWidget*>(scbKampflisten)
                                                     : stgListenfuehrung1);
    for (QToolButton* b : {tb50, tb75, tb100, tb150})
        b->setEnabled(bAnsichtKampfsystem);
    const bool tabs = tcGewichtsklassen->count() > 0;
    // Print and export need at least one class tab and show only in the sheet view; entering and
    // withdrawing show only in the list view.
    for (QPushButton* b : {BtnDruck, btnAuswahlDrucken, BtnExport}) {
        b->setEnabled(tabs);
        b->setVisible(bAnsichtKampfsystem);
    }
    BtnEintragen->setVisible(!bAnsichtKampfsystem);
    btnzuruecknehmen->setVisible(!bAnsichtKampfsystem);
    // The panel is still null while Aufbauen runs in the constructor, which is before the panel
    // exists.
    if (pnlSteuerung)
        pnlSteuerung->AnzeigeAktualisieren();

    const tUebersetzer& u = fKontext.uebersetzer;
    if (bKampftafelAktiv) {
        BtnEintragen->setText(u.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                            QStringLiteral("btnVorbereitencap"),
                                            QStringLiteral("&Vorbereiten")));
        mnuEintragen->setText(u.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                            QStringLiteral("mnuVorbereitencap"),
                                            QStringLiteral("&Vorbereiten")));
    } else {
        BtnEintragen->setText(u.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                            QStringLiteral("btnEintragencap"), QStringLiteral("&Eintragen")));
        mnuEintragen->setText(u.Uebersetzen(QStringLiteral("ListenfuehrungForm"),
                                            QStringLiteral("mnuEintragencap"), QStringLiteral("&Eintragen")));
    }

    // Tooltips for every sheet button from 0 to MaxKampfNR follow the fight's status and whether
    // the scoreboard is active.
    for (int nr = 0; nr <= tKampfCache::MaxKampfNR; ++nr)
        fKampfButtons[nr]->setToolTip(KampfButtonHint(fKampfCache->Kampf(nr)->Status, bKampftafelAktiv, u));

    const tKnopfZustand z =
        bAnsichtKampfsystem ? tKnopfZustand{} : KnopfZustand(*fKampfCache, AusgewaehlterKampf());
    BtnEintragen->setEnabled(z.Eintragen);
    btnzuruecknehmen->setEnabled(z.Zuruecknehmen);
    mnuEintragen->setEnabled(z.Eintragen);
    mnuzuruecknehmen->setEnabled(z.Zuruecknehmen);
}

// The size follows the system number, system size, competitor count and scale. An error found on
// the way is reported. When no size is found, the old image and sizes stay.
void TListenfuehrungForm::ZeichenflaecheAnpassen(double xscale, double yscale) {
    const tZeichenflaechenGroesse g = ZeichenflaechenGroesse(fKampfCache->isystemNR, fKampfCache->iSystemSize,
                                                             fKampfCache->ianzahlTN, xscale, yscale);
    if (g.FehlerNr != 0)
        fKontext.meldungen.FehlerMelden(g.FehlerNr, g.FehlerText, 0, false);
    if (!g.Gefunden)
        return;
    fZeichenflaeche = QImage(g.Breite, g.Hoehe, QImage::Format_RGB32);
    // 96 dots per inch: the sheet's point sizes are screen sizes.
    fZeichenflaeche.setDotsPerMeterX(3780);
    fZeichenflaeche.setDotsPerMeterY(3780);
    // The widget, the panel and the image get the same size, so painting maps one to one and the
    // scroll area covers the whole sheet.
    ThePaintbox->resize(g.Breite, g.Hoehe);
    pnlDraw->resize(g.Breite, g.Hoehe);
}

// Draws the sheet of the loaded class at the current zoom into the image. It then moves each
// placed button over its box and repaints the widget.
void TListenfuehrungForm::KampfsystemNeuZeichnen() {
    tKampfblatt blatt{tKampfblattQuellen(*fAnsicht)};
    BlattAufBildZeichnen(blatt, fZeichenflaeche, iZoom);
    // Buttons the drawing placed go over their boxes; the others keep their last place.
    for (int nr = 0; nr <= tKampfCache::MaxKampfNR; ++nr) {
        // Knoepfe() is indexed by fight number over the same range 0 to MaxKampfNR as
        // fKampfButtons.
        const tKampfKnopfLage& lage = blatt.Knoepfe()[std::size_t(nr)];
        if (!lage.Gesetzt)
            continue;
        fKampfButtons[nr]->setGeometry(lage.Rechteck);
        fKampfButtons[nr]->setVisible(lage.Sichtbar);
        // raise() keeps a visible button above the image widget, its sibling.
        if (lage.Sichtbar)
            fKampfButtons[nr]->raise();
    }
    ThePaintbox->update();
}

// Reloads without deciding walkovers, then selects the first ready fight, which acts only in the
// list view. The last call updates the buttons for that new selection.
void TListenfuehrungForm::AnsichtSetzen(bool kampfsystem) {
    bAnsichtKampfsystem = kampfsystem;
    tbKampfsystem->setChecked(kampfsystem);
    tblistenansicht->setChecked(!kampfsystem);
    HoleGKAusderDB(false);
    AnsichtAktualisieren(true, true);
    ErstenOffenenKampfAuswaehlen();
    KnoepfeAktualisieren();
}

void TListenfuehrungForm::ZoomSetzen(int prozent) {
    iZoom = prozent;
    tb50->setChecked(prozent == 50);
    tb75->setChecked(prozent == 75);
    tb100->setChecked(prozent == 100);
    tb150->setChecked(prozent == 150);
    ZeichenflaecheAnpassen(prozent / 100.0, prozent / 100.0);
    KampfsystemNeuZeichnen();
}

// Catches only tDbFehler and shows its message; any other exception passes through to the caller.
void TListenfuehrungForm::Abgesichert(const std::function<void()>& aktion) {
    try {
        aktion();
    } catch (const tDbFehler& fehler) {
        fKontext.meldungen.Ui().SystemFehlerBox(fehler.Meldung());
    }
}

// Returns the change bits. If the action throws, aenderungen keeps aeNichts, yet what the workflow
// recorded before the error is still collected.
unsigned TListenfuehrungForm::Aktion(const std::function<unsigned()>& aktion) {
    unsigned aenderungen = aeNichts;
    Abgesichert([&] { aenderungen = aktion(); });
    // What an action that ended in an error had changed so far.
    aenderungen |= fAblauf->AenderungenAbholen();
    // An entry or a withdrawal may have placed a pool or taken its placing back.
    if (aenderungen & aeKlasse)
        PlatzierungenNachladen();
    return aenderungen;
}

// Refreshes step by step in a fixed order: rows, then selection, then canvas size, then drawing.
// The buttons are always updated last, whatever the bits.
void TListenfuehrungForm::Auffrischen(unsigned aenderungen) {
    if (aenderungen & aeKlasse)
        ZeilenFuellen();
    if (aenderungen & aeErsterOffener)
        ErstenOffenenKampfAuswaehlen();
    if (aenderungen & aeTabs)
        ZeichenflaecheAnpassen(iZoom / 100.0, iZoom / 100.0);
    if (aenderungen & aeBlatt)
        KampfsystemNeuZeichnen();
    KnoepfeAktualisieren();
}

// Acts only in the list view with a fight selected.
void TListenfuehrungForm::Eintragen() {
    const int k = AusgewaehlterKampf();
    if (k <= 0 || bAnsichtKampfsystem)
        return;
    unsigned aenderungen = Aktion([&] { return fAblauf->KampfBearbeiten(k); });
    // After an entry the next ready fight is selected; a preparation for the scoreboard keeps
    // the row.
    if (!bKampftafelAktiv)
        aenderungen |= aeErsterOffener;
    Auffrischen(aenderungen);
}

void TListenfuehrungForm::Zuruecknehmen() {
    const int k = AusgewaehlterKampf();
    if (k <= 0 || bAnsichtKampfsystem)
        return;
    // The refresh can move the selection, so the withdrawn fight's row is selected again and the
    // buttons follow it.
    Auffrischen(Aktion([&] { return fAblauf->Ergebniszuruecknehmen(k); }));
    const int zeile = ZeileVonKampf(k);
    if (zeile >= 0)
        stgListenfuehrung1->selectRow(zeile);
    KnoepfeAktualisieren();
}

// A ready fight is entered and a fight with a result is withdrawn; any other state, or a row
// without a fight, does nothing.
void TListenfuehrungForm::ZeileDoppelklick(int zeile) {
    const QTableWidgetItem* item = stgListenfuehrung1->item(zeile, 0);
    const tEinKampf* k = item ? fKampfCache->Kampf(item->text().toInt()) : nullptr;
    if (!k || item->text().toInt() < 1)
        return;
    stgListenfuehrung1->selectRow(zeile);
    // The same rule as the buttons, so that the second fight of a draw pair does not act alone.
    const tKnopfZustand z = KnopfZustand(*fKampfCache, item->text().toInt());
    if (k->Status == ksBereit && z.Eintragen)
        Eintragen();
    else if (k->Status == ksErgebnis && z.Zuruecknehmen)
        Zuruecknehmen();
}

// Rebuilds the tabs and keeps the current one if it still exists. Because the rebuild suppresses
// TabGewechselt, the class is reloaded with false even when another tab ends up current.
void TListenfuehrungForm::Aktualisieren() {
    TabsAufbauen(tcGewichtsklassen->currentIndex());
    HoleGKAusderDB(false);
    AnsichtAktualisieren(false, true);
}

// No view check is needed, because the sheet buttons can be clicked only in the sheet view. A
// missing fight or one in another state reports error 2385; Auffrischen then still updates the
// buttons.
void TListenfuehrungForm::ButtonClicked(int kampfNr) {
    const tEinKampf* k = fKampfCache->Kampf(kampfNr);
    const int status = k ? k->Status : -1;
    unsigned aenderungen = aeNichts;
    if (status == ksBereit)
        aenderungen = Aktion([&] { return fAblauf->KampfBearbeiten(kampfNr); });
    else if (status == ksErgebnis)
        aenderungen = Aktion([&] { return fAblauf->Ergebniszuruecknehmen(kampfNr); });
    else
        fKontext.meldungen.FehlerMelden(2385, QString(), 0, false);
    Auffrischen(aenderungen);
}

// Returns null for a number outside 0 to MaxKampfNR.
QPushButton* TListenfuehrungForm::KampfButton(int kampfNr) const {
    return kampfNr >= 0 && kampfNr <= tKampfCache::MaxKampfNR ? fKampfButtons[kampfNr] : nullptr;
}

// Only the upper bound is checked, since the setters in this file never store a negative
// fKlassenIndex; with no class loaded it returns 0.
int TListenfuehrungForm::AnzeigeAltersgruppePK() const {
    return fKlassenIndex < fKlassen.RecordCount() ? fKlassen.AsInteger(fKlassenIndex, QStringLiteral("APK"))
                                                  : 0;
}

int TListenfuehrungForm::AnzeigeGewichtsklassePK() const {
    return fKlassenIndex < fKlassen.RecordCount()
               ? fKlassen.AsInteger(fKlassenIndex, QStringLiteral("GewichtsklassePK"))
               : 0;
}

QString TListenfuehrungForm::AnzeigeGewichtsklasse() const {
    return fKlassenIndex < fKlassen.RecordCount() ? fKlassen.AsString(fKlassenIndex, QStringLiteral("GEW"))
                                                  : QString();
}

void TListenfuehrungForm::GewichtsklasseNeuLaden() {
    HoleGKAusderDB(false);
}

// Goes back to the first class, because the class list itself may have changed.
void TListenfuehrungForm::GewichtsklassenNeuAufbauen() {
    TabsAufbauen(0);
    HoleGKAusderDB(false);
}

// Also used by the mat control and workflow through the form. The sheet is always redrawn.
void TListenfuehrungForm::KlasseNeuZeigen() {
    HoleGKAusderDB(false);
    // With what the fight control's calls of the workflow changed meanwhile.
    Auffrischen(fAblauf->AenderungenAbholen() | aeBlatt);
}

// Detaches the previous scoreboard's observer first; std::exchange passes the old id and leaves 0.
// Passing null only detaches.
void TListenfuehrungForm::SetKampftafel(TKampftafelForm* kampftafel) {
    if (fKampftafelBeobachter)
        fKampfDurchfuehrung->NichtMehrBeobachten(std::exchange(fKampftafelBeobachter, 0));
    fKampftafel = kampftafel;
    if (fKampftafel) {
        fKampftafel->Verbinden(fKampfDurchfuehrung.get(), &fKontext.settings, &fKontext.uebersetzer);
        fKampftafel->SetMatte(speMatte->value());
        // The scoreboard redraws from the model itself, as the panel does.
        fKampftafelBeobachter = fKampfDurchfuehrung->Beobachten(
            [tafel = QPointer<TKampftafelForm>(kampftafel)](unsigned aenderung) {
                if (tafel)
                    tafel->Aktualisieren(aenderung);
            });
    }
}

// Forwarded only when a scoreboard is attached; otherwise nothing happens.
void TListenfuehrungForm::KampftafelLive() {
    if (fKampftafel)
        fKampftafel->Live();
}

void TListenfuehrungForm::KampftafelStandby() {
    if (fKampftafel)
        fKampftafel->Standby();
}

void TListenfuehrungForm::NeuLaden() {
    KlasseNeuZeigen();
}

// Screen rectangles in QGuiApplication's order, which lists the primary screen first.
QList<QRect> TListenfuehrungForm::Monitore() const {
    QList<QRect> flaechen;
    for (const QScreen* s : QGuiApplication::screens())
        flaechen << s->geometry();
    return flaechen;
}

// Switching on needs at least two monitors; with fewer, the box is unchecked again and a warning
// shows. Switching off while a fight runs asks first. A cancel checks the box again and returns
// before the panel and buttons are updated.
void TListenfuehrungForm::KampftafelUmschalten(bool an) {
    const QList<QRect> monitore = Monitore();
    if (an && monitore.size() < 2) {
        chbKampftafelaktiv->setChecked(false);
        fKontext.meldungen.WarnungZeigen(
            fKontext.uebersetzer.Uebersetzen(
                QStringLiteral("Msg"), QStringLiteral("10106"),
                QStringLiteral(
                    "Sie benutzen nur einen Monitor. Die Kampftafel kann nicht aktiviert werden.")),
            0, 10106);
    } else if (an) {
        // The flag is set even without an attached scoreboard, so entries then prepare fights just
        // the same.
        bKampftafelAktiv = true;
        fKampfDurchfuehrung->Mattennummer = speMatte->value();
        fKampfDurchfuehrung->ResetZeit();
        // The scoreboard goes to a monitor the main window is not on: the one it stands on (where
        // it was last time), else the second or the first.
        const QPoint mitte = frameGeometry().center();
        const bool aufErstem = monitore.at(0).contains(mitte);
        // For example, with the main window's centre on monitor 0 the target is monitor 1. If the
        // scoreboard's centre already lies on monitor 2 and the main window is not there, monitor
        // 2 wins.
        QRect ziel = monitore.at(aufErstem ? 1 : 0);
        for (const QRect& m : monitore) {
            if (fKampftafel && m.contains(fKampftafel->geometry().center()) && !m.contains(mitte))
                ziel = m;
        }
        if (fKampftafel) {
            fKampftafel->move(ziel.topLeft());
            fKampftafel->show();
            fKampftafel->SetMatte(speMatte->value()); // standby shows the mat
            fKampftafel->KaempferAktualisieren();
            fKampftafel->Standby();
        }
    } else {
        tKampfDurchfuehrung& k = *fKampfDurchfuehrung;
        if (k.Kampflaeuft() &&
            fKontext.meldungen.KtMessageDlg(
                fKontext.uebersetzer.Uebersetzen(
                    QStringLiteral("Msg"), QStringLiteral("20034"),
                    QStringLiteral("Wollen Sie wirklich den laufenden Kampf unterbrechen?")),
                mtConfirmation, mbOK | mbCancel, 0, 20034) != mrOk) {
            chbKampftafelaktiv->setChecked(true);
            return;
        }
        // Takes back what the mat control holds, then reloads the class so the table and sheet
        // show the result.
        Abgesichert([this] { fMattensteuerung->AllesZuruecknehmen(); });
        KlasseNeuZeigen();
        if (fKampftafel)
            fKampftafel->hide();
        bKampftafelAktiv = false;
    }
    // Both completed paths end here, so the preparation fields and the "Vorbereiten"/"Eintragen"
    // captions follow the new state.
    pnlSteuerung->VorbereitungsfelderAktualisieren();
    KnoepfeAktualisieren();
}

// Brings the form to the front, restoring it first if it is minimized.
void TListenfuehrungForm::NachVorne() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TListenfuehrungForm::hideEvent(QHideEvent* event) {
    // A mat whose window is gone keeps no fight from the others.
    if (!event->spontaneous())
        Abgesichert([this] { fMattensteuerung->AllesZuruecknehmen(); });
    QMainWindow::hideEvent(event);
}

// The close is always accepted. The hide that follows runs hideEvent, and Geschlossen tells the
// owner that the window is gone.
void TListenfuehrungForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit Geschlossen();
}
