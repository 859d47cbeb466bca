#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
#include "app/MessageDialogForm.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "progress/ErgebnisErfassenForm.h"
#include "progress/VorgepooltFinalrundeLosenForm.h"
#include "support/ModalerDialog.h"
#include "systems/LosenForm.h"
#include "ui/FensterUi.h"
#include "ui/GewichtsklassewaehlenDialog.h"
#include "ui/KampftafelForm.h"

namespace {

struct FensterUiTest : ::testing::Test {
    tScriptedUi meldungsUi;
    tLog log;
    tUebersetzer uebersetzer{QStringLiteral(TURNOVA_SOURCE_DIR "/translations"), QStringLiteral("DE")};
    tMeldungen meldungen{meldungsUi, log, uebersetzer};
    tFensterUi ui;
};

// Window frames (not known before the window is shown) shift a centre by a few pixels.
::testing::AssertionResult UngefaehrGleich(QPoint ist, QPoint soll) {
    if (qAbs(ist.x() - soll.x()) <= 4 && qAbs(ist.y() - soll.y()) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << ist.x() << "," << ist.y() << ") vs (" << soll.x() << "," << soll.y() << ")";
}

tMeldungsAnfrage Frage(int typ, tMsgDlgButtons buttons) {
    tMeldungsAnfrage a;
    a.Text = QStringLiteral("Soll die Liste wirklich gelöscht werden?");
    a.Typ = typ;
    a.Buttons = buttons;
    a.Titel = QStringLiteral("Bestätigen");
    a.HelpContext = 42;
    return a;
}

TEST_F(FensterUiTest, MessageDialogCentresOnTheMainWindowAndReturnsTheAnswer) {
    QWidget haupt;
    haupt.setGeometry(120, 90, 800, 600);
    haupt.show();
    ui.SetHauptfenster(&haupt);
    QVector<int> hilfe;
    ui.SetHilfeHandler([&](int kontext) { hilfe << kontext; });

    QPoint mitte;
    {
        tImDialog<TMessageDialogForm> dialog("TMessageDialogForm", [&](TMessageDialogForm& dlg) {
            mitte = dlg.geometry().center();
            dlg.Buttons().last()->click(); // help, stays open
            dlg.Buttons().at(1)->click();
        });
        EXPECT_EQ(ui.MessageDialog(Frage(mtConfirmation, mbYes | mbNo | mbHelp)), mrNo);
    }
    EXPECT_EQ(hilfe, QVector<int>{42});
    EXPECT_TRUE(UngefaehrGleich(mitte, haupt.geometry().center()));

    // Without a visible main window the screen is the reference.
    haupt.hide();
    {
        tImDialog<TMessageDialogForm> dialog("TMessageDialogForm", [&](TMessageDialogForm& dlg) {
            mitte = dlg.geometry().center();
            dlg.close();
        });
        EXPECT_EQ(ui.MessageDialog(Frage(mtInformation, mbOK | mbCancel)), mrCancel);
    }
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(UngefaehrGleich(mitte, bildschirm.center()));
}

TEST_F(FensterUiTest, ResultDialogAnswersWhatTheOperatorConfirmed) {
    tErgebnisAnfrage anfrage;
    anfrage.KampfNr = 5;
    anfrage.RotName = QStringLiteral("Anna Roth");
    anfrage.WeissName = QStringLiteral("Berta Weiß");
    ui.SetMeldungen(&meldungen);
    tImDialog<TErgebnisErfassenForm> dialog1("TErgebnisErfassenForm", [](TErgebnisErfassenForm& f) {
        f.rbZweiterTN->setChecked(true);
        f.meKampfzeit->setText(QStringLiteral("02:30"));
        f.btnOk->click();
    });
    const tErgebnisAntwort a = ui.ErgebnisDialog(anfrage);
    EXPECT_TRUE(a.Bestaetigt);
    EXPECT_EQ(a.SiegerFarbe, 1);
    EXPECT_EQ(a.Kampfzeit, QStringLiteral("02:30"));

    tImDialog<TErgebnisErfassenForm> dialog2("TErgebnisErfassenForm",
                                             [](TErgebnisErfassenForm& f) { f.btnAbbrechen->click(); });
    EXPECT_FALSE(ui.ErgebnisDialog(anfrage).Bestaetigt);
}

// Names are stored text: one that starts like markup is shown as written, never rendered.
TEST_F(FensterUiTest, NamesThatLookLikeMarkupAreShownAsWritten) {
    const QString name = QStringLiteral("<img src=\"x.png\"><b>Anna</b>");
    // The labels of a window that show the name; each must take it as plain text.
    const auto wortlich = [&](QWidget& fenster) {
        int n = 0;
        for (QLabel* l : fenster.findChildren<QLabel*>())
            if (l->text().contains(name)) {
                ++n;
                EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
            }
        return n;
    };
    ui.SetMeldungen(&meldungen);
    tErgebnisAnfrage anfrage;
    anfrage.KampfNr = 5;
    anfrage.RotName = name;
    anfrage.RotVerein = name;
    anfrage.WeissName = QStringLiteral("Berta");
    int gesehen = 0;
    {
        tImDialog<TErgebnisErfassenForm> ergebnis("TErgebnisErfassenForm", [&](TErgebnisErfassenForm& f) {
            gesehen = wortlich(f);
            f.btnAbbrechen->click();
        });
        EXPECT_FALSE(ui.ErgebnisDialog(anfrage).Bestaetigt);
    }
    EXPECT_EQ(gesehen, 2);

    tGleichstandAnfrage gleichstand;
    gleichstand.Titel = QStringLiteral("Gleichstand");
    gleichstand.Text = QStringLiteral("Der Gleichstand von ") + name;
    gleichstand.Namen = {name};
    gleichstand.VonHandText = QStringLiteral("Von Hand");
    gleichstand.PerLosText = QStringLiteral("Auslosen");
    gleichstand.AbbrechenText = QStringLiteral("Abbrechen");
    {
        tImDialog<QMessageBox> frage("GleichstandAusweg", [&](QMessageBox& box) {
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            gesehen = wortlich(box);
            box.escapeButton()->click();
        });
        EXPECT_EQ(ui.GleichstandAuswegWaehlen(gleichstand), tGleichstandAusweg::Abbrechen);
    }
    EXPECT_EQ(gesehen, 1);

    TKampftafelForm tafel;
    tafel.lblTeilnehmerErsterTN->setText(name);
    EXPECT_EQ(wortlich(tafel), 1);
}

TEST_F(FensterUiTest, DrawDialogAnswersThePattern) {
    ui.SetMeldungen(&meldungen);
    tImDialog<TfrmVorgepooltFinalrundeLosen> dialog3("TfrmVorgepooltFinalrundeLosen",
                                                     [](TfrmVorgepooltFinalrundeLosen& f) {
                                                         f.rblos1->setChecked(true);
                                                         f.btnOk->click();
                                                     });
    EXPECT_EQ(ui.FinalrundeLosenDialog(), flLos1);
}

// The print dialog runs on the caller's printer with the pages and the title asked for; the save
// dialog starts with the name, folder and filter asked for; the choice of weight classes gives the
// entries moved to the right.
TEST_F(FensterUiTest, PrintSaveAndChoiceDialogsAnswerWhatWasChosen) {
    ui.SetMeldungen(&meldungen);
    QPrinter drucker;
    tDruckAnfrage druck;
    druck.Titel = QStringLiteral("Kampfliste drucken - U15 -40 kg");
    druck.MaxSeite = druck.BisSeite = 4;
    tImDialog<QPrintDialog> drucken("QPrintDialog", [](QPrintDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kampfliste drucken - U15 -40 kg"));
        EXPECT_EQ(d.minPage(), 1);
        EXPECT_EQ(d.maxPage(), 4);
        EXPECT_EQ(d.fromPage(), 1);
        EXPECT_EQ(d.toPage(), 4);
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintPageRange));
        d.accept();
    });
    EXPECT_TRUE(ui.DruckDialog(druck, &drucker).Bestaetigt);
    tImDialog<QPrintDialog> abbrechen("QPrintDialog", [](QPrintDialog& d) { d.reject(); });
    EXPECT_FALSE(ui.DruckDialog(druck, &drucker).Bestaetigt);

    // Started with the second filter: it is chosen in the dialog and its number comes back.
    QTemporaryDir ordner;
    tSpeichernAnfrage speichern;
    speichern.Titel = QStringLiteral("Kampfliste exportieren - U15 -40 kg");
    speichern.Ordner = ordner.path();
    speichern.Dateiname = QStringLiteral("Stadtturnier 2024_U15 -40 kg.pdf");
    speichern.Filter =
        QStringList{QStringLiteral("JPG-Dateien  (*.jpg)"), QStringLiteral("PDF-Dateien (*.pdf)")};
    speichern.FilterIndex = 2;
    speichern.StandardEndung = QStringLiteral("jpg");
    const QString ziel = QDir(ordner.path()).filePath(speichern.Dateiname);
    tImDialog<QFileDialog> datei("QFileDialog", [&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), speichern.Titel);
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.nameFilters().size(), 2);
        EXPECT_EQ(d.selectedNameFilter(), d.nameFilters().value(1));
        EXPECT_EQ(d.selectedFiles().value(0), ziel);
        static_cast<QDialog&>(d).accept(); // the dialog's own accept, as its save button does
    });
    const tSpeichernAntwort gespeichert = ui.SpeichernDialog(speichern);
    EXPECT_EQ(gespeichert.Datei, ziel);
    EXPECT_EQ(gespeichert.FilterIndex, 2);

    tGewichtsklassenAnfrage wahl;
    wahl.Eintraege = {{QStringLiteral("-40 kg U15"), 1, 1, false},
                      {QStringLiteral("-44 kg U15"), 1, 2, true},
                      {QStringLiteral("-48 kg U15"), 1, 3, false}};
    tImDialog<TGewichtsklassewaehlenDialog> klassen(
        "TGewichtsklassewaehlenDialog", [](TGewichtsklassewaehlenDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Gewichtsklassen wählen"));
            d.btnInclude->click(); // the first available, selected on show
            d.btnDrucken->click();
        });
    EXPECT_EQ(ui.GewichtsklassenWaehlen(wahl), (QVector<int>{0, 1}));
    tImDialog<TGewichtsklassewaehlenDialog> schliessen(
        "TGewichtsklassewaehlenDialog", [](TGewichtsklassewaehlenDialog& d) { d.btnClose->click(); });
    EXPECT_TRUE(ui.GewichtsklassenWaehlen(wahl).isEmpty());
}

} // namespace

TEST(FensterUi, LotsRequestShowsTheDialogAndHandsBackTheLots) {
    tScriptedUi skript;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{skript, log, uebersetzer};
    tFensterUi ui;
    ui.SetMeldungen(&meldungen);

    tLosAnfrage anfrage;
    anfrage.SpaltenKopf = QStringLiteral("Teilnehmer");
    anfrage.Namen = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    anfrage.Schluessel = {7, 8, 9};
    anfrage.MinLos = 4;
    anfrage.MaxLos = 6;
    anfrage.AbbrechenVerborgen = true;
    tImDialog<TLosenForm> dialog4("TLosenForm", [](TLosenForm* d) {
        EXPECT_FALSE(d->btnAbbrechen->isVisible());
        EXPECT_EQ(d->stgLose->item(1, 0)->text(), QStringLiteral("B"));
        d->AutomatischLosenOhneGUI();
        d->btnOK->click();
    });
    tLosAntwort antwort = ui.Losen(anfrage);
    ASSERT_EQ(antwort.Art, tLosAntwort::Gegeben);
    std::sort(antwort.Lose.begin(), antwort.Lose.end());
    EXPECT_EQ(antwort.Lose, (QVector<int>{4, 5, 6}));

    tImDialog<TLosenForm> dialog5("TLosenForm", [](TLosenForm* d) { d->reject(); });
    EXPECT_EQ(ui.Losen(anfrage).Art, tLosAntwort::Abgebrochen);

    tGleichstandAnfrage frage;
    frage.Text = QStringLiteral("Gleichstand");
    frage.VonHandText = QStringLiteral("Von Hand");
    frage.PerLosText = QStringLiteral("Auslosen");
    frage.AbbrechenText = QStringLiteral("Abbrechen");
    for (const auto& [knopf, ausweg] : {std::pair{"btnPerLos", tGleichstandAusweg::PerLos},
                                        {"btnVonHand", tGleichstandAusweg::VonHand},
                                        {"btnAbbrechen", tGleichstandAusweg::Abbrechen}}) {
        const QString name = QString::fromLatin1(knopf);
        tImDialog<QMessageBox> dialog6("QMessageBox",
                                       [name](QMessageBox* m) { m->findChild<QPushButton*>(name)->click(); });
        EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), ausweg) << knopf;
    }
}
