#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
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
#include "ui/FensterUi.h"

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

TEST_F(FensterUiTest, DrawDialogAnswersThePattern) {
    ui.SetMeldungen(&meldungen);
    tImDialog<TfrmVorgepooltFinalrundeLosen> dialog3("TfrmVorgepooltFinalrundeLosen",
                                                     [](TfrmVorgepooltFinalrundeLosen& f) {
                                                         f.rblos1->setChecked(true);
                                                         f.btnOk->click();
                                                     });
    EXPECT_EQ(ui.FinalrundeLosenDialog(), flLos1);
}

} // namespace
