#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "app/AboutForm.h"
#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/MessageDialogForm.h"
#include "app/OnlineUpdate.h"
#include "app/OnlineUpdateForm.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "support/Bildschirmfoto.h"
#include "support/ModalerDialog.h"
#include "support/TestHilfen.h"
#include "ui/FensterUi.h"
#include "ui/Hilfe.h"
#include "ui/HilfeForm.h"
#include "ui/SettingsForm.h"

namespace {

const QString kHilfe = QStringLiteral(TURNOVA_SOURCE_DIR "/help");
const QString kSprachen = QStringLiteral(TURNOVA_SOURCE_DIR "/translations");

QStringList Seiten(const QString& sprache) {
    QStringList s =
        QDir(kHilfe + QLatin1Char('/') + sprache).entryList({QStringLiteral("*.html")}, QDir::Files);
    s.sort();
    return s;
}

// The help contexts written as numbers into the program's sources: request fields and window
// properties.
QSet<int> KontexteImProgramm() {
    static const QRegularExpression muster(
        QStringLiteral(R"re((?:HelpContext\s*=\s*|setProperty\(\s*"HelpContext"\s*,\s*)(\d+))re"));
    QSet<int> kontexte;
    QDirIterator it(QStringLiteral(TURNOVA_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = DateiLesen(it.next());
        for (auto m = muster.globalMatch(text); m.hasNext();)
            kontexte.insert(m.next().captured(1).toInt());
    }
    kontexte.remove(0);
    return kontexte;
}

struct HilfeTest : ::testing::Test {
    tUebersetzer uebersetzer{kSprachen, QStringLiteral("DE")};
    tHilfe hilfe{kHilfe, uebersetzer};

    QString Seite() const { return hilfe.Fenster() ? hilfe.Fenster()->AktuelleSeite() : QString(); }
    QString Erwartet(const QString& sprache, const QString& datei) const {
        return QFileInfo(kHilfe + QLatin1Char('/') + sprache + QLatin1Char('/') + datei).absoluteFilePath();
    }
};

} // namespace

// German and English have the same pages, and every link of every page leads to a file that is
// there (and to an anchor that is there).
TEST(HilfePages, BothLanguagesHaveTheSamePagesAndEveryLinkResolves) {
    const QStringList de = Seiten(QStringLiteral("de"));
    EXPECT_GE(de.size(), 10);
    EXPECT_EQ(de, Seiten(QStringLiteral("en")));
    static const QRegularExpression verweis(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    for (const QString& sprache : {QStringLiteral("de"), QStringLiteral("en")}) {
        const QDir ordner(kHilfe + QLatin1Char('/') + sprache);
        for (const QString& seite : Seiten(sprache)) {
            const QString text = DateiLesen(ordner.filePath(seite));
            const std::string wo = (sprache + QLatin1Char('/') + seite).toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << wo;
            for (auto m = verweis.globalMatch(text); m.hasNext();) {
                const QString ziel = m.next().captured(1);
                ASSERT_FALSE(ziel.isEmpty()) << wo;
                EXPECT_FALSE(ziel.contains(QStringLiteral("://"))) << wo << ": " << ziel.toStdString();
                const QString datei = ziel.section(QLatin1Char('#'), 0, 0);
                const QString anker = ziel.section(QLatin1Char('#'), 1);
                const QString pfad = datei.isEmpty() ? ordner.filePath(seite) : ordner.filePath(datei);
                ASSERT_TRUE(QFileInfo(pfad).isFile()) << wo << ": " << ziel.toStdString();
                if (!anker.isEmpty()) {
                    const QString zielText = DateiLesen(pfad);
                    EXPECT_TRUE(zielText.contains(QStringLiteral("name=\"%1\"").arg(anker)) ||
                                zielText.contains(QStringLiteral("id=\"%1\"").arg(anker)))
                        << wo << ": " << ziel.toStdString();
                }
            }
        }
    }
}

// Every help context the program uses has a page of its own in both languages; the table has no
// page that is missing.
TEST_F(HilfeTest, EveryHelpContextOfTheProgramOpensItsOwnPage) {
    const QSet<int> imProgramm = KontexteImProgramm();
    // The scan found the dialogs' contexts at all.
    for (const int k : {1070, 1390, 7240, 7250})
        EXPECT_TRUE(imProgramm.contains(k)) << k;
    QSet<int> alle = imProgramm;
    for (const tHilfeSeite& s : tHilfe::Seiten())
        alle.insert(s.Kontext);
    for (const int k : {7210, 7170})
        EXPECT_TRUE(alle.contains(k)) << k;
    for (const int kontext : alle) {
        EXPECT_NE(tHilfe::SeiteFuerKontext(kontext), tHilfe::Inhalt()) << kontext;
        for (const QString& code : {QStringLiteral("DE"), QStringLiteral("EN")}) {
            uebersetzer.SetSprachCode(code);
            EXPECT_EQ(hilfe.SeitenDatei(kontext),
                      Erwartet(tHilfe::SprachOrdner(code), tHilfe::SeiteFuerKontext(kontext)))
                << kontext << " " << code.toStdString();
        }
    }
    EXPECT_EQ(tHilfe::SeiteFuerKontext(0), tHilfe::Inhalt());
    EXPECT_EQ(tHilfe::SeiteFuerKontext(4711), tHilfe::Inhalt());
}

// The language is that of the program at each call; a page missing in a language comes in
// German; a missing help says where it belongs instead of showing an empty window.
TEST(HilfeLanguage, FollowsTheProgramLanguageAndFallsBackToGerman) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("help/de")));
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("help/en")));
    const QString ordner = tmp.path() + QStringLiteral("/help");
    for (const QString& datei : {QStringLiteral("de/index.html"), QStringLiteral("de/ergebnis.html"),
                                 QStringLiteral("en/index.html")}) {
        DateiAnlegen(ordner + QLatin1Char('/') + datei, "<html><body>" + datei.toUtf8() + "</body></html>");
    }
    tUebersetzer u(kSprachen, QStringLiteral("EN"));
    tHilfe hilfe(ordner, u);
    const auto pfad = [&](const char* datei) {
        return QFileInfo(ordner + QLatin1Char('/') + datei).absoluteFilePath();
    };
    struct tFall {
        const char* code;
        int kontext;
        QString datei;
    };
    for (const tFall& f : {tFall{"EN", 0, pfad("en/index.html")}, tFall{"EN", 1070, pfad("de/ergebnis.html")},
                           tFall{"DE", 0, pfad("de/index.html")}, tFall{"NL", 0, pfad("de/index.html")},
                           tFall{"de", 1070, pfad("de/ergebnis.html")}, tFall{"EN", 1390, QString()}}) {
        u.SetSprachCode(QString::fromLatin1(f.code));
        EXPECT_EQ(hilfe.SeitenDatei(f.kontext), f.datei) << f.code << " " << f.kontext;
    }

    // Not installed: the window names the folder.
    tHilfe ohne(tmp.path() + QStringLiteral("/fehlt"), u);
    ohne.Zeigen(1070);
    ASSERT_NE(ohne.Fenster(), nullptr);
    EXPECT_TRUE(ohne.Fenster()->isVisible());
    EXPECT_TRUE(ohne.Fenster()->AktuelleSeite().isEmpty());
    EXPECT_TRUE(ohne.Fenster()->txtSeite->toPlainText().contains(tmp.path() + QStringLiteral("/fehlt")))
        << ohne.Fenster()->txtSeite->toPlainText().toStdString();
    EXPECT_TRUE(
        ohne.Fenster()->txtSeite->toPlainText().startsWith(QStringLiteral("The help is not installed")));
}

// The window opens at the context's page, leads back to the contents and pages through what was
// read; the captions follow a language change at the next call.
TEST_F(HilfeTest, WindowShowsThePageNavigatesAndFollowsTheLanguage) {
    hilfe.Zeigen(1070);
    THilfeForm* f = hilfe.Fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowModality(), Qt::NonModal);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Hilfe"));
    EXPECT_EQ(Seite(), Erwartet(QStringLiteral("de"), QStringLiteral("ergebnis.html")));
    EXPECT_TRUE(f->txtSeite->toPlainText().contains(QStringLiteral("Ergebnis erfassen")));
    EXPECT_FALSE(f->btnZurueck->isEnabled());

    f->btnInhalt->click();
    EXPECT_EQ(Seite(), Erwartet(QStringLiteral("de"), QStringLiteral("index.html")));
    ASSERT_TRUE(f->btnZurueck->isEnabled());
    f->btnZurueck->click();
    EXPECT_EQ(Seite(), Erwartet(QStringLiteral("de"), QStringLiteral("ergebnis.html")));
    EXPECT_TRUE(f->btnVor->isEnabled());

    uebersetzer.SetSprachCode(QStringLiteral("EN"));
    hilfe.Zeigen(0);
    EXPECT_EQ(hilfe.Fenster(), f); // one window
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(f->btnInhalt->text(), QStringLiteral("&Contents"));
    EXPECT_EQ(Seite(), Erwartet(QStringLiteral("en"), QStringLiteral("index.html")));
    f->btnInhalt->click();
    EXPECT_EQ(Seite(), Erwartet(QStringLiteral("en"), QStringLiteral("index.html")));
    f->close();
}

// The pages take their look from the shared style sheet beside the language folders.
TEST_F(HilfeTest, ScreenshotOfTheResultPage) {
    hilfe.Zeigen(1070);
    THilfeForm* f = hilfe.Fenster();
    ASSERT_NE(f, nullptr);
    f->resize(780, 560);
    const QTextDocument* dok = f->txtSeite->document();
    QTextBlock ueberschrift = dok->begin();
    while (ueberschrift.isValid() && ueberschrift.blockFormat().headingLevel() != 1)
        ueberschrift = ueberschrift.next();
    ASSERT_TRUE(ueberschrift.isValid());
    EXPECT_EQ(ueberschrift.text().simplified().toStdString(), "Ergebnisse eintragen und zurücknehmen");
    EXPECT_EQ(ueberschrift.charFormat().foreground().color(), QColor(0x1f, 0x3f, 0x7f));
    BildschirmfotoSpeichern(f->grab().toImage(), QStringLiteral("help-window.png"));
    f->close();
}

// "Hilfe" of a message dialog opens the page of the dialog's context; above the open modal dialog
// the help window is modal itself, otherwise the dialog would block it. The dialog stays open.
TEST_F(HilfeTest, HelpButtonOfTheMessageDialogOpensItsPage) {
    tFensterUi ui;
    ui.SetHilfeHandler([this](int kontext) { hilfe.Zeigen(kontext); });
    tMeldungsAnfrage anfrage;
    anfrage.Text = QStringLiteral("Wollen Sie das Kampfergebnis zurücknehmen?");
    anfrage.Typ = mtConfirmation;
    anfrage.Buttons = mbYes | mbNo | mbHelp;
    anfrage.HelpContext = 1390;
    bool hilfeOffen = false;
    bool modal = false;
    QString seite;
    bool dialogOffen = false;
    bool inhaltModal = false;
    qApp->installEventFilter(&hilfe);
    {
        tImDialog<TMessageDialogForm> im("message dialog", [&](TMessageDialogForm& dlg) {
            dlg.Buttons().last()->click(); // Hilfe
            hilfeOffen = hilfe.Fenster() && hilfe.Fenster()->isVisible();
            modal = hilfeOffen && hilfe.Fenster()->windowModality() == Qt::ApplicationModal;
            seite = Seite();
            dialogOffen = dlg.isVisible();
            // F1 in the help window itself leads to the contents and keeps it above the dialog.
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(hilfe.Fenster()->txtSeite, &f1);
            inhaltModal = hilfe.Fenster()->isVisible() &&
                          hilfe.Fenster()->windowModality() == Qt::ApplicationModal &&
                          Seite() == Erwartet(QStringLiteral("de"), QStringLiteral("index.html"));
            hilfe.Fenster()->close();
            dlg.Buttons().at(1)->click(); // Nein
        });
        EXPECT_EQ(ui.MessageDialog(anfrage), mrNo);
    }
    EXPECT_TRUE(hilfeOffen);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(dialogOffen);
    EXPECT_TRUE(inhaltModal);
    EXPECT_EQ(seite, Erwartet(QStringLiteral("de"), QStringLiteral("finalrunde.html")));
    qApp->removeEventFilter(&hilfe);

    // Opened again from the main window it is an ordinary window beside it.
    hilfe.Zeigen(0);
    EXPECT_EQ(hilfe.Fenster()->windowModality(), Qt::NonModal);
    hilfe.Fenster()->close();
}

// F1 opens the page of the window the key was pressed in: its own context, else the context of a
// window above it, else the contents.
TEST_F(HilfeTest, F1OpensThePageOfTheWindowItWasPressedIn) {
    qApp->installEventFilter(&hilfe);
    QMainWindow haupt;
    haupt.setProperty("HelpContext", 7250);
    auto* inHaupt = new QLineEdit(&haupt);
    QDialog mitKontext(&haupt);
    mitKontext.setProperty("HelpContext", 7240);
    auto* inDialog = new QLineEdit(&mitKontext);
    QDialog ohneKontext;
    auto* allein = new QLineEdit(&ohneKontext);

    struct tFall {
        QWidget* widget;
        const char* datei;
    };
    for (const tFall& fall :
         {tFall{inDialog, "lose.html"}, tFall{inHaupt, "hauptfenster.html"}, tFall{allein, "index.html"}}) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(fall.widget, &druck);
        EXPECT_EQ(Seite(), Erwartet(QStringLiteral("de"), QString::fromLatin1(fall.datei))) << fall.datei;
    }
    // The settings, the about window and the update window (with its settings) each have a page.
    TSettingsForm einstellungen(tSettingsAnfrage{}, uebersetzer);
    TAboutForm info(tInfoAnfrage{}, uebersetzer);
    QTemporaryDir ordner;
    DateiAnlegen(ordner.filePath(QStringLiteral("registry.ini")),
                 "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nINSTALL-PATH=.\n");
    tScriptedUi ui;
    tLog log;
    tMeldungen meldungen(ui, log, uebersetzer);
    tInstallation installation(meldungen, ordner.filePath(QStringLiteral("registry.ini")),
                               ordner.filePath(QStringLiteral("listenfuehrung.cfg")));
    tOnlineUpdate dienst(installation, uebersetzer);
    TOnlineUpdateForm update({dienst, installation, meldungen}, QString());
    TGEOnlineUpdateForm updateEinstellungen(installation, meldungen);
    for (const tFall& fall :
         {tFall{&einstellungen, "einstellungen.html"}, tFall{&info, "info.html"},
          tFall{update.btnEinstellungen, "update.html"}, tFall{&updateEinstellungen, "update.html"}}) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(fall.widget, &druck);
        EXPECT_EQ(Seite(), Erwartet(QStringLiteral("de"), QString::fromLatin1(fall.datei))) << fall.datei;
    }
    EXPECT_TRUE(ui.Eintraege().isEmpty());
    // Other keys pass.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(allein, &a);
    EXPECT_EQ(allein->text(), QStringLiteral("a"));
    qApp->removeEventFilter(&hilfe);
    hilfe.Fenster()->close();
}
