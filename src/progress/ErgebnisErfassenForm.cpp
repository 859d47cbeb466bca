/*
 * Builds the result dialog for one fight from a request. The constructor lays every widget out at
 * fixed pixel positions, translates the form, then fills in names, clubs, colours and preset
 * values from the request. For an assignment request, ZuordnungEinrichten then hides the scoring
 * fields and relabels the rest. OK runs through OkPruefen, which accepts only with a winner chosen
 * and a valid fight time. Antwort reads the widgets afterwards, so it belongs after the dialog has
 * ended.
 */
#include "progress/ErgebnisErfassenForm.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/DialogKnoepfe.h"
#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "progress/KampfErgebnis.h"

namespace {

// Where the fields of the result group start; the captions left of them get the room up to it
// ("Unterbewertung:" is the widest).
constexpr int kFeldX = 120;

// T must take (text, parent) in its constructor. The parent takes ownership through Qt's object
// tree, so the pointer returned needs no delete.
template <typename T>
T* Neu(QWidget* eltern, const char* name, const QString& text, int x, int y, int b, int h) {
    auto* w = new T(text, eltern);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, b, h);
    return w;
}

// The range is set before the value, so a start value above max is clamped into 0..max rather than
// kept.
QSpinBox* Spin(QWidget* eltern, const char* name, int max, int wert, int x, int y, int b) {
    auto* s = new QSpinBox(eltern);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, max);
    s->setValue(wert);
    s->setGeometry(x, y, b, 22);
    return s;
}

// Works on a copy of the label's palette and changes only the text colour. The colour index is
// turned into RGB by tSettings.
void Einfaerben(QLabel* label, int farbIndex) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(tSettings::FarbeTextAufWeiss(farbIndex)));
    label->setPalette(p);
}

// Fills the "%s" places of a text one after the other.
QString Einsetzen(QString text, std::initializer_list<QString> werte) {
    // ab moves past each inserted value, so a value that itself contains "%s" is never filled
    // again. Values beyond the last "%s" are dropped. "%s" places beyond the last value stay as
    // they are. Example: "Kampf %s / %s" with {"12", "15"} gives "Kampf 12 / 15".
    qsizetype ab = 0;
    for (const QString& wert : werte) {
        const qsizetype stelle = text.indexOf(QLatin1String("%s"), ab);
        if (stelle < 0)
            break;
        text.replace(stelle, 2, wert);
        ab = stelle + wert.size();
    }
    return text;
}

} // namespace

TErgebnisErfassenForm::TErgebnisErfassenForm(const tErgebnisAnfrage& anfrage, tMeldungen& meldungen,
                                             QWidget* parent)
    : QDialog(parent), fMeldungen(meldungen) {
    setObjectName(QStringLiteral("ErgebnisErfassenForm"));
    setWindowTitle(QStringLiteral("Ergebnis erfassen"));
    setProperty("HelpContext", 1070);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size matches the layout below: the button row at y 300 with height 26 ends at 326,
    // leaving a 10-pixel margin.
    setFixedSize(450, 336);

    auto* grbBegegnung = Neu<QGroupBox>(this, "grbBegegnung", QStringLiteral("Begegnung"), 8, 8, 434, 104);
    auto* lblRot = Neu<QLabel>(grbBegegnung, "lblRot", QString(), 12, 22, 180, 18);
    auto* lblvereinrot = Neu<QLabel>(grbBegegnung, "lblvereinrot", QString(), 12, 42, 180, 18);
    Neu<QLabel>(grbBegegnung, "lblgegen", QStringLiteral("gegen"), 196, 32, 40, 18)
        ->setAlignment(Qt::AlignCenter);
    auto* lblweiss = Neu<QLabel>(grbBegegnung, "lblweiss", QString(), 240, 22, 186, 18);
    auto* lblvereinweiss = Neu<QLabel>(grbBegegnung, "lblvereinweiss", QString(), 240, 42, 186, 18);
    Neu<QLabel>(grbBegegnung, "lblKampfNr", QStringLiteral("Kampf Nr.:"), 12, 74, 80, 18);
    auto* lblKampf = Neu<QLabel>(grbBegegnung, "lblKampf", QString(), 96, 74, 80, 18);
    QFont fett = lblRot->font();
    fett.setBold(true);
    lblRot->setFont(fett);
    lblweiss->setFont(fett);

    grbErgebnis = Neu<QGroupBox>(this, "grbErgebnis", QStringLiteral("Ergebnis"), 8, 118, 434, 172);
    lblSieger = Neu<QLabel>(grbErgebnis, "lblSieger", QStringLiteral("Sieger:"), 12, 24, kFeldX - 16, 18);
    rbErsterTN = Neu<QRadioButton>(grbErgebnis, "rbErsterTN", QString(), kFeldX, 22, 160, 20);
    rbZweiterTN = Neu<QRadioButton>(grbErgebnis, "rbZweiterTN", QString(), kFeldX, 44, 160, 20);
    Neu<QLabel>(grbErgebnis, "lblUnterbewertung", QStringLiteral("Unterbewertung:"), 12, 78, kFeldX - 14, 18);
    // The winner's score runs 0..30 with 10 preset, the loser's 0..9 with 0 preset. The request's
    // values set later are clamped into these ranges.
    speWertungspunkteSieger = Spin(grbErgebnis, "speWertungspunkteSieger", 30, 10, kFeldX, 76, 44);
    Neu<QLabel>(grbErgebnis, "lblDoppelpunkt", QStringLiteral(":"), kFeldX + 48, 78, 8, 18);
    speWertungspunkteVerlierer = Spin(grbErgebnis, "speWertungspunkteVerlierer", 9, 0, kFeldX + 58, 76, 38);
    Neu<QLabel>(grbErgebnis, "lblKampfzeit", QStringLiteral("Kampfzeit:"), 12, 110, kFeldX - 14, 18);
    meKampfzeit = new QLineEdit(grbErgebnis);
    meKampfzeit->setObjectName(QStringLiteral("meKampfzeit"));
    meKampfzeit->setGeometry(kFeldX, 108, 56, 22);
    // Both parts need two digits, and unfilled places show as blanks. Later reads use displayText,
    // so those blanks reach the check and the conversion.
    meKampfzeit->setInputMask(QStringLiteral("00:00; "));
    chbAusscheiden = Neu<QCheckBox>(grbErgebnis, "chbAusscheiden",
                                    QStringLiteral("Verlierer scheidet aus Turnier aus"), 12, 142, 300, 20);
    // Shares the rows of the score and time fields (from y 78). It stays hidden unless the
    // assignment form hides those fields and shows it instead.
    lblErlaeuterung = Neu<QLabel>(grbErgebnis, "lblErlaeuterung", QString(), 12, 78, 410, 40);
    lblErlaeuterung->setWordWrap(true);
    lblErlaeuterung->hide();

    const tOkAbbrechen knoepfe =
        OkAbbrechenZeile(this, QRect(8, 300, 434, 26), false, QStringLiteral("btnOk"));
    btnOk = knoepfe.OK;
    btnOk->setText(QStringLiteral("&OK"));
    btnAbbrechen = knoepfe.Abbrechen;
    // OK does not accept directly; OkPruefen decides whether the dialog closes.
    connect(btnOk, &QPushButton::clicked, this, &TErgebnisErfassenForm::OkPruefen);

    const tUebersetzer& u = fMeldungen.Uebersetzer();
    // Translation covers the captions set above. The request's texts are set after it, so they
    // replace whatever the translation wrote to those labels.
    FormUebersetzen(this, QStringLiteral("ErgebnisErfassenForm"), u);
    meKampfzeit->setToolTip(u.Uebersetzen(QStringLiteral("ErgebnisErfassenForm"),
                                          QStringLiteral("meKampfzeithint"),
                                          QStringLiteral("Minuten:Sekunden eingeben.")));

    lblKampf->setText(QString::number(anfrage.KampfNr));
    // Names and clubs are stored text: a name that looks like markup is shown as written.
    for (QLabel* l : {lblRot, lblvereinrot, lblweiss, lblvereinweiss})
        l->setTextFormat(Qt::PlainText);
    // The radio buttons carry the same names as the red and white labels, so the first button
    // always stands for red and the second for white.
    lblRot->setText(anfrage.RotName);
    lblvereinrot->setText(anfrage.RotVerein);
    lblweiss->setText(anfrage.WeissName);
    lblvereinweiss->setText(anfrage.WeissVerein);
    rbErsterTN->setText(anfrage.RotName);
    rbZweiterTN->setText(anfrage.WeissName);
    Einfaerben(lblRot, anfrage.RotFarbe);
    Einfaerben(lblvereinrot, anfrage.RotFarbe);
    Einfaerben(lblweiss, anfrage.WeissFarbe);
    Einfaerben(lblvereinweiss, anfrage.WeissFarbe);

    // When the request preselects neither side, no button is checked, and OkPruefen then demands a
    // choice.
    if (anfrage.VorgewaehlteFarbe == Rot)
        rbErsterTN->setChecked(true);
    else if (anfrage.VorgewaehlteFarbe == Weiss)
        rbZweiterTN->setChecked(true);
    speWertungspunkteSieger->setValue(anfrage.WertungspunkteSieger);
    speWertungspunkteVerlierer->setValue(anfrage.WertungspunkteVerlierer);
    // An empty time keeps the mask blank rather than setting an empty text.
    if (!anfrage.Kampfzeit.isEmpty())
        meKampfzeit->setText(anfrage.Kampfzeit);
    // A disabled box counts as unchecked in Antwort even if it was ticked.
    chbAusscheiden->setEnabled(anfrage.AusscheidenMoeglich);

    // The assignment form is set up last, on top of the fully filled scoring form.
    if (anfrage.Zuordnung)
        ZuordnungEinrichten(anfrage);
}

void TErgebnisErfassenForm::ZuordnungEinrichten(const tErgebnisAnfrage& anfrage) {
    const tUebersetzer& u = fMeldungen.Uebersetzer();
    // The target fights: ZielSieger is where the chosen participant goes, ZielVerlierer where the
    // other goes.
    const QString sieger = QString::number(anfrage.ZielSieger);
    const QString verlierer = QString::number(anfrage.ZielVerlierer);
    chbAusscheiden->hide();
    grbErgebnis->setTitle(u.Uebersetzen(QStringLiteral("ErgebnisErfassenForm"), QStringLiteral("Zuordnung"),
                                        QStringLiteral("Zuordnung")));
    setWindowTitle(Einsetzen(u.Uebersetzen(QStringLiteral("ErgebnisErfassenForm"),
                                           QStringLiteral("TeilnehmerzuordnenKampf"),
                                           QStringLiteral("Teilnehmer zuordnen Kampf %s / %s")),
                             {sieger, verlierer}));
    // With ZielSieger 12 the caption becomes "Kampf 12:" in place of "Sieger:".
    lblSieger->setText(u.Uebersetzen(QStringLiteral("ErgebnisErfassenForm"), QStringLiteral("lblKampfcap"),
                                     QStringLiteral("Kampf")) +
                       QLatin1Char(' ') + sieger + QLatin1Char(':'));
    lblErlaeuterung->setText(
        Einsetzen(u.Uebersetzen(QStringLiteral("ErgebnisErfassenForm"), QStringLiteral("lblErlaeuterungcap"),
                                QStringLiteral("Der nicht ausgewählte Teilnehmer wird Kampf %s "
                                               "zugeordnet.")),
                  {verlierer}));
    lblErlaeuterung->show();
    // These labels have no member pointer, so they are found by object name. A name not found is
    // skipped.
    for (const char* name : {"lblUnterbewertung", "lblDoppelpunkt", "lblKampfzeit"})
        if (auto* l = findChild<QLabel*>(QLatin1String(name)))
            l->hide();
    speWertungspunkteSieger->hide();
    speWertungspunkteVerlierer->hide();
    meKampfzeit->hide();
    // Without the spin boxes the field column is free, so the buttons widen from 160 to 250 pixels
    // to fit longer names.
    rbErsterTN->setGeometry(kFeldX, rbErsterTN->y(), 250, rbErsterTN->height());
    rbZweiterTN->setGeometry(kFeldX, rbZweiterTN->y(), 250, rbZweiterTN->height());
}

void TErgebnisErfassenForm::OkPruefen() {
    const tUebersetzer& u = fMeldungen.Uebersetzer();
    // A missing winner is checked before the time. The focus goes to the first failing widget, and
    // the dialog stays open.
    if (!rbErsterTN->isChecked() && !rbZweiterTN->isChecked()) {
        fMeldungen.WarnungZeigen(u.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("10015"),
                                               QStringLiteral("Bitte wählen Sie den Sieger aus.")),
                                 0, 10015);
        rbErsterTN->setFocus();
        return;
    }
    // The check reads the text as shown, blanks from the mask included.
    if (!KampfzeitSekundenGueltig(meKampfzeit->displayText())) {
        fMeldungen.WarnungZeigen(u.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("10016"),
                                               QStringLiteral("Bitte geben Sie eine korrekte Kampfzeit ein")),
                                 0, 10016);
        meKampfzeit->setFocus();
        return;
    }
    accept();
}

// The widgets are read whatever the result, so a caller must check Bestaetigt before using the
// other fields.
tErgebnisAntwort TErgebnisErfassenForm::Antwort() const {
    tErgebnisAntwort a;
    a.Bestaetigt = result() == QDialog::Accepted;
    // KeineSeite is possible only when the dialog closed without OK, since OkPruefen requires a
    // checked button.
    a.SiegerFarbe = rbErsterTN->isChecked() ? Rot : rbZweiterTN->isChecked() ? Weiss : KeineSeite;
    a.WertungspunkteSieger = speWertungspunkteSieger->value();
    a.WertungspunkteVerlierer = speWertungspunkteVerlierer->value();
    // The mask text is converted here; the answer never holds the raw field text.
    a.Kampfzeit = KampfzeitAusMaske(meKampfzeit->displayText());
    a.Ausscheiden = chbAusscheiden->isEnabled() && chbAusscheiden->isChecked();
    return a;
}
