#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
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
