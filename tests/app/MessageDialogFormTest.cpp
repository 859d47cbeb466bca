#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/MessageDialogForm.h"
#include "support/Bildschirmfoto.h"
#include "support/ModalerDialog.h"

namespace {

struct MessageDialogFormTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance())); }

    static tMeldungsAnfrage Anfrage(int typ, tMsgDlgButtons buttons, QStringList captions = {}) {
        tMeldungsAnfrage a;
        a.Text = QStringLiteral("Soll die Liste wirklich gelöscht werden?");
        a.Typ = typ;
        a.Buttons = buttons;
        a.Titel = QStringLiteral("Bestätigen");
        a.HelpContext = 42;
        a.ButtonTexte = std::move(captions);
        return a;
    }

    // Runs the dialog modally and acts on it once the loop is running.
    static int Ausfuehren(TMessageDialogForm& dlg, std::function<void()> aktion) {
        tImDialog<TMessageDialogForm> dialog("TMessageDialogForm", [&](TMessageDialogForm&) { aktion(); });
        dlg.exec();
        return dlg.Ergebnis();
    }

    // Window frames (not known before the window is shown) shift a centre by a few pixels.
    static ::testing::AssertionResult UngefaehrGleich(QPoint ist, QPoint soll) {
        if (qAbs(ist.x() - soll.x()) <= 4 && qAbs(ist.y() - soll.y()) <= 4)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << ist.x() << "," << ist.y() << ") vs (" << soll.x() << "," << soll.y() << ")";
    }

    static void Escape(QWidget& dlg) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the focused button so that the key has to travel up to the dialog.
        QCoreApplication::sendEvent(dlg.focusWidget() ? dlg.focusWidget() : &dlg, &druck);
    }
};

} // namespace

TEST_F(MessageDialogFormTest, ButtonsSitRightAlignedAndWidenTheWindowFromTheFourth) {
    const struct {
        tMsgDlgButtons buttons;
        QStringList captions;
        int breite;
    } faelle[] = {
        {mbOK, {QStringLiteral("OK")}, 474},
        {mbYes | mbNo, {QStringLiteral("Ja"), QStringLiteral("Nein")}, 474},
        {mbYes | mbNo | mbCancel,
         {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")},
         474},
        {mbYes | mbNo | mbCancel | mbHelp,
         {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe")},
         602},
        {mbYes | mbYesToAll | mbNo | mbNoToAll | mbCancel,
         {QStringLiteral("Ja"), QStringLiteral("Ja für Alle"), QStringLiteral("Nein"),
          QStringLiteral("Nein für Alle"), QStringLiteral("Abbrechen")},
         730},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.captions.join(QLatin1Char('/')).toStdString());
        TMessageDialogForm dlg(Anfrage(mtConfirmation, f.buttons, f.captions));
        EXPECT_EQ(dlg.size(), QSize(f.breite, 125));
        EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize()) << "must not be resizable";

        const int n = int(dlg.Buttons().size());
        ASSERT_EQ(n, f.captions.size());
        for (int i = 0; i < n; ++i) {
            const QPushButton* b = dlg.Buttons().at(i);
            EXPECT_EQ(b->geometry(), QRect(f.breite - (n - i) * 128 - 8, 87, 120, 24)) << i;
            EXPECT_EQ(b->text(), f.captions.at(i));
            EXPECT_FALSE(b->isDefault());
            EXPECT_FALSE(b->autoDefault());
        }
        EXPECT_EQ(dlg.Buttons().last()->geometry().left(), f.breite - 136);

        // The white panel runs across the whole window, however wide.
        const auto* panel = dlg.findChild<QWidget*>(QStringLiteral("pnlWeiss"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->geometry(), QRect(0, 0, f.breite, 75));
    }
}

TEST_F(MessageDialogFormTest, PanelHoldsIconAndPlainText) {
    tMeldungsAnfrage a = Anfrage(mtWarning, mbOK, {QStringLiteral("OK")});
    a.Text = QStringLiteral("<b>Nicht fett</b> bleibt so");
    TMessageDialogForm dlg(a);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Bestätigen"));
    EXPECT_EQ(dlg.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(dlg.font().pointSize(), 8);
    EXPECT_EQ(dlg.IconLabel()->geometry(), QRect(16, 24, 33, 33));
    EXPECT_EQ(dlg.TextLabel()->geometry(), QRect(64, 16, 393, 59));
    EXPECT_TRUE(dlg.TextLabel()->wordWrap());
    EXPECT_EQ(dlg.TextLabel()->text(), a.Text);
    EXPECT_EQ(dlg.TextLabel()->textFormat(), Qt::PlainText);

    const struct {
        int typ;
        bool icon;
    } arten[] = {
        {mtWarning, true}, {mtError, true}, {mtInformation, true}, {mtConfirmation, true}, {mtCustom, false}};
    for (const auto& art : arten) {
        TMessageDialogForm d(Anfrage(art.typ, mbOK));
        EXPECT_EQ(!d.IconLabel()->pixmap().isNull(), art.icon) << art.typ;
        EXPECT_EQ(d.IconLabel()->isHidden(), !art.icon) << art.typ;
    }
}

// A long database error: every line is there to read (the window grows, then scrolls), and the
// text can be selected and copied.
TEST_F(MessageDialogFormTest, LongTextsWrapScrollAndCanBeCopied) {
    tMeldungsAnfrage a = Anfrage(mtError, mbOK, {QStringLiteral("OK")});
    QStringList zeilen;
    for (int i = 1; i <= 40; ++i)
        zeilen << QStringLiteral(
                      "ERROR:  relation \"fortfuehrung\" does not exist at character %1, line %2 of "
                      "the statement sent by the mat")
                      .arg(i * 7)
                      .arg(i);
    a.Text = QStringLiteral("Fehler 9997: ") + zeilen.join(u'\n');
    TMessageDialogForm dlg(a);
    dlg.show();
    QLabel* text = dlg.TextLabel();
    EXPECT_EQ(text->text(), a.Text);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // The whole text has room in the label; what the window cannot show scrolls.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    auto* bereich = dlg.findChild<QScrollArea*>(QStringLiteral("sbText"));
    ASSERT_NE(bereich, nullptr);
    EXPECT_GT(bereich->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(dlg.height(), 125);
    // The buttons stay below the text, inside the window.
    for (QPushButton* b : dlg.Buttons())
        EXPECT_GE(b->geometry().top(), bereich->geometry().bottom());
    EXPECT_LE(dlg.Buttons().first()->geometry().bottom(), dlg.height());

    BildschirmfotoSpeichern(dlg.grab().toImage(), QStringLiteral("message-dialog-long.png"));
    text->setSelection(0, 11);
    EXPECT_EQ(text->selectedText(), QStringLiteral("Fehler 9997"));

    // A short text keeps the window as it was.
    TMessageDialogForm kurz(Anfrage(mtError, mbOK, {QStringLiteral("OK")}));
    EXPECT_EQ(kurz.height(), 125);
    EXPECT_EQ(kurz.findChild<QScrollArea*>(), nullptr);
}

TEST_F(MessageDialogFormTest, EachButtonAnswersItsResult) {
    const struct {
        tMsgDlgButtons buttons;
        int index;
        int ergebnis;
    } faelle[] = {
        {mbOK, 0, mrOk},
        {mbYes | mbNo | mbCancel, 0, mrYes},
        {mbYes | mbNo | mbCancel, 1, mrNo},
        {mbYes | mbNo | mbCancel, 2, mrCancel},
        {mbAbort | mbRetry | mbIgnore, 1, mrRetry},
        {mbYesToAll | mbNoToAll | mbAll, 2, mrAll},
        {mbOK | mbClose, 1, mrCancel},
    };
    for (const auto& f : faelle) {
        TMessageDialogForm dlg(Anfrage(mtConfirmation, f.buttons));
        EXPECT_EQ(dlg.Ergebnis(), mrNone);
        const int ergebnis = Ausfuehren(dlg, [&] { dlg.Buttons().at(f.index)->click(); });
        EXPECT_EQ(ergebnis, f.ergebnis) << f.buttons << "/" << f.index;
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(MessageDialogFormTest, HelpCallsTheHandlerAndStaysOpen) {
    TMessageDialogForm dlg(Anfrage(mtConfirmation, mbOK | mbHelp));
    QVector<int> kontexte;
    bool nachHilfeOffen = false;
    dlg.SetHilfeHandler([&](int kontext) { kontexte << kontext; });
    const int ergebnis = Ausfuehren(dlg, [&] {
        dlg.Buttons().at(1)->click();
        nachHilfeOffen = dlg.isVisible();
        dlg.Buttons().at(0)->click();
    });
    EXPECT_TRUE(nachHilfeOffen);
    EXPECT_EQ(kontexte, QVector<int>{42});
    EXPECT_EQ(ergebnis, mrOk);

    // Without a handler the help button is harmless.
    TMessageDialogForm ohne(Anfrage(mtConfirmation, mbOK | mbHelp));
    EXPECT_EQ(Ausfuehren(ohne,
                         [&] {
                             ohne.Buttons().at(1)->click();
                             ohne.Buttons().at(0)->click();
                         }),
              mrOk);
}

TEST_F(MessageDialogFormTest, EscapeCancelsOnlyWhenThereIsACancelButton) {
    TMessageDialogForm mitCancel(Anfrage(mtConfirmation, mbOK | mbCancel));
    EXPECT_EQ(Ausfuehren(mitCancel, [&] { Escape(mitCancel); }), mrCancel);

    const struct {
        tMsgDlgButtons buttons;
        int index; // the button that ends the dialog afterwards
        int ergebnis;
    } ohneCancel[] = {{mbOK, 0, mrOk}, {mbYes | mbNo, 0, mrYes}, {mbAbort | mbRetry | mbIgnore, 2, mrIgnore}};
    for (const auto& f : ohneCancel) {
        TMessageDialogForm dlg(Anfrage(mtConfirmation, f.buttons));
        bool nachEscapeOffen = false;
        const int ergebnis = Ausfuehren(dlg, [&] {
            Escape(dlg);
            QCoreApplication::processEvents();
            nachEscapeOffen = dlg.isVisible();
            dlg.Buttons().at(f.index)->click();
        });
        EXPECT_TRUE(nachEscapeOffen) << f.buttons;
        EXPECT_EQ(ergebnis, f.ergebnis) << f.buttons;
    }
}

TEST_F(MessageDialogFormTest, CloseBoxAnswersCancel) {
    for (tMsgDlgButtons buttons :
         {tMsgDlgButtons(mbYes | mbNo), tMsgDlgButtons(mbOK), tMsgDlgButtons(mbOK | mbCancel)}) {
        TMessageDialogForm dlg(Anfrage(mtConfirmation, buttons));
        EXPECT_EQ(Ausfuehren(dlg, [&] { dlg.close(); }), mrCancel) << buttons;
    }
}

TEST_F(MessageDialogFormTest, MissingCaptionsFallBackToTheStandardOnes) {
    TMessageDialogForm dlg(Anfrage(mtConfirmation, mbYes | mbNo, {QStringLiteral("Oui")}));
    ASSERT_EQ(dlg.Buttons().size(), 2);
    EXPECT_EQ(dlg.Buttons().at(0)->text(), QStringLiteral("Oui"));
    EXPECT_EQ(dlg.Buttons().at(1)->text(), QStringLiteral("Nein"));
}

TEST_F(MessageDialogFormTest, Screenshot) {
    TMessageDialogForm dlg(
        Anfrage(mtConfirmation, mbYes | mbNo | mbCancel,
                {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbrechen")}));
    const QImage bild = dlg.grab().toImage();
    ASSERT_EQ(bild.size(), QSize(474, 125));
    // White above the line of buttons, the window colour around them.
    EXPECT_EQ(bild.pixelColor(300, 5), QColor(Qt::white));
    EXPECT_NE(bild.pixelColor(5, 110), QColor(Qt::white));

    BildschirmfotoSpeichern(bild, QStringLiteral("message-dialog.png"));
}
