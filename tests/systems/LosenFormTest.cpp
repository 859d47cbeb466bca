#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "support/ModalerDialog.h"
#include "systems/LosBearbeitenForm.h"
#include "systems/LosenForm.h"

namespace {

struct tLosenUmfeld {
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    TLosenForm form{meldungen};

    // Three entries with lots 25 to 27.
    explicit tLosenUmfeld(QVector<int> lose = {}) {
        form.Einrichten(3);
        form.SetSpaltenKopf(QStringLiteral("Teilnehmer"));
        const char* namen[] = {"Anna Berg", "Bea Krause", "Clara Wolf"};
        for (int i = 0; i < 3; ++i)
            form.SetZeile(i, QString::fromUtf8(namen[i]), 100 + i, i < lose.size() ? lose[i] : 0);
        form.iMinLos = 25;
        form.iMaxLos = 27;
    }
};

} // namespace

TEST(LosenForm, CheckRefusesMissingAndRepeatedLotsAndSelectsTheRow) {
    tLosenUmfeld u({25, 26, 26});
    EXPECT_EQ(u.form.stgLose->horizontalHeaderItem(1)->text(), QStringLiteral("Losnummer"));
    EXPECT_TRUE(u.form.stgLose->isColumnHidden(2));
    u.ui.Antworten(mrOk);
    EXPECT_FALSE(u.form.LosePruefen());
    ASSERT_EQ(u.ui.Eintraege().size(), 1);
    EXPECT_EQ(u.ui.Eintraege()[0].Nummer, 10051);
    EXPECT_EQ(u.ui.Eintraege()[0].Typ, mtWarning);
    EXPECT_TRUE(
        u.ui.Eintraege()[0].Text.contains(QStringLiteral("Die Losnummer 26 wurde mehrfach vergeben!")));
    EXPECT_EQ(u.form.stgLose->currentRow(), 2);

    // OK stays open while the check fails; a row without lot gives 10050.
    u.form.SetZeile(2, QStringLiteral("Clara Wolf"), 102, 0);
    u.ui.Antworten(mrOk);
    u.form.show();
    u.form.btnOK->click();
    EXPECT_TRUE(u.form.isVisible());
    EXPECT_EQ(u.ui.Nummern().last(), 10050);

    u.form.SetZeile(2, QStringLiteral("Clara Wolf"), 102, 27);
    u.ui.Antworten(mrOk);
    u.form.btnPruefen->click();
    EXPECT_EQ(u.ui.Nummern().last(), 31006);
    u.form.btnOK->click();
    EXPECT_FALSE(u.form.isVisible());
    EXPECT_EQ(u.form.result(), QDialog::Accepted);
    EXPECT_TRUE(u.ui.Unerwartet().isEmpty());
}

TEST(LosenForm, AllLotsAreDrawnAfterTheQuestionAndReadOnlyOkChecksNothing) {
    tLosenUmfeld u({27, 0, 0});
    u.ui.Antworten(mrCancel);
    u.form.btnAlleLosen->click();
    EXPECT_EQ(u.ui.Nummern(), QVector<int>{20022});
    EXPECT_EQ(u.form.Lose(), (QVector<int>{27, 0, 0}));
    u.ui.Antworten(mrOk);
    u.form.btnAlleLosen->click();
    QVector<int> lose = u.form.Lose();
    std::sort(lose.begin(), lose.end());
    EXPECT_EQ(lose, (QVector<int>{25, 26, 27}));

    tLosenUmfeld nurLesen({25, 25, 0});
    nurLesen.form.bReadonly = true;
    nurLesen.form.show();
    nurLesen.form.btnOK->click();
    EXPECT_EQ(nurLesen.form.result(), QDialog::Accepted);
    EXPECT_TRUE(nurLesen.ui.Eintraege().isEmpty());
}

TEST(LosenForm, EditingTakesTheSpinValueOnOkAndKeepsTheLotOnCancel) {
    tLosenUmfeld u({26, 0, 0});
    // Cancel keeps the lot; on a row without lot it stays empty.
    for (int zeile : {0, 1}) {
        tImDialog<TLosBearbeitenForm> dialog1("TLosBearbeitenForm", [](TLosBearbeitenForm* d) {
            EXPECT_EQ(d->lblVerband->text(), QStringLiteral("Teilnehmer:"));
            d->reject();
        });
        u.form.Bearbeiten(zeile);
    }
    EXPECT_EQ(u.form.Lose(), (QVector<int>{26, 0, 0}));

    tImDialog<TLosBearbeitenForm> dialog2("TLosBearbeitenForm", [](TLosBearbeitenForm* d) {
        EXPECT_EQ(d->ediVerband->text(), QStringLiteral("Clara Wolf"));
        EXPECT_EQ(d->spelosnr->minimum(), 25);
        EXPECT_EQ(d->spelosnr->maximum(), 27);
        d->spelosnr->setValue(99); // held to the range
        d->accept();
    });
    u.form.Bearbeiten(2);
    EXPECT_EQ(u.form.Lose(), (QVector<int>{26, 0, 27}));

    // While the tournament is past its draw a double click edits nothing; "Bearbeiten" still does.
    int gefragt = 0;
    u.form.SetDoppelklickErlaubt([&] {
        ++gefragt;
        return false;
    });
    emit u.form.stgLose->cellDoubleClicked(1, 0);
    EXPECT_EQ(gefragt, 1);
    tImDialog<TLosBearbeitenForm> dialog3("TLosBearbeitenForm", [](TLosBearbeitenForm* d) {
        d->spelosnr->setValue(25);
        d->accept();
    });
    u.form.stgLose->selectRow(1);
    u.form.btnBearbeiten->click();
    EXPECT_EQ(u.form.Lose(), (QVector<int>{26, 25, 27}));
}
