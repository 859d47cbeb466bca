/*
 * Builds the mat operator's panel from four parts, top to bottom: the prepared fight, the fight on
 * the mat, the two clocks and the scores. Each button calls a handler that forwards to the fight
 * model or to the mat control. The model reports changes through the observer registered in the
 * constructor. Aktualisieren then redraws the name fields, the whole display or only the clocks,
 * depending on the report. Taking over, withdrawing and entering a result run inside the guarded
 * wrapper and redraw directly afterwards. Which controls are usable comes from BedienungBerechnen
 * each time the full display is drawn.
 */
#include "ui/KampfsteuerungPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "conduct/Bedienung.h"
#include "conduct/KampfDurchfuehrung.h"
#include "conduct/Mattensteuerung.h"
#include "db/ClientKontext.h"
#include "progress/KampfErgebnis.h"

namespace {

// The button never takes keyboard focus, by click or by tab.
QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// These fields only display names and clubs from the model.
QLineEdit* Feld(QWidget* eltern, const char* name) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Splits 0xRRGGBB into its channels and ignores the top byte. For example, 0x0080FF gives (0, 128,
// 255).
QColor AusRgb(quint32 rgb) {
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

void Farben(QWidget* w, const QColor& hintergrund, const QColor& text) {
    // A palette set again repaints the widget; the colours change only with the settings.
    if (w->autoFillBackground() && w->palette().color(QPalette::Window) == hintergrund &&
        w->palette().color(QPalette::WindowText) == text)
        return;
    // Sets both the window and the button roles, so the same call colours the score labels and the
    // Osaekomi buttons. autoFillBackground lets a label paint its window colour at all.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, hintergrund);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, hintergrund);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Green while the clock runs, red while it stands.
void UhrFarbe(QLabel* label, bool laeuft) {
    const QColor farbe = laeuft ? QColor(0, 128, 0) : QColor(255, 0, 0);
    // The label is left untouched when the colour is already right, so that clock ticks do not set
    // the palette again.
    if (label->palette().color(QPalette::WindowText) == farbe)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, farbe);
    label->setPalette(p);
}

// Sets the text only when it differs, so repeated ticks with an unchanged value leave the label
// alone.
void Text(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// The prepared fight: its two sides, the switch for the next fight and the two buttons.
QGroupBox* TKampfsteuerungPanel::VorbereitenAufbauen() {
    grbVorbereiten = new QGroupBox(QStringLiteral("Vorbereiten"), this);
    grbVorbereiten->setObjectName(QStringLiteral("grbVorbereiten"));
    // Rows 0 and 1 hold the first and the second side, each as name and club. Row 2 is the switch
    // across both columns, and row 3 holds the two buttons.
    auto* v = new QGridLayout(grbVorbereiten);
    edtVorbereitenErster = Feld(grbVorbereiten, "edtVorbereitenErster");
    edtVorbereitenErsterVerein = Feld(grbVorbereiten, "edtVorbereitenErsterVerein");
    edtVorbereitenZweiter = Feld(grbVorbereiten, "edtVorbereitenZweiter");
    edtVorbereitenZweiterVerein = Feld(grbVorbereiten, "edtVorbereitenZweiterVerein");
    v->addWidget(edtVorbereitenErster, 0, 0);
    v->addWidget(edtVorbereitenErsterVerein, 0, 1);
    v->addWidget(edtVorbereitenZweiter, 1, 0);
    v->addWidget(edtVorbereitenZweiterVerein, 1, 1);
    // UebernehmenClick reads this switch at the moment of the press.
    chbNaechstenVorbereiten =
        new QCheckBox(QStringLiteral("Nächsten Kampf der Gewichtsklasse vorbereiten"), grbVorbereiten);
    chbNaechstenVorbereiten->setObjectName(QStringLiteral("chbNaechstenVorbereiten"));
    v->addWidget(chbNaechstenVorbereiten, 2, 0, 1, 2);
    btnUebernehmen = Knopf(grbVorbereiten, "btnUebernehmen", "Übernehmern");
    btnVorbereitungZuruecknehmen = Knopf(grbVorbereiten, "btnVorbereitungZuruecknehmen", "Zurücknehmen");
    v->addWidget(btnUebernehmen, 3, 0);
    v->addWidget(btnVorbereitungZuruecknehmen, 3, 1);
    return grbVorbereiten;
}

// The fight on the mat: class, the two sides and the two buttons.
QGroupBox* TKampfsteuerungPanel::BegegnungAufbauen() {
    grbBegegnung = new QGroupBox(QStringLiteral("Begegnung"), this);
    grbBegegnung->setObjectName(QStringLiteral("grbBegegnung"));
    // The class label and field span both columns in rows 0 and 1. Rows 2 and 3 hold the two sides
    // as name and club, and row 4 holds the buttons.
    auto* b = new QGridLayout(grbBegegnung);
    auto* lblKlasse = new QLabel(QStringLiteral("Altersgruppe und Gewichtsklasse:"), grbBegegnung);
    lblKlasse->setObjectName(QStringLiteral("lblAltersgruppeGewichtsklasse"));
    edtGewichtsklasse = Feld(grbBegegnung, "edtGewichtsklasse");
    edtErster = Feld(grbBegegnung, "edtErster");
    edtErsterVerein = Feld(grbBegegnung, "edtErsterVerein");
    edtZweiter = Feld(grbBegegnung, "edtZweiter");
    edtZweiterVerein = Feld(grbBegegnung, "edtZweiterVerein");
    b->addWidget(lblKlasse, 0, 0, 1, 2);
    b->addWidget(edtGewichtsklasse, 1, 0, 1, 2);
    b->addWidget(edtErster, 2, 0);
    b->addWidget(edtErsterVerein, 2, 1);
    b->addWidget(edtZweiter, 3, 0);
    b->addWidget(edtZweiterVerein, 3, 1);
    btnBegegnungZuruecknehmen = Knopf(grbBegegnung, "btnBegegnungZuruecknehmen", "Zurücknehmen");
    btnErgebnisEintragen = Knopf(grbBegegnung, "btnErgebnisEintragen", "Ergebnis eintragen");
    b->addWidget(btnBegegnungZuruecknehmen, 4, 0);
    b->addWidget(btnErgebnisEintragen, 4, 1);
    return grbBegegnung;
}

// The fight clock and the hold-down clock beside each other.
QHBoxLayout* TKampfsteuerungPanel::UhrenAufbauen() {
    // Returned as a layout; the constructor adds it with addLayout.
    auto* uhren = new QHBoxLayout();
    grbKampfzeit = new QGroupBox(QStringLiteral("Kampfzeit"), this);
    grbKampfzeit->setObjectName(QStringLiteral("grbKampfzeit"));
    auto* kz = new QGridLayout(grbKampfzeit);
    lblKampfzeit = new QLabel(QStringLiteral("0:00"), grbKampfzeit);
    lblKampfzeit->setObjectName(QStringLiteral("lblKampfzeit"));
    lblKampfzeit->setAlignment(Qt::AlignCenter);
    // This font is shared with the hold-down clock, so both clocks show the same size.
    QFont uhr = lblKampfzeit->font();
    uhr.setPointSize(22);
    uhr.setBold(true);
    lblKampfzeit->setFont(uhr);
    // A tick changes only the text: a fixed height keeps it from laying out the panel anew.
    lblKampfzeit->setFixedHeight(QFontMetrics(uhr).height() + 4);
    // Ignored width keeps the text length from widening the group; Fixed height matches the fixed
    // height set above.
    lblKampfzeit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    btnHajime = Knopf(grbKampfzeit, "btnHajime", "Hajime");
    btnMate = Knopf(grbKampfzeit, "btnMate", "Mate");
    btnZeitReset = Knopf(grbKampfzeit, "btnZeitReset", "Reset");
    btnGoldenScore = Knopf(grbKampfzeit, "btnGoldenScore", "Golden Score");
    kz->addWidget(lblKampfzeit, 0, 0, 1, 2);
    kz->addWidget(btnHajime, 1, 0);
    kz->addWidget(btnMate, 1, 1);
    kz->addWidget(btnZeitReset, 2, 0);
    kz->addWidget(btnGoldenScore, 2, 1);
    uhren->addWidget(grbKampfzeit);

    grbHaltegriff = new QGroupBox(QStringLiteral("Haltegriff"), this);
    grbHaltegriff->setObjectName(QStringLiteral("grbHaltegriff"));
    auto* hg = new QGridLayout(grbHaltegriff);
    lblOsaekomi = new QLabel(QStringLiteral("00"), grbHaltegriff);
    lblOsaekomi->setObjectName(QStringLiteral("lblOsaekomi"));
    lblOsaekomi->setAlignment(Qt::AlignCenter);
    lblOsaekomi->setFont(uhr);
    lblOsaekomi->setFixedHeight(QFontMetrics(uhr).height() + 4);
    lblOsaekomi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    btnOsaekomiErster = Knopf(grbHaltegriff, "btnOsaekomiErster", "Osaekomi");
    btnOsaekomiZweiter = Knopf(grbHaltegriff, "btnOsaekomiZweiter", "Osaekomi");
    btnSonoMama = Knopf(grbHaltegriff, "btnSonoMama", "Sono Mama");
    btnYoshi = Knopf(grbHaltegriff, "btnYoshi", "Yoshi");
    btnToketa = Knopf(grbHaltegriff, "btnToketa", "Toketa");
    btnOsaekomiReset = Knopf(grbHaltegriff, "btnOsaekomiReset", "Reset");
    // The swap button sits between the two Osaekomi buttons in row 1.
    btnTauschen = Knopf(grbHaltegriff, "btnTauschen", "<>");
    hg->addWidget(lblOsaekomi, 0, 0, 1, 3);
    hg->addWidget(btnOsaekomiErster, 1, 0);
    hg->addWidget(btnTauschen, 1, 1);
    hg->addWidget(btnOsaekomiZweiter, 1, 2);
    hg->addWidget(btnSonoMama, 2, 0);
    hg->addWidget(btnYoshi, 2, 1);
    hg->addWidget(btnToketa, 2, 2);
    hg->addWidget(btnOsaekomiReset, 3, 1);
    uhren->addWidget(grbHaltegriff);
    // The referee's calls in small type so that the two clock groups fit beside each other.
    for (QGroupBox* g : {grbKampfzeit, grbHaltegriff})
        for (QPushButton* k : g->findChildren<QPushButton*>()) {
            QFont f = k->font();
            // For example, a 10 pt caption becomes 8.5 pt.
            f.setPointSizeF(f.pointSizeF() * 0.85);
            k->setFont(f);
            k->setStyleSheet(QStringLiteral("padding: 2px 1px;"));
        }
    return uhren;
}

// The scores of both fighters, each with its plus and minus button.
QWidget* TKampfsteuerungPanel::WertungenAufbauen() {
    // Builds eight rows: fighter k uses rows k*4 to k*4+3, in the order of namen. For example, the
    // second fighter's Strafen is k = 1, i = 3, which gives row 7 and object names with the suffix
    // "StrafenZweiter".
    pnlWerungen = new QWidget(this);
    pnlWerungen->setObjectName(QStringLiteral("pnlWerungen"));
    auto* w = new QGridLayout(pnlWerungen);
    w->setContentsMargins(0, 0, 0, 0);
    static const char* const namen[] = {"Ippon", "Wazaari", "Yuko", "Strafen"};
    for (int k = 0; k < 2; ++k) {
        for (int i = 0; i < 4; ++i) {
            const QString suffix = QString::fromLatin1(namen[i]) +
                                   (k == 0 ? QStringLiteral("Erster") : QStringLiteral("Zweiter"));
            auto* name = new QLabel(QString::fromLatin1(namen[i]), pnlWerungen);
            name->setObjectName(QStringLiteral("lbl") + suffix);
            auto* wert = new QLabel(QStringLiteral("0"), pnlWerungen);
            wert->setObjectName(QStringLiteral("lblWert") + suffix);
            wert->setAlignment(Qt::AlignCenter);
            QFont f = wert->font();
            f.setBold(true);
            f.setPointSize(14);
            wert->setFont(f);
            // Created without a name; the object name is set right after from the suffix.
            auto* plus = Knopf(pnlWerungen, "", "+");
            plus->setObjectName(QStringLiteral("btnPlus") + suffix);
            auto* minus = Knopf(pnlWerungen, "", "-");
            minus->setObjectName(QStringLiteral("btnMinus") + suffix);
            plus->setFixedWidth(28);
            minus->setFixedWidth(28);
            const int zeile = k * 4 + i;
            w->addWidget(name, zeile, 0);
            w->addWidget(wert, zeile, 1);
            w->addWidget(plus, zeile, 2);
            w->addWidget(minus, zeile, 3);
            // Filled in the same order as namen, so AnzeigeAktualisieren and BedienungBerechnen's
            // tables address the same cell with [fighter][score].
            lblWertName[size_t(k)][size_t(i)] = name;
            lblWert[size_t(k)][size_t(i)] = wert;
            btnPlus[size_t(k)][size_t(i)] = plus;
            btnMinus[size_t(k)][size_t(i)] = minus;
            // k and i are captured by value, so each button reports its own cell.
            connect(plus, &QPushButton::clicked, this, [this, k, i] { WertungClick(k, i, true); });
            connect(minus, &QPushButton::clicked, this, [this, k, i] { WertungClick(k, i, false); });
        }
    }
    return pnlWerungen;
}

TKampfsteuerungPanel::TKampfsteuerungPanel(const tClientKontext& kontext, const tUmfeld& umfeld,
                                           QWidget* parent)
    : QWidget(parent), fSettings(kontext.settings), fUmfeld(umfeld) {
    setObjectName(QStringLiteral("pnlKampfsteuerung"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(4);

    // The parts are added in build order, which is the order they appear from top to bottom.
    haupt->addWidget(VorbereitenAufbauen());
    haupt->addWidget(BegegnungAufbauen());
    haupt->addLayout(UhrenAufbauen());
    haupt->addWidget(WertungenAufbauen());

    connect(btnHajime, &QPushButton::clicked, this, &TKampfsteuerungPanel::HajimeClick);
    connect(btnMate, &QPushButton::clicked, this, &TKampfsteuerungPanel::MateClick);
    connect(btnOsaekomiErster, &QPushButton::clicked, this, [this] { OsaekomiClick(0); });
    connect(btnOsaekomiZweiter, &QPushButton::clicked, this, [this] { OsaekomiClick(1); });
    connect(btnToketa, &QPushButton::clicked, this, &TKampfsteuerungPanel::ToketaClick);
    connect(btnSonoMama, &QPushButton::clicked, this, &TKampfsteuerungPanel::SonoMamaClick);
    connect(btnYoshi, &QPushButton::clicked, this, &TKampfsteuerungPanel::YoshiClick);
    connect(btnTauschen, &QPushButton::clicked, this, &TKampfsteuerungPanel::TauschenClick);
    connect(btnGoldenScore, &QPushButton::clicked, this, &TKampfsteuerungPanel::GoldenScoreClick);
    connect(btnZeitReset, &QPushButton::clicked, this, &TKampfsteuerungPanel::ZeitResetClick);
    connect(btnOsaekomiReset, &QPushButton::clicked, this, &TKampfsteuerungPanel::OsaekomiResetClick);
    connect(btnUebernehmen, &QPushButton::clicked, this, &TKampfsteuerungPanel::UebernehmenClick);
    connect(btnVorbereitungZuruecknehmen, &QPushButton::clicked, this,
            &TKampfsteuerungPanel::VorbereitungZuruecknehmenClick);
    connect(btnBegegnungZuruecknehmen, &QPushButton::clicked, this,
            &TKampfsteuerungPanel::BegegnungZuruecknehmenClick);
    connect(btnErgebnisEintragen, &QPushButton::clicked, this, &TKampfsteuerungPanel::ErgebnisEintragenClick);
    // The observer holds a QPointer rather than this. Once the panel is deleted, the pointer is
    // null and later reports are ignored.
    fUmfeld.kampf.Beobachten([panel = QPointer<TKampfsteuerungPanel>(this)](unsigned aenderung) {
        if (panel)
            panel->Aktualisieren(aenderung);
    });
    // The first draw covers scores, colours, usable buttons and clocks. The name fields are filled
    // only by VorbereitungsfelderAktualisieren.
    AnzeigeAktualisieren();
}

// Each flag is tested as a full mask. A report of aeBegegnung alone refreshes the name fields and
// then only the clocks, because the full redraw also ends in Uhren.
void TKampfsteuerungPanel::Aktualisieren(unsigned aenderung) {
    if ((aenderung & aeBegegnung) == aeBegegnung)
        VorbereitungsfelderAktualisieren();
    if ((aenderung & aeZustand) == aeZustand)
        AnzeigeAktualisieren();
    else
        Uhren();
}

void TKampfsteuerungPanel::Uhren() {
    const tKampfDurchfuehrung& k = fUmfeld.kampf;
    // Text and colour of both clocks: green while running, red while standing.
    Text(lblKampfzeit, k.Kampfzeit().Formatted());
    Text(lblOsaekomi, k.GetOsaekomizeitFormatted());
    UhrFarbe(lblKampfzeit, k.KampfzeitLaeuft());
    UhrFarbe(lblOsaekomi, k.OsaekomiLaeuft());
}

void TKampfsteuerungPanel::AnzeigeAktualisieren() {
    tKampfDurchfuehrung& k = fUmfeld.kampf;
    const bool aktiv = fUmfeld.aktiv();
    // Index 0 is Rot and index 1 is Weiss. Each side takes its colours from its own settings
    // index.
    for (int f = 0; f < 2; ++f) {
        const tKaempfer& t = k.Kaempfer(f == 0 ? Rot : Weiss);
        const int werte[] = {t.fIppon, t.fWazaari, t.fYuko, t.fStrafen};
        const int index = f == 0 ? fSettings.ErsterTNColorScreen : fSettings.ZweiterTNColorScreen;
        const QColor hintergrund = AusRgb(tSettings::FarbeHintergrund(index));
        const QColor text = AusRgb(tSettings::FarbeTextAufHintergrund(index));
        for (int i = 0; i < 4; ++i) {
            Text(lblWert[size_t(f)][size_t(i)], QString::number(werte[i]));
            // Strafen (i == 3) gets its value but keeps its default colours; only Ippon, Wazaari
            // and Yuko take the fighter's colours.
            if (i < 3) {
                Farben(lblWert[size_t(f)][size_t(i)], hintergrund, text);
                Farben(lblWertName[size_t(f)][size_t(i)], hintergrund, text);
            }
        }
        // Each side's Osaekomi button carries that fighter's colours.
        Farben(f == 0 ? btnOsaekomiErster : btnOsaekomiZweiter, hintergrund, text);
    }

    // BedienungBerechnen decides which controls are usable from the fight state and whether the
    // scoreboard is active.
    const tBedienung b = BedienungBerechnen(k, aktiv);
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) {
            btnPlus[size_t(f)][size_t(i)]->setEnabled(b.Plus[f][i]);
            btnMinus[size_t(f)][size_t(i)]->setEnabled(b.Minus[f][i]);
        }
    for (int f = 0; f < 2; ++f) {
        // Column 2 is Yuko; its value and name are greyed out when YukoAnzeige is false.
        lblWert[size_t(f)][2]->setEnabled(b.YukoAnzeige);
        lblWertName[size_t(f)][2]->setEnabled(b.YukoAnzeige);
    }
    btnHajime->setEnabled(b.Hajime);
    btnMate->setEnabled(b.Mate);
    btnOsaekomiErster->setEnabled(b.Osaekomi);
    btnOsaekomiZweiter->setEnabled(b.Osaekomi);
    btnSonoMama->setEnabled(b.SonoMama);
    btnToketa->setEnabled(b.Toketa);
    btnTauschen->setEnabled(b.Tauschen);
    btnYoshi->setEnabled(b.Yoshi);
    btnErgebnisEintragen->setEnabled(b.ErgebnisEintragen);
    btnBegegnungZuruecknehmen->setEnabled(b.BegegnungZuruecknehmen);
    btnZeitReset->setEnabled(b.ZeitReset);
    btnOsaekomiReset->setEnabled(b.OsaekomiReset);
    btnUebernehmen->setEnabled(b.Uebernehmen);
    btnGoldenScore->setEnabled(b.GoldenScore);
    chbNaechstenVorbereiten->setEnabled(b.NaechstenVorbereiten);
    // Withdrawing the preparation is allowed under the same condition as the next-fight switch.
    btnVorbereitungZuruecknehmen->setEnabled(b.NaechstenVorbereiten);
    lblKampfzeit->setEnabled(b.Zeitanzeigen);
    lblOsaekomi->setEnabled(b.Zeitanzeigen);
    // The clocks come last, so a full redraw also refreshes their text and colour.
    Uhren();
}

void TKampfsteuerungPanel::VorbereitungsfelderAktualisieren() {
    // Rot fills the "first" fields and weiss the "second" fields, both for the prepared fight and
    // for the fight on the mat.
    const tKampfDurchfuehrung& k = fUmfeld.kampf;
    // Long names and clubs are read from their start.
    const auto zeigen = [](QLineEdit* e, const QString& text) {
        e->setText(text);
        // The cursor goes back to position 0 after each set, so long text stays visible from its
        // start.
        e->setCursorPosition(0);
    };
    zeigen(edtVorbereitenErster, k.Vorbereiten.Rot.VollerName);
    zeigen(edtVorbereitenErsterVerein, k.Vorbereiten.Rot.Verein);
    zeigen(edtVorbereitenZweiter, k.Vorbereiten.weiss.VollerName);
    zeigen(edtVorbereitenZweiterVerein, k.Vorbereiten.weiss.Verein);
    zeigen(edtErster, k.Kampf.Rot.VollerName);
    zeigen(edtErsterVerein, k.Kampf.Rot.Verein);
    zeigen(edtZweiter, k.Kampf.weiss.VollerName);
    zeigen(edtZweiterVerein, k.Kampf.weiss.Verein);
    // Age group and class, joined by a space, appear only while a fight is on the mat; otherwise
    // the field is cleared.
    zeigen(edtGewichtsklasse,
           k.KampfAufMatte() ? k.Gewichtsklasse.AltersgruppeBezeichnung + u' ' + k.Gewichtsklasse.Bezeichnung
                             : QString());
    Text(lblKampfzeit, k.Kampfzeit().Formatted());
}

void TKampfsteuerungPanel::HajimeClick() {
    tKampfDurchfuehrung& k = fUmfeld.kampf;
    const tMattenzustand s = k.KampfStatus();
    // A second press while the fight runs stops it like Mate.
    if (s == tMattenzustand::ksLaeuft || s == tMattenzustand::ksHaltegriffunterbrochenErsterTN ||
        s == tMattenzustand::ksHaltegriffErsterTN || s == tMattenzustand::ksHaltegriffunterbrochenZweiterTN ||
        s == tMattenzustand::ksHaltegriffZweiterTN) {
        MateClick();
        return;
    }
    // In every other state, Hajime starts or resumes the fight.
    k.Hajime();
}

// The model reports each call; panel and scoreboard redraw from it.
void TKampfsteuerungPanel::MateClick() {
    fUmfeld.kampf.Mate();
}

void TKampfsteuerungPanel::OsaekomiClick(int kaempfer) {
    // Fighter 0 is Rot; any other number is Weiss.
    fUmfeld.kampf.Osaekomi(kaempfer == 0 ? Rot : Weiss);
}

void TKampfsteuerungPanel::ToketaClick() {
    fUmfeld.kampf.Toketa();
}

void TKampfsteuerungPanel::SonoMamaClick() {
    fUmfeld.kampf.SonoMama();
}

void TKampfsteuerungPanel::YoshiClick() {
    fUmfeld.kampf.Yoshi();
}

void TKampfsteuerungPanel::TauschenClick() {
    fUmfeld.kampf.OsaekomiTauschen();
}

void TKampfsteuerungPanel::GoldenScoreClick() {
    fUmfeld.kampf.GoldenScore();
}

void TKampfsteuerungPanel::ZeitResetClick() {
    // The reset goes to the mat control rather than to the fight model, unlike the other clock
    // buttons.
    fUmfeld.steuerung.ZeitReset();
}

void TKampfsteuerungPanel::OsaekomiResetClick() {
    fUmfeld.kampf.ResetOsaekomi();
}

void TKampfsteuerungPanel::WertungClick(int kaempfer, int wertung, bool plus) {
    // Only 0 to 3 are accepted (Ippon, Wazaari, Yuko, Strafen, as in the arrays); any other value
    // is ignored.
    if (wertung < 0 || wertung > 3)
        return;
    fUmfeld.kampf.WertungAendern(kaempfer == 0 ? Rot : Weiss, tWertung(wertung), plus);
}

void TKampfsteuerungPanel::UebernehmenClick() {
    // The switch is read before the action, and the value goes into the guarded call.
    const bool naechsten = chbNaechstenVorbereiten->isChecked();
    // Runs the takeover through the wrapper, so a database error ends in the error box. The panel
    // redraws afterwards in every case.
    fUmfeld.abgesichert([&] { fUmfeld.steuerung.Uebernehmen(naechsten); });
    VorbereitungsfelderAktualisieren();
    AnzeigeAktualisieren();
}

void TKampfsteuerungPanel::VorbereitungZuruecknehmenClick() {
    // Same pattern as the takeover: a guarded action, then both redraws.
    fUmfeld.abgesichert([&] { fUmfeld.steuerung.VorbereitungZuruecknehmen(); });
    VorbereitungsfelderAktualisieren();
    AnzeigeAktualisieren();
}

void TKampfsteuerungPanel::BegegnungZuruecknehmenClick() {
    // Same pattern: a guarded withdrawal of the fight on the mat, then the names and the display
    // are redrawn.
    fUmfeld.abgesichert([&] { fUmfeld.steuerung.BegegnungZuruecknehmen(); });
    VorbereitungsfelderAktualisieren();
    AnzeigeAktualisieren();
}

void TKampfsteuerungPanel::ErgebnisEintragenClick() {
    // Same pattern: a guarded entry of the result, then the names and the display are redrawn.
    fUmfeld.abgesichert([&] { fUmfeld.steuerung.ErgebnisEintragen(); });
    VorbereitungsfelderAktualisieren();
    AnzeigeAktualisieren();
}
