/*
 * Drives the result-entry dialog and the final-round draw dialog as widgets in German and English.
 * The tests fill fields, click OK or Cancel, and check the returned answer along with the message
 * numbers the scripted UI recorded. Messages pass through tMeldungen to that scripted UI, so each
 * warning a click raises must be answered in advance with Antworten, and Nummern lists what came
 * up. A last test pins the place, size and names of the OK and Cancel buttons in both dialogs.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "progress/ErgebnisErfassenForm.h"
#include "progress/VorgepooltFinalrundeLosenForm.h"

namespace {

// Warnings of the dialogs go to a scripted seam; the texts come from the program's language files.
struct DialogTest : ::testing::TestWithParam<const char*> {
    tScriptedUi ui;
    tLog log;
    // Loads the language files of the source tree for the test's parameter, so titles and captions
    // are checked in both DE and EN.
    tUebersetzer uebersetzer{QStringLiteral(TURNOVA_SOURCE_DIR "/translations"),
                             QString::fromLatin1(GetParam())};
    tMeldungen meldungen{ui, log, uebersetzer};

    bool Englisch() const { return QLatin1String(GetParam()) == QLatin1String("EN"); }

    // One fight with both participants filled in; later tests change single fields for the preset
    // and assignment cases. Colour 0 shows in blue and colour 1 in red, as the first test checks.
    static tErgebnisAnfrage Anfrage() {
        tErgebnisAnfrage a;
        a.KampfNr = 17;
        a.RotName = QStringLiteral("Anna Roth");
        a.RotVerein = QStringLiteral("JC Nord");
        a.WeissName = QStringLiteral("Berta Weiß");
        a.WeissVerein = QStringLiteral("JSV Süd");
        a.RotFarbe = 0;
        a.WeissFarbe = 1;
        return a;
    }
    static QLabel* Label(QWidget& w, const char* name) { return w.findChild<QLabel*>(QLatin1String(name)); }
};

using ErgebnisErfassenFormTest = DialogTest;

// Nothing is chosen at first, so the operator must pick a winner. The winner's score runs from 0
// to 30 with 10 preset, the loser's from 0 to 9, and the time mask starts empty.
TEST_P(ErgebnisErfassenFormTest, ShowsTheFightInTheParticipantColours) {
    TErgebnisErfassenForm f(Anfrage(), meldungen);
    EXPECT_EQ(f.windowTitle(),
              Englisch() ? QStringLiteral("Enter result") : QStringLiteral("Ergebnis erfassen"));
    EXPECT_EQ(Label(f, "lblKampf")->text(), QStringLiteral("17"));
    EXPECT_EQ(Label(f, "lblRot")->text(), QStringLiteral("Anna Roth"));
    EXPECT_EQ(Label(f, "lblvereinweiss")->text(), QStringLiteral("JSV Süd"));
    EXPECT_EQ(f.rbErsterTN->text(), QStringLiteral("Anna Roth"));
    EXPECT_EQ(f.rbZweiterTN->text(), QStringLiteral("Berta Weiß"));
    EXPECT_EQ(Label(f, "lblRot")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Label(f, "lblvereinweiss")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(f.rbErsterTN->isChecked() || f.rbZweiterTN->isChecked());
    EXPECT_EQ(f.speWertungspunkteSieger->minimum(), 0);
    EXPECT_EQ(f.speWertungspunkteSieger->maximum(), 30);
    EXPECT_EQ(f.speWertungspunkteSieger->value(), 10);
    EXPECT_EQ(f.speWertungspunkteVerlierer->minimum(), 0);
    EXPECT_EQ(f.speWertungspunkteVerlierer->maximum(), 9);
    EXPECT_EQ(f.meKampfzeit->displayText(), QStringLiteral("  :  "));
    EXPECT_TRUE(f.chbAusscheiden->isEnabled());
    // isVisibleTo tells whether the label would show once the form is shown; the form itself is
    // not shown in this test.
    EXPECT_FALSE(f.lblErlaeuterung->isVisibleTo(&f));
    EXPECT_EQ(f.chbAusscheiden->text(), Englisch() ? QStringLiteral("Loser leaves the tournament")
                                                   : QStringLiteral("Verlierer scheidet aus Turnier aus"));
}

TEST_P(ErgebnisErfassenFormTest, OkChecksWinnerAndSeconds) {
    TErgebnisErfassenForm f(Anfrage(), meldungen);
    // Shown so that isVisible can tell whether a click closed the dialog.
    f.show();
    // OK without a winner raises message 10015; this queued answer dismisses that message, and the
    // dialog stays open.
    ui.Antworten(mrOk);
    f.btnOk->click();
    EXPECT_EQ(ui.Nummern(), QVector<int>{10015});
    EXPECT_TRUE(f.isVisible());

    f.rbZweiterTN->setChecked(true);
    const struct {
        const char* zeit;
        bool angenommen;
    } faelle[] = {{"07:60", false}, {"07:99", false}, {"07:59", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.zeit);
        // Clears the recorded numbers so each case sees only its own message.
        ui.Leeren();
        f.meKampfzeit->setText(QString::fromLatin1(fall.zeit));
        if (!fall.angenommen)
            ui.Antworten(mrOk);
        f.btnOk->click();
        EXPECT_EQ(ui.Nummern(), fall.angenommen ? QVector<int>{} : QVector<int>{10016});
        EXPECT_EQ(f.isVisible(), !fall.angenommen);
    }
    f.speWertungspunkteSieger->setValue(7);
    f.speWertungspunkteVerlierer->setValue(1);
    // Antwort still reads the fields after the dialog has closed; SiegerFarbe 1 is the second
    // participant chosen above.
    const tErgebnisAntwort a = f.Antwort();
    EXPECT_TRUE(a.Bestaetigt);
    EXPECT_EQ(a.SiegerFarbe, 1);
    EXPECT_EQ(a.WertungspunkteSieger, 7);
    EXPECT_EQ(a.WertungspunkteVerlierer, 1);
    EXPECT_EQ(a.Kampfzeit, QStringLiteral("07:59"));
    EXPECT_FALSE(a.Ausscheiden);
}

TEST_P(ErgebnisErfassenFormTest, EmptyTimeIsAcceptedAsTheEmptyMask) {
    TErgebnisErfassenForm f(Anfrage(), meldungen);
    f.show();
    f.rbErsterTN->setChecked(true);
    // An empty mask passes the seconds check and is handed on as the mask text itself.
    f.btnOk->click();
    EXPECT_TRUE(ui.Nummern().isEmpty());
    EXPECT_EQ(f.Antwort().Kampfzeit, QStringLiteral("  :  "));
    EXPECT_TRUE(f.Antwort().Bestaetigt);
    // Minutes typed as one digit count as such, not as no time at all.
    f.meKampfzeit->setText(QStringLiteral("7 :59"));
    EXPECT_EQ(f.Antwort().Kampfzeit, QStringLiteral("07:59"));
}

TEST_P(ErgebnisErfassenFormTest, CancelIsNotCheckedAndConfirmsNothing) {
    TErgebnisErfassenForm f(Anfrage(), meldungen);
    f.show();
    f.meKampfzeit->setText(QStringLiteral("07:60"));
    // Cancel does not check the invalid seconds, raises no message and leaves the answer
    // unconfirmed.
    f.btnAbbrechen->click();
    EXPECT_TRUE(ui.Nummern().isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Antwort().Bestaetigt);
}

TEST_P(ErgebnisErfassenFormTest, PresetFromTheFightControlAndNoDropOutInPools) {
    tErgebnisAnfrage anfrage = Anfrage();
    // A white preset selects the second participant, and the time preset appears in the mask.
    anfrage.VorgewaehlteFarbe = Weiss;
    anfrage.WertungspunkteSieger = 7;
    anfrage.WertungspunkteVerlierer = 0;
    anfrage.Kampfzeit = QStringLiteral("03:12");
    anfrage.AusscheidenMoeglich = false;
    TErgebnisErfassenForm f(anfrage, meldungen);
    EXPECT_TRUE(f.rbZweiterTN->isChecked());
    EXPECT_EQ(f.speWertungspunkteSieger->value(), 7);
    EXPECT_EQ(f.meKampfzeit->displayText(), QStringLiteral("03:12"));
    // With AusscheidenMoeglich false the box is disabled, and even ticking it in code gives
    // Ausscheiden false after OK.
    EXPECT_FALSE(f.chbAusscheiden->isEnabled());
    f.chbAusscheiden->setChecked(true);
    f.show();
    f.btnOk->click();
    EXPECT_FALSE(f.Antwort().Ausscheiden);
}

TEST_P(ErgebnisErfassenFormTest, AssignmentFormAsksOnlyWhoGoesWhere) {
    tErgebnisAnfrage anfrage = Anfrage();
    // In assignment mode the title, group box and winner caption carry the two target fights: 30
    // for the chosen participant and 31 for the other.
    anfrage.Zuordnung = true;
    anfrage.AusscheidenMoeglich = false;
    anfrage.ZielSieger = 30;
    anfrage.ZielVerlierer = 31;
    TErgebnisErfassenForm f(anfrage, meldungen);
    if (Englisch()) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Assign participants fight 30 / 31"));
        EXPECT_EQ(f.grbErgebnis->title(), QStringLiteral("Assignment"));
        EXPECT_EQ(f.lblSieger->text(), QStringLiteral("Fight 30:"));
        EXPECT_EQ(f.lblErlaeuterung->text(),
                  QStringLiteral("The participant not chosen is assigned to fight 31."));
    } else {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Teilnehmer zuordnen Kampf 30 / 31"));
        EXPECT_EQ(f.grbErgebnis->title(), QStringLiteral("Zuordnung"));
        EXPECT_EQ(f.lblSieger->text(), QStringLiteral("Kampf 30:"));
        EXPECT_EQ(f.lblErlaeuterung->text(),
                  QStringLiteral("Der nicht ausgewählte Teilnehmer wird Kampf 31 zugeordnet."));
    }
    EXPECT_TRUE(f.lblErlaeuterung->isVisibleTo(&f));
    // Score, time and drop-out play no part in an assignment, so their fields and captions are
    // hidden.
    for (QWidget* w :
         {static_cast<QWidget*>(f.speWertungspunkteSieger), static_cast<QWidget*>(f.meKampfzeit),
          static_cast<QWidget*>(f.chbAusscheiden), static_cast<QWidget*>(Label(f, "lblKampfzeit")),
          static_cast<QWidget*>(Label(f, "lblUnterbewertung"))})
        EXPECT_FALSE(w->isVisibleTo(&f)) << w->objectName().toStdString();
    // The choice stays in the column of the fields, widened for the longer captions.
    EXPECT_EQ(f.rbErsterTN->x(), f.speWertungspunkteSieger->x());
    EXPECT_EQ(f.rbZweiterTN->width(), 250);

    f.show();
    ui.Antworten(mrOk);
    f.btnOk->click();
    // A choice is still required: OK without one gives the same 10015 as in result mode.
    EXPECT_EQ(ui.Nummern(), QVector<int>{10015});
    f.rbZweiterTN->setChecked(true);
    f.btnOk->click();
    EXPECT_TRUE(f.Antwort().Bestaetigt);
    EXPECT_EQ(f.Antwort().SiegerFarbe, 1);
}

using FinalrundeLosenFormTest = DialogTest;

TEST_P(FinalrundeLosenFormTest, OkNeedsAPatternCancelGivesNone) {
    // Neither pattern is preselected, and OK without one gives 10046 and keeps Los at
    // flAbgebrochen.
    TfrmVorgepooltFinalrundeLosen f(meldungen);
    EXPECT_EQ(f.windowTitle(),
              Englisch() ? QStringLiteral("Draw the final round") : QStringLiteral("Finalrunde losen"));
    EXPECT_FALSE(f.rblos1->isChecked() || f.rblos2->isChecked());
    // The pattern text is expected to be the same in DE and EN.
    EXPECT_EQ(
        f.findChild<QLabel*>(QStringLiteral("lblLos2"))->text(),
        QStringLiteral(
            "1. Pool A - 2. Pool D 1. Pool C - 2. Pool B\n1. Pool B - 2. Pool C\n1. Pool D - 2. Pool A"));
    f.show();
    ui.Antworten(mrOk);
    f.btnOk->click();
    EXPECT_EQ(ui.Nummern(), QVector<int>{10046});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Los(), flAbgebrochen);

    // Choosing the second pattern closes the dialog with flLos2.
    f.rblos2->setChecked(true);
    f.btnOk->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Los(), flLos2);

    // On a fresh dialog, a pattern chosen and then cancelled still gives flAbgebrochen.
    TfrmVorgepooltFinalrundeLosen abgebrochen(meldungen);
    abgebrochen.show();
    abgebrochen.rblos1->setChecked(true);
    abgebrochen.btnAbbrechen->click();
    EXPECT_EQ(abgebrochen.Los(), flAbgebrochen);
}

// Each dialog suite runs once per language code passed to the fixture.
INSTANTIATE_TEST_SUITE_P(Languages, ErgebnisErfassenFormTest, ::testing::Values("DE", "EN"));
INSTANTIATE_TEST_SUITE_P(Languages, FinalrundeLosenFormTest, ::testing::Values("DE", "EN"));

} // namespace

// OK and Cancel of the result and the draw dialog stand where the operator knows them: 80 by 26
// pixels at the dialog's foot, right-aligned and 8 apart, OK the default button, both under the
// names their sections in the language files translate them by.
TEST(DialogKnoepfe, OkAndCancelKeepTheirPlacesAndNames) {
    tScriptedUi ui;
    tLog log;
    // Constructed with defaults instead of through the language-parameterized fixture, since this
    // test runs once.
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    TErgebnisErfassenForm ergebnis(DialogTest::Anfrage(), meldungen);
    TfrmVorgepooltFinalrundeLosen losen(meldungen);
    const struct {
        QDialog* dialog;
        QPushButton* ok;
        QPushButton* abbrechen;
        QRect okLage, abbrechenLage;
    } faelle[] = {
        {&ergebnis, ergebnis.btnOk, ergebnis.btnAbbrechen, QRect(274, 300, 80, 26), QRect(362, 300, 80, 26)},
        {&losen, losen.btnOk, losen.btnAbbrechen, QRect(154, 178, 80, 26), QRect(242, 178, 80, 26)},
    };
    for (const auto& f : faelle) {
        // Shown first so that the layout has placed and sized the buttons before they are
        // measured.
        f.dialog->show();
        // Maps the button's top-left corner into dialog coordinates, so buttons inside nested
        // widgets are measured from the dialog's own corner.
        const auto lage = [&](QPushButton* b) { return QRect(b->mapTo(f.dialog, QPoint(0, 0)), b->size()); };
        EXPECT_EQ(lage(f.ok), f.okLage) << f.dialog->objectName().toStdString();
        EXPECT_EQ(lage(f.abbrechen), f.abbrechenLage) << f.dialog->objectName().toStdString();
        EXPECT_TRUE(f.ok->isDefault());
        EXPECT_EQ(f.ok->objectName(), QStringLiteral("btnOk"));
        EXPECT_EQ(f.abbrechen->objectName(), QStringLiteral("btnAbbrechen"));
        // The ampersand makes O the keyboard mnemonic of the button.
        EXPECT_EQ(f.ok->text(), QStringLiteral("&OK"));
        f.dialog->hide();
    }
}
