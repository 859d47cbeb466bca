// Every caption of every window, in German and in English, fits its control: no label, button,
// check box, group title or list header is cut.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "app/AboutForm.h"
#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/MessageDialogForm.h"
#include "app/OnlineUpdate.h"
#include "app/OnlineUpdateForm.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "progress/ErgebnisErfassenForm.h"
#include "progress/VorgepooltFinalrundeLosenForm.h"
#include "support/Bildschirmfoto.h"
#include "support/ModalerDialog.h"
#include "support/Szenario.h"
#include "support/TestDatenbank.h"
#include "support/TestHilfen.h"
#include "systems/Codes.h"
#include "systems/LosBearbeitenForm.h"
#include "systems/LosenForm.h"
#include "ui/FensterKlient.h"
#include "ui/FensterUi.h"
#include "ui/GewichtsklassewaehlenDialog.h"
#include "ui/HilfeForm.h"
#include "ui/IntroForm.h"
#include "ui/KampftafelForm.h"
#include "ui/SettingsForm.h"
#include "ui/WaitForm.h"
#include "ui/ZeitForm.h"

namespace {

// The same translation folder as the program, built from TURNOVA_SOURCE_DIR at compile time.
const QString kSprachen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

// The caption as drawn: a single "&" marks the mnemonic and takes no room.
QString OhneKuerzel(QString text) {
    // A doubled "&&" is parked as \x01 so that removing single "&" leaves it alone, then it is
    // restored as one "&": "&Print" becomes "Print", and "Druck &&Sicht" becomes "Druck &Sicht".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Width of the widest line after the mnemonics are stripped; a caption with several lines needs
// only its longest line to fit.
int TextBreite(const QFontMetrics& fm, const QString& text) {
    int breite = 0;
    for (const QString& zeile : OhneKuerzel(text).split(QLatin1Char('\n')))
        breite = qMax(breite, fm.horizontalAdvance(zeile));
    return breite;
}

// Class name plus object name, with "(no name)" as a placeholder, so that every finding points to
// one widget.
QString Name(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()),
                                       w->objectName().isEmpty() ? QStringLiteral("(no name)")
                                                                 : w->objectName());
}

// Reads like: QLabel lblX "Text": needs 130 px, has 120.
QString Befund(const QWidget* w, const QString& text, int braucht, int hat) {
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(Name(w), text).arg(braucht).arg(hat);
}

// The captions of one state of a window that do not fit, as findings.
void Pruefen(QWidget* fenster, QStringList& befunde) {
    // findChildren walks every descendant, so nested pages are covered too. Widgets hidden
    // relative to the window, or with no width, are skipped.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->width() <= 0)
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Labels without text, or showing a pixmap, carry no caption to measure.
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            // Rich text is measured as its plain text. Only a plain label that has a buddy has its
            // "&" stripped as a mnemonic; any other plain label is measured as written.
            const QString text = l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())
                                     ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                                     : (l->buddy() ? OhneKuerzel(l->text()) : l->text());
            // Room for text: the contents rectangle, less the margin on both sides and any
            // positive indent.
            const int hat = l->contentsRect().width() - 2 * l->margin() - qMax(l->indent(), 0);
            if (l->wordWrap()) {
                // Wrapped text must fit in height; a single word wider than the label is cut.
                int langesWort = 0;
                // The longest single word is the least width a wrapped label can reach.
                for (const QString& wort : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                    langesWort = qMax(langesWort, l->fontMetrics().horizontalAdvance(wort));
                if (langesWort > hat)
                    befunde << Befund(l, text, langesWort, hat);
                // heightForWidth at the current width gives the height the wrapped text needs; if
                // that exceeds the label's height, lines are cut off at the bottom.
                const int hoehe = l->heightForWidth(l->width());
                if (hoehe > l->height())
                    befunde << QStringLiteral("%1 \"%2\": needs %3 px high, has %4")
                                   .arg(Name(l), text)
                                   .arg(hoehe)
                                   .arg(l->height());
                continue;
            }
            // An unwrapped label needs its widest line to fit.
            int braucht = 0;
            for (const QString& zeile : text.split(QLatin1Char('\n')))
                braucht = qMax(braucht, l->fontMetrics().horizontalAdvance(zeile));
            if (braucht > hat)
                befunde << Befund(l, text, braucht, hat);
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            // Icon-only tool buttons show no caption and are skipped.
            if (t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            // The tool button's own wish holds the caption, the picture and the frame.
            if (t->sizeHint().width() > t->width())
                befunde << Befund(t, t->text(), t->sizeHint().width(), t->width());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            // The style option is filled from the button's own text, icon and icon size, so
            // subElementRect returns the area this style leaves for the contents.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            // Check boxes and radio buttons have their own contents area beside the indicator; any
            // other button uses the push button contents.
            QStyle::SubElement inhalt = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b))
                inhalt = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(b))
                inhalt = QStyle::SE_RadioButtonContents;
            int hat = b->style()->subElementRect(inhalt, &opt, b).width();
            int braucht = TextBreite(b->fontMetrics(), b->text());
            // An icon adds its width plus 4 px; a 16 px icon next to 80 px of text needs 100 px.
            if (!b->icon().isNull())
                braucht += b->iconSize().width() + 4;
            if (inhalt != QStyle::SE_PushButtonContents)
                braucht += 2; // the focus frame around the caption
            if (braucht > hat)
                befunde << Befund(b, b->text(), braucht, hat);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            // Group box titles are measured with mnemonics stripped; a 200 px box allows a title
            // of at most 192 px.
            if (g->title().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const int braucht = TextBreite(g->fontMetrics(), g->title());
            const int hat = g->width() - 8;
            if (braucht > hat)
                befunde << Befund(g, g->title(), braucht, hat);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Only horizontal headers whose parent is a QTableWidget are checked, since the
            // captions come from the table's header items.
            auto* tabelle = qobject_cast<QTableWidget*>(h->parentWidget());
            if (!tabelle || h->orientation() != Qt::Horizontal)
                continue;
            // The header margin counts on both sides of each caption.
            const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < tabelle->columnCount(); ++i) {
                const QTableWidgetItem* kopf = tabelle->horizontalHeaderItem(i);
                // Columns without a header item, and hidden sections, have nothing drawn to
                // measure.
                if (!kopf || h->isSectionHidden(i))
                    continue;
                // The item's font is resolved against the header's font, so an item font that only
                // sets bold still takes the header's family and size.
                const QFontMetrics fm(kopf->font().resolve(h->font()));
                const int braucht = fm.horizontalAdvance(kopf->text()) + rand;
                if (braucht > h->sectionSize(i))
                    befunde << Befund(h, kopf->text(), braucht, h->sectionSize(i));
            }
        }
    }
}

// Shows the window, checks it with each page of its stacks and tab widgets in front.
QStringList AbgeschnitteneTexte(QWidget* fenster) {
    // The window is shown and events are processed so that the layouts have given every widget its
    // real size before any measuring.
    fenster->show();
    QCoreApplication::processEvents();
    QStringList befunde;
    Pruefen(fenster, befunde);
    // Each page of a plain stack is brought to the front and checked, then the previous page is
    // restored.
    for (QStackedWidget* stapel : fenster->findChildren<QStackedWidget*>()) {
        if (qobject_cast<QTabWidget*>(stapel->parentWidget()))
            continue; // the tab widget below switches it
        const int vorher = stapel->currentIndex();
        for (int i = 0; i < stapel->count(); ++i) {
            stapel->setCurrentIndex(i);
            QCoreApplication::processEvents();
            Pruefen(fenster, befunde);
        }
        stapel->setCurrentIndex(vorher);
    }
    // Each tab is shown in turn; the tab widget's own stack was skipped above, so this loop covers
    // those pages.
    for (QTabWidget* tabs : fenster->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            Pruefen(fenster, befunde);
        }
    }
    // A caption that is cut on every page is found in each pass, so duplicates are removed to
    // report it once.
    befunde.removeDuplicates();
    fenster->hide();
    return befunde;
}

// One finding per line, for the gtest failure message.
std::string Liste(const QStringList& befunde) {
    return befunde.join(QLatin1Char('\n')).toStdString();
}

// Parameterised by language code. The members are built in declaration order, so uebersetzer uses
// Code() and meldungen then uses the message UI, the log and the translator already built.
struct TextBreiteTest : ::testing::TestWithParam<const char*> {
    QString Code() const { return QString::fromLatin1(GetParam()); }
    tScriptedUi meldungsUi;
    tLog log;
    tUebersetzer uebersetzer{kSprachen, Code()};
    tMeldungen meldungen{meldungsUi, log, uebersetzer};

    // Every state of the window must be free of findings. The window is then shown once more for a
    // screenshot named after bildName and the language, for example result-DE.png.
    void Fenster(QWidget& fenster, const QString& bildName) {
        SCOPED_TRACE(Name(&fenster).toStdString());
        const QStringList befunde = AbgeschnitteneTexte(&fenster);
        EXPECT_TRUE(befunde.isEmpty()) << Liste(befunde);
        fenster.show();
        QCoreApplication::processEvents();
        BildschirmfotoSpeichern(fenster.grab().toImage(), QStringLiteral("%1-%2.png").arg(bildName, Code()));
        fenster.hide();
    }
};

} // namespace

TEST_P(TextBreiteTest, Dialogs) {
    tErgebnisAnfrage ergebnis;
    ergebnis.KampfNr = 12;
    ergebnis.RotName = QStringLiteral("Anna Roth");
    ergebnis.RotVerein = QStringLiteral("JC Nord");
    ergebnis.WeissName = QStringLiteral("Berta Weiß");
    ergebnis.WeissVerein = QStringLiteral("TSV Süd");
    {
        TErgebnisErfassenForm f(ergebnis, meldungen);
        Fenster(f, QStringLiteral("result"));
    }
    {
        // The same fight as an assignment, with winner target 17 and loser target 18, measures the
        // form in its assignment state.
        tErgebnisAnfrage zuordnung = ergebnis;
        zuordnung.Zuordnung = true;
        zuordnung.ZielSieger = 17;
        zuordnung.ZielVerlierer = 18;
        TErgebnisErfassenForm f(zuordnung, meldungen);
        Fenster(f, QStringLiteral("assignment"));
    }
    {
        TfrmVorgepooltFinalrundeLosen f(meldungen);
        Fenster(f, QStringLiteral("final-round-draw"));
    }
    {
        TLosenForm f(meldungen);
        // Three rows under one column header, with each row's second value running 1 to 3.
        f.Einrichten(3);
        f.SetSpaltenKopf(QStringLiteral("Name"));
        for (int i = 0; i < 3; ++i)
            f.SetZeile(i, QStringLiteral("Teilnehmerin %1").arg(i + 1), i + 1, 0);
        Fenster(f, QStringLiteral("lots"));
    }
    {
        TLosBearbeitenForm f(uebersetzer);
        Fenster(f, QStringLiteral("lot-edit"));
    }
    {
        TZeitForm f(QStringLiteral("4:00"), meldungen);
        Fenster(f, QStringLiteral("time"));
    }
    {
        tSettingsAnfrage anfrage;
        // All use flags are set.
        anfrage.LogoVerwendung = QVector<bool>(TSettingsForm::kLogoVerwendungen, true);
        TSettingsForm f(anfrage, uebersetzer);
        Fenster(f, QStringLiteral("settings"));
    }
    {
        // The module name comes from the translator with section Standard and key LM, as it does
        // in the program.
        TAboutForm f({QStringLiteral("Turnova 6"),
                      uebersetzer.Uebersetzen(QStringLiteral("Standard"), QStringLiteral("LM"),
                                              QStringLiteral("Listenführungsmodul")),
                      QStringLiteral("6.0.25.0")},
                     uebersetzer);
        Fenster(f, QStringLiteral("about"));
    }
    {
        tGewichtsklassenAnfrage anfrage;
        for (const char* klasse : {"U15 -40 kg", "U18 -76 kg", "Frauen -63 kg"})
            anfrage.Eintraege.push_back({QString::fromUtf8(klasse), 1, 1, false});
        TGewichtsklassewaehlenDialog f(anfrage, uebersetzer);
        Fenster(f, QStringLiteral("class-selection"));
    }
    {
        THilfeForm f(uebersetzer);
        // The help window is measured at a fixed 800 x 600.
        f.resize(800, 600);
        Fenster(f, QStringLiteral("help"));
    }
    // The update window and its settings, on an installation without a service address (the
    // check fails at once and shows its longest texts).
    {
        QTemporaryDir ordner;
        const QString registry = ordner.filePath(QStringLiteral("registry.ini"));
        const QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
        DateiAnlegen(registry,
                     "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nINSTALL-PATH=.\nPRODUKTCODE=84-TEST-0001\n");
        tInstallation inst(meldungen, registry, cfg);
        // The installation must read the registry file before the update service and the forms are
        // built from it.
        ASSERT_TRUE(inst.Read());
        tOnlineUpdate dienst(inst, uebersetzer);
        TOnlineUpdateForm f(tOnlineUpdateKontext{dienst, inst, meldungen}, QStringLiteral("6.0.17.0"));
        f.Pruefen();
        Fenster(f, QStringLiteral("online-update"));
        // The update settings form shares the same installation.
        TGEOnlineUpdateForm e(inst, meldungen);
        Fenster(e, QStringLiteral("online-update-settings"));
    }
    // The question of a tie no play-off settles, as the seam builds it.
    {
        // The title, the text with %s replaced by two names, and the three button texts are looked
        // up with the language's keys, the way the seam builds the question.
        const QString pool = QStringLiteral("PoolPlatzierung");
        tGleichstandAnfrage frage;
        frage.Titel =
            uebersetzer.Uebersetzen(pool, QStringLiteral("AuswegTitel"), QStringLiteral("Gleichstand"));
        frage.Text = uebersetzer.Uebersetzen(pool, QStringLiteral("AuswegText"), QString())
                         .replace(QStringLiteral("%s"), QStringLiteral("Anna Roth, Berta Weiß"));
        frage.VonHandText = uebersetzer.Uebersetzen(pool, QStringLiteral("VonHand"), QString());
        frage.PerLosText = uebersetzer.Uebersetzen(pool, QStringLiteral("PerLos"), QString());
        frage.AbbrechenText =
            uebersetzer.Uebersetzen(QStringLiteral("Standard"), QStringLiteral("mbCancel"), QString());
        tFensterUi ui;
        ui.SetMeldungen(&meldungen);
        QStringList befunde;
        // The message box exists only while GleichstandAuswegWaehlen runs, so it is measured and
        // photographed inside the lambda; reject makes the choice Abbrechen.
        tImDialog<QMessageBox> dialog("GleichstandAusweg", [&](QMessageBox& m) {
            Pruefen(&m, befunde);
            BildschirmfotoSpeichern(m.grab().toImage(), QStringLiteral("tie-%1.png").arg(Code()));
            m.reject();
        });
        EXPECT_EQ(ui.GleichstandAuswegWaehlen(frage), tGleichstandAusweg::Abbrechen);
        EXPECT_TRUE(befunde.isEmpty()) << Liste(befunde);
    }
    // The message dialog with the widest row of buttons of the program and a long text.
    for (const tMsgDlgButtons buttons :
         {tMsgDlgButtons(mbYes | mbNo | mbCancel | mbHelp), tMsgDlgButtons(mbAbort | mbRetry | mbIgnore),
          tMsgDlgButtons(mbOK)}) {
        tMeldungsAnfrage anfrage;
        anfrage.Typ = mtConfirmation;
        anfrage.Buttons = buttons;
        anfrage.Titel = QStringLiteral("Turnova 6");
        anfrage.Text =
            uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("20034"),
                                    QStringLiteral("Wollen Sie wirklich den laufenden Kampf unterbrechen?"));
        // The button captions are translated and kept in the order the buttons appear.
        for (const tMsgDlgBtn b : ButtonsInReihenfolge(buttons))
            anfrage.ButtonTexte << ButtonBeschriftung(b, uebersetzer);
        TMessageDialogForm f(anfrage);
        // The file name holds the flag combination as a number, one image per button set and
        // language.
        Fenster(f, QStringLiteral("message-%1").arg(buttons));
    }
}

TEST_P(TextBreiteTest, SmallWindowsAndTheScoreboard) {
    {
        // A long version text and a long action text are set before measuring.
        TIntroForm f;
        f.lblVersion->setText(QStringLiteral("Version: 6.0.25.0"));
        f.SetAktion(QStringLiteral("Verbindung zur Datenbank..."));
        Fenster(f, QStringLiteral("intro"));
    }
    {
        TWaitForm f;
        f.ZeigeMitTitel(QStringLiteral("Bitte warten..."));
        Fenster(f, QStringLiteral("wait"));
    }
    {
        TKampftafelForm f;
        // The scoreboard is measured at 1280 x 1024.
        f.resize(1280, 1024);
        Fenster(f, QStringLiteral("scoreboard"));
    }
}

// The main window with a class in both views, its control panel, and the scoreboard active.
TEST_P(TextBreiteTest, MainWindow) {
    tTestDatenbank db(tDbArt::SQLite);
    ASSERT_TRUE(db.Bereit());
    // A round-robin class with 4 participants gives both views something to show.
    KlasseMitTeilnehmern(db.Klient()->dm, stJederGegenJeden, 4, 1);
    // The client runs in the test's language, so the main window's captions come from that table.
    tFensterKlient f(db, QStringLiteral("84-A"), nullptr, Code());
    f.w->Anzeigen();
    // Every tool button shows its picture and explains itself with a hint of its own.
    for (QToolButton* b : f.w->tbSpeedbar->findChildren<QToolButton*>()) {
        // Children named with "qt_" are Qt's own internal buttons and are skipped.
        if (b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        EXPECT_NE(b->toolTip(), b->text()) << b->objectName().toStdString();
    }
    // Both views are measured; each call leaves the window hidden.
    for (const bool kampfsystem : {true, false}) {
        SCOPED_TRACE(kampfsystem ? "sheet view" : "list view");
        f.w->AnsichtSetzen(kampfsystem);
        const QStringList befunde = AbgeschnitteneTexte(f.w.get());
        EXPECT_TRUE(befunde.isEmpty()) << Liste(befunde);
    }
    // AbgeschnitteneTexte hides the window when it is done, so the window is shown again before
    // the check box is clicked.
    f.w->show();
    f.w->chbKampftafelaktiv->click();
    ASSERT_TRUE(f.w->KampftafelAktiv());
    const QStringList befunde = AbgeschnitteneTexte(f.w.get());
    EXPECT_TRUE(befunde.isEmpty()) << Liste(befunde);
    f.w->show();
    QCoreApplication::processEvents();
    BildschirmfotoSpeichern(f.w->grab().toImage(), QStringLiteral("main-window-%1.png").arg(Code()));
    // A second click turns the scoreboard off again.
    f.w->chbKampftafelaktiv->click();
    EXPECT_TRUE(f.ui().Unerwartet().isEmpty()) << Liste(f.ui().Unerwartet());
}

// The parameter itself, DE or EN, becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Languages, TextBreiteTest, ::testing::Values("DE", "EN"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
