/*
 * Tests the settings dialog and its route into the main window. The form alone is built from a
 * tSettingsAnfrage and a translator; it shows the request's values, keeps some controls disabled,
 * and fills a tSettingsAntwort that is confirmed only after accept. The seam tests drive the real
 * modal dialogs through scripted lambdas. The last two tests click the main window's buttons with
 * canned answers: OK writes the cfg file and switches the window's language, while Cancel leaves
 * the file byte for byte as it was.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/Meldungen.h"
#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "support/Bildschirmfoto.h"
#include "support/ModalerDialog.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "ui/FensterKlient.h"
#include "ui/FensterUi.h"
#include "ui/SettingsForm.h"

namespace {

// Built at compile time from TURNOVA_SOURCE_DIR; both translators of the fixture load their DE and
// EN tables from this one folder.
const QString kSprachen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

// Encodes a solid dark green image of the given size as BMP bytes in memory, the form the
// request's Logo field takes here; for LogoRechteck only the size counts.
QByteArray BmpVon(QSize groesse) {
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return daten;
}

// Item texts in index order, so comparing with a QStringList checks the order of the entries as
// well as their wording.
QStringList Eintraege(QComboBox* c) {
    QStringList texte;
    for (int i = 0; i < c->count(); ++i)
        texte << c->itemText(i);
    return texte;
}

// Rebuilt for each test: the scripted message UI, a log, and a German and an English translator
// reading the same folder.
struct SettingsFormTest : ::testing::Test {
    tScriptedUi meldungsUi;
    tLog log;
    tUebersetzer deutsch{kSprachen, QStringLiteral("DE")};
    tUebersetzer englisch{kSprachen, QStringLiteral("EN")};
};

} // namespace

TEST_F(SettingsFormTest, ShowsTheSettingsAndLetsOnlyTheWorkstationsOwnBeChanged) {
    tSettingsAnfrage anfrage;
    anfrage.SprachIndex = 1;
    anfrage.Regelversion = 2;
    anfrage.AnzahlShido = 4;
    anfrage.KampftafelGespiegelt = true;
    anfrage.ErsterTNColorScreen = 1;
    anfrage.ErsterTNColorPrintout = 2;
    anfrage.ZweiterTNColorScreen = 0;
    anfrage.ZweiterTNColorPrintout = 0;
    // One flag per logo use, sized to kLogoVerwendungen so that every chbVerwendung box has an
    // entry; only index 3 is set, and the loop below expects exactly that box checked.
    anfrage.LogoVerwendung = QVector<bool>(TSettingsForm::kLogoVerwendungen, false);
    anfrage.LogoVerwendung[3] = true; // fight lists
    anfrage.Logo = BmpVon(QSize(300, 100));
    // The form is built but not shown, so the checks below read widget state straight from the
    // constructor's work.
    TSettingsForm f(anfrage, deutsch);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("Programm-Einstellungen"));
    EXPECT_EQ(f.pcSeiten->count(), 3);
    EXPECT_EQ(f.pcSeiten->currentIndex(), 0);
    EXPECT_EQ(f.cbSprache->currentIndex(), 1);
    EXPECT_EQ(f.cbRegelversion->currentIndex(), 2);
    EXPECT_EQ(f.speAnzahlShido->value(), 4);
    EXPECT_TRUE(f.chbKampftafelGespiegelt->isChecked());
    EXPECT_EQ(f.chbKampftafelGespiegelt->text(), QStringLiteral("Kampftafel &gespiegelt"));
    EXPECT_EQ(f.cbErsterBildschirm->currentIndex(), 1);
    EXPECT_EQ(f.cbErsterAusdruck->currentIndex(), 2);
    EXPECT_EQ(f.cbZweiterBildschirm->currentIndex(), 0);
    // The screen and printout lists differ in their last entry: the first competitor's screen list
    // offers "Weiss / Schwarz", the printout list only "Schwarz".
    EXPECT_EQ(Eintraege(f.cbErsterBildschirm), QStringList({"Blau", "Rot", "Weiss / Schwarz"}));
    EXPECT_EQ(Eintraege(f.cbZweiterAusdruck), QStringList({"Blau", "Rot", "Schwarz"}));
    EXPECT_EQ(Eintraege(f.cbRegelversion),
              QStringList({"IJF 2017 (Kein Yuko)", "IJF 2016 (Yuko)", "IJF 2025 (Yuko)"}));
    EXPECT_EQ(Eintraege(f.cbSprache), QStringList({"Deutsch", "English"}));
    for (int i = 0; i < TSettingsForm::kLogoVerwendungen; ++i)
        EXPECT_EQ(f.chbVerwendung[i]->isChecked(), i == 3) << i;

    // The tournament's settings are shown, not edited; the workstation's three are.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.cbErsterBildschirm, f.cbErsterAusdruck, f.cbZweiterBildschirm, f.cbZweiterAusdruck, f.pbLogo,
             f.btnOeffnen, f.btnLoeschen, f.chbVerwendung[0], f.chbVerwendung[11]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These four stay editable, while the colour boxes, the logo picture, its buttons and the use
    // flags above are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cbSprache, f.cbRegelversion, f.speAnzahlShido,
                                                      f.chbKampftafelGespiegelt})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // 300 x 100 fitted into 120 x 50, the proportions kept.
    EXPECT_EQ(f.LogoRechteck(), QRect(QPoint(0, 0), QPoint(119, 38)));

    // Only 3 and 4 penalties: typed values outside are refused, set ones held at the bounds.
    QLineEdit* eingabe = f.speAnzahlShido->findChild<QLineEdit*>();
    // The spin box's inner line edit receives the typed keys, so it must exist for the key tests.
    ASSERT_NE(eingabe, nullptr);
    // Each key replaces the whole text because of selectAll, and interpretText commits it at once;
    // 2, 5 and 0 all lie outside 3..4, so the value stays 4 and the text is put back to "4".
    for (const auto& [taste, zeichen] : {std::pair{Qt::Key_2, "2"}, {Qt::Key_5, "5"}, {Qt::Key_0, "0"}}) {
        eingabe->selectAll();
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, QString::fromLatin1(zeichen));
        QCoreApplication::sendEvent(f.speAnzahlShido, &druck);
        f.speAnzahlShido->interpretText();
        EXPECT_EQ(f.speAnzahlShido->value(), 4) << zeichen;
        EXPECT_EQ(eingabe->text(), QStringLiteral("4")) << zeichen;
    }
    // Unlike typing, setValue clamps: 5 becomes the maximum 4, and 2 becomes the minimum 3.
    f.speAnzahlShido->setValue(5);
    EXPECT_EQ(f.speAnzahlShido->value(), 4);
    f.speAnzahlShido->setValue(2);
    EXPECT_EQ(f.speAnzahlShido->value(), 3);
    // A value inside is taken.
    f.speAnzahlShido->setValue(4);
    // Typing 3 inside the range is taken, and Antwort later reports AnzahlShido 3 from this.
    eingabe->selectAll();
    QKeyEvent drei(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QCoreApplication::sendEvent(f.speAnzahlShido, &drei);
    f.speAnzahlShido->interpretText();
    EXPECT_EQ(f.speAnzahlShido->value(), 3);

    // Before accept the answer is unconfirmed; after it, the answer carries the changed combo
    // boxes, the cleared check box and the typed shido count.
    EXPECT_FALSE(f.Antwort().Bestaetigt);
    f.cbSprache->setCurrentIndex(0);
    f.cbRegelversion->setCurrentIndex(1);
    f.chbKampftafelGespiegelt->setChecked(false);
    f.accept();
    const tSettingsAntwort a = f.Antwort();
    EXPECT_TRUE(a.Bestaetigt);
    EXPECT_EQ(a.SprachIndex, 0);
    EXPECT_EQ(a.Regelversion, 1);
    EXPECT_EQ(a.AnzahlShido, 3);
    EXPECT_FALSE(a.KampftafelGespiegelt);

    // One screenshot per tab page, with the form shown so that grab renders the laid-out page;
    // three pages give settings-0.png to settings-2.png.
    for (int seite = 0; seite < f.pcSeiten->count(); ++seite) {
        f.pcSeiten->setCurrentIndex(seite);
        f.show();
        BildschirmfotoSpeichern(f.grab().toImage(), QStringLiteral("settings-%1.png").arg(seite));
    }
}

// A default request with the English translator: the captions come from the EN table, and the
// first rule version reads "no Yuko" where German says "Kein Yuko".
TEST_F(SettingsFormTest, EnglishCaptionsAndRuleVersions) {
    TSettingsForm f(tSettingsAnfrage{}, englisch);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Program settings"));
    EXPECT_EQ(f.pcSeiten->tabText(2), QStringLiteral("Scoreboard"));
    EXPECT_EQ(f.btnCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(f.chbKampftafelGespiegelt->text(), QStringLiteral("&Mirrored scoreboard"));
    EXPECT_EQ(Eintraege(f.cbRegelversion),
              QStringList({"IJF 2017 (no Yuko)", "IJF 2016 (Yuko)", "IJF 2025 (Yuko)"}));
    EXPECT_EQ(f.LogoRechteck(), QRect()); // no logo, nothing drawn
}

TEST_F(SettingsFormTest, WindowSeamShowsTheDialogAndTheAboutWindow) {
    // The message object is handed to the window seam before any dialog is opened through it.
    tMeldungen meldungen{meldungsUi, log, englisch};
    tFensterUi ui;
    ui.SetMeldungen(&meldungen);
    {
        // The lambda acts on the dialog of this class once SettingsDialog opens it: it picks
        // entries and clicks OK, so the call returns those choices as confirmed even though the
        // request was empty.
        tImDialog<TSettingsForm> dialog("TSettingsForm", [](TSettingsForm& f) {
            f.cbSprache->setCurrentIndex(1);
            f.cbRegelversion->setCurrentIndex(2);
            f.chbKampftafelGespiegelt->setChecked(true);
            f.btnOK->click();
        });
        const tSettingsAntwort a = ui.SettingsDialog(tSettingsAnfrage{});
        EXPECT_TRUE(a.Bestaetigt);
        EXPECT_EQ(a.SprachIndex, 1);
        EXPECT_EQ(a.Regelversion, 2);
        EXPECT_TRUE(a.KampftafelGespiegelt);
    }
    {
        // Even after a change, Cancel yields an unconfirmed answer.
        tImDialog<TSettingsForm> dialog("TSettingsForm", [](TSettingsForm& f) {
            f.cbSprache->setCurrentIndex(1);
            f.btnCancel->click();
        });
        EXPECT_FALSE(ui.SettingsDialog(tSettingsAnfrage{}).Bestaetigt);
    }
    // Filled inside the lambda while the about form is open, and checked after the block has
    // closed.
    QString titel, modul, version;
    {
        tImDialog<TAboutForm> dialog("TAboutForm", [&](TAboutForm& f) {
            titel = f.windowTitle();
            modul = f.lblModul->text();
            version = f.lblVersion->text();
            BildschirmfotoSpeichern(f.grab().toImage(), QStringLiteral("about.png"));
            f.btnOK->click();
        });
        // The title is translated to "Information", the module text is shown as given, and the
        // version gets the prefix "Version: ".
        ui.InfoDialog(
            {QStringLiteral("Turnova 6"), QStringLiteral("List keeping module"), QStringLiteral("6.0.25.0")});
    }
    EXPECT_EQ(titel, QStringLiteral("Information"));
    EXPECT_EQ(modul, QStringLiteral("List keeping module"));
    EXPECT_EQ(version, QStringLiteral("Version: 6.0.25.0"));
}

// The main window's "Programm" and "Info" buttons on a real database, the dialogs scripted.
TEST(ProgrammEinstellungen, OkWritesTheWorkstationKeysAndTheWindowSwitchesLanguageAtOnce) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    // Written to the database before the window reads it, so the request shown later must carry
    // ErsterTNColorScreen 1 from this row.
    db.Klient()->dm.DBExecute(QStringLiteral("update Settings set ErsterTNColorScreen = 1, "
                                             "ZweiterTNColorScreen = 0"),
                              false);
    // The cfg path points into an empty temporary folder, so nothing is stored yet and the request
    // shown below holds the defaults: index 0, rule version 0, three shidos.
    QTemporaryDir ordner;
    const QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
    tFensterKlient f(db, QStringLiteral("84-A"));
    f.settings = tSettings(cfg);
    f.settings.ReadFromConfig();
    f.w->Anzeigen();
    // The German header of column 7 is kept to compare with after each language switch.
    const QString kopf7 = f.w->stgListenfuehrung1->horizontalHeaderItem(7)->text();
    EXPECT_EQ(kopf7, QStringLiteral("Wertungspunkte"));
    EXPECT_EQ(f.w->tbtnProgramm->text(), QStringLiteral("Programm"));

    tSettingsAntwort englisch;
    englisch.Bestaetigt = true;
    englisch.SprachIndex = 1;
    englisch.Regelversion = 2;
    englisch.AnzahlShido = 4;
    englisch.KampftafelGespiegelt = true;
    // The canned answer the scripted UI returns when the settings dialog is asked for by the click
    // below.
    f.ui().SettingsAntworten(englisch);
    f.w->tbtnProgramm->click();

    // Exactly one request is expected, and it holds the values as they stood before the answer was
    // applied.
    ASSERT_EQ(f.ui().SettingsAnfragen().size(), 1);
    const tSettingsAnfrage& gezeigt = f.ui().SettingsAnfragen().first();
    EXPECT_EQ(gezeigt.SprachIndex, 0);
    EXPECT_EQ(gezeigt.Regelversion, 0);
    EXPECT_EQ(gezeigt.AnzahlShido, 3);
    EXPECT_EQ(gezeigt.ErsterTNColorScreen, 1); // from the database row
    EXPECT_EQ(gezeigt.LogoVerwendung.size(), TSettingsForm::kLogoVerwendungen);

    // OK writes the answer into the cfg file: SprachIndex 1 is stored as SprachCode=EN,
    // Regelversion 2 as the plain number, and the mirrored flag as 1.
    const QString geschrieben = DateiLesen(cfg);
    EXPECT_TRUE(geschrieben.contains(QStringLiteral("SprachCode=EN"))) << geschrieben.toStdString();
    EXPECT_TRUE(geschrieben.contains(QStringLiteral("Regelversion=2"))) << geschrieben.toStdString();
    EXPECT_TRUE(geschrieben.contains(QStringLiteral("AnzahlShido=4"))) << geschrieben.toStdString();
    EXPECT_TRUE(geschrieben.contains(QStringLiteral("KampftafelGespiegelt=1"))) << geschrieben.toStdString();
    // Read back into the object every part of the program holds.
    EXPECT_EQ(f.settings.SprachCode, QStringLiteral("EN"));
    // Regelversion 2 read back equals RegelIjf2025, matching index 2 of the combo box ("IJF 2025
    // (Yuko)").
    EXPECT_EQ(f.settings.Regelversion, tSettings::RegelIjf2025);
    EXPECT_EQ(f.settings.AnzahlShido, 4);
    EXPECT_TRUE(f.settings.KampftafelGespiegelt);
    // The window speaks English at once.
    EXPECT_EQ(f.w->tbtnProgramm->text(), QStringLiteral("Program"));
    EXPECT_EQ(f.w->tbtnProgramm->toolTip(),
              QStringLiteral("Program settings: language, rule version, number of shidos"));
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("Turnova 6 - List keeping"));
    EXPECT_NE(f.w->stgListenfuehrung1->horizontalHeaderItem(7)->text(), kopf7);
    EXPECT_EQ(f.w->BtnDruck->text(), QStringLiteral("&Print"));

    // The about window names the module in the program's language.
    f.ui().InfoErwarten();
    f.w->tbInfo->click();
    ASSERT_EQ(f.ui().InfoAnfragen().size(), 1);
    EXPECT_EQ(f.ui().InfoAnfragen().first().Modul, QStringLiteral("List keeping module"));
    EXPECT_EQ(f.ui().InfoAnfragen().first().Version, QStringLiteral(TURNOVA_CLIENT_VERSION));

    // Back to German the same way.
    tSettingsAntwort deutsch = englisch;
    // The same answer with language index 0 turns the captions back to German and column 7 back to
    // the header read at the start.
    deutsch.SprachIndex = 0;
    f.ui().SettingsAntworten(deutsch);
    f.w->tbtnProgramm->click();
    EXPECT_EQ(f.w->tbtnProgramm->text(), QStringLiteral("Programm"));
    EXPECT_EQ(f.w->stgListenfuehrung1->horizontalHeaderItem(7)->text(), kopf7);
    // No dialog or message came up that the scripted UI had not been given.
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}

TEST(ProgrammEinstellungen, CancelWritesNothingButReadsTheSettingsAgain) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    QTemporaryDir ordner;
    const QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
    { DateiAnlegen(cfg, "; Arbeitsplatz Matte 2\n[Settings]\nSprachCode=DE\nAnzahlShido=4\n"); }
    // A snapshot of the file's exact text, compared after Cancel.
    const QString vorher = DateiLesen(cfg);
    tFensterKlient f(db, QStringLiteral("84-A"));
    f.settings = tSettings(cfg);
    f.settings.ReadFromConfig();
    // This is set in memory only. The database then sets 0, and after Cancel the settings hold 0,
    // which shows they were read again.
    f.settings.ErsterTNColorScreen = 1;
    f.w->Anzeigen();

    // The main module changes the tournament's colours meanwhile.
    f.dm().DBExecute(QStringLiteral("update Settings set ErsterTNColorScreen = 0"), false);
    // Bestaetigt stays false, so the chosen language and rule version must be dropped.
    tSettingsAntwort abgebrochen;
    abgebrochen.SprachIndex = 1; // chosen, then cancelled
    abgebrochen.Regelversion = 1;
    f.ui().SettingsAntworten(abgebrochen);
    f.w->tbtnProgramm->click();

    EXPECT_EQ(DateiLesen(cfg), vorher);
    EXPECT_EQ(f.settings.SprachCode, QStringLiteral("DE"));
    EXPECT_EQ(f.settings.AnzahlShido, 4);
    EXPECT_EQ(f.settings.ErsterTNColorScreen, 0);
    EXPECT_EQ(f.w->tbtnProgramm->text(), QStringLiteral("Programm"));
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << f.ui().Unerwartet().join(QLatin1Char('\n')).toStdString();
}
