#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
#include "app/UebersetzerQt.h"
#include "support/TestHilfen.h"

namespace {

struct FormUebersetzenTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance()));
        ASSERT_TRUE(ordner.isValid());
    }

    void Sprachdatei(const QByteArray& inhalt) {
        DateiAnlegen(QDir(ordner.path()).filePath(QStringLiteral("german.ini")), inhalt);
    }

    template <class T> static T* Neu(QWidget* parent, const char* name) {
        auto* w = new T(parent);
        w->setObjectName(QLatin1String(name));
        return w;
    }

    QTemporaryDir ordner;
    tUebersetzer uebersetzer{ordner.path(), QStringLiteral("DE")};
};

} // namespace

TEST_F(FormUebersetzenTest, CaptionsAndHintsByKindOfComponent) {
    Sprachdatei("[TestForm]\n"
                "Caption=Teilnehmer bearbeiten\n"
                "lblNamecap=Name:\n"
                "lblLeercap=\n"
                "btnOkcap=Übernehmen\n"
                "btnOkhint=Speichert die Eingaben\n"
                "btnAbbrechencap=Verwerfen\n"
                "tbnSuchecap=Suche\n"
                "chkAktivcap=Aktiv\n"
                "chkAktivhint=nicht für Kästchen\n"
                "rbMaennlichcap=männlich\n"
                "imgLogocap=nicht für Bilder\n"
                "imgFlaggehint=Landesflagge\n"
                "grpDatencap=Daten\n"
                "tabAllgemeincap=Allgemein\n"
                "actSpeicherncap=&Speichern\n"
                "mnuDateicap=&Datei\n"
                "edtNamecap=nicht für Eingaben\n"
                "edtNamehint=nicht für Eingaben\n"
                "cap=ohne Namen übersetzt\n"
                "[Andere]\n"
                "lblNamecap=falscher Abschnitt\n");

    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Form1"));
    auto* lblName = Neu<QLabel>(&fenster, "lblName");
    lblName->setText(QStringLiteral("Name"));
    auto* lblLeer = Neu<QLabel>(&fenster, "lblLeer");
    lblLeer->setText(QStringLiteral("Vorgabe"));
    auto* lblOhne = new QLabel(QStringLiteral("ohne Namen"), &fenster);
    auto* btnOk = Neu<QPushButton>(&fenster, "btnOk");
    btnOk->setText(QStringLiteral("OK"));
    auto* btnAbbrechen = Neu<QPushButton>(&fenster, "btnAbbrechen");
    btnAbbrechen->setText(QStringLiteral("Abbrechen"));
    btnAbbrechen->setToolTip(QStringLiteral("alter Hinweis"));
    auto* tbnSuche = Neu<QToolButton>(&fenster, "tbnSuche");
    tbnSuche->setText(QStringLiteral("..."));
    auto* rbMaennlich = Neu<QRadioButton>(&fenster, "rbMaennlich");
    rbMaennlich->setText(QStringLiteral("m"));
    QPixmap bild(16, 16);
    bild.fill(Qt::red);
    auto* imgLogo = Neu<QLabel>(&fenster, "imgLogo");
    imgLogo->setPixmap(bild);
    imgLogo->setToolTip(QStringLiteral("Vereinslogo"));
    auto* imgFlagge = Neu<QLabel>(&fenster, "imgFlagge");
    imgFlagge->setPixmap(bild);
    auto* grpDaten = Neu<QGroupBox>(&fenster, "grpDaten");
    grpDaten->setTitle(QStringLiteral("Gruppe"));
    // Nested inside the group box: the walk must reach it.
    auto* chkAktiv = Neu<QCheckBox>(grpDaten, "chkAktiv");
    chkAktiv->setText(QStringLiteral("aktiv"));
    auto* tabs = Neu<QTabWidget>(&fenster, "tabs");
    auto* tabAllgemein = Neu<QWidget>(nullptr, "tabAllgemein");
    tabs->addTab(tabAllgemein, QStringLiteral("Seite 1"));
    tabs->addTab(new QWidget, QStringLiteral("ohne Namen"));
    auto* edtName = Neu<QLineEdit>(tabAllgemein, "edtName");
    edtName->setText(QStringLiteral("Eingabe"));
    auto* mnuDatei = Neu<QMenu>(&fenster, "mnuDatei");
    mnuDatei->setTitle(QStringLiteral("File"));
    auto* actSpeichern = new QAction(QStringLiteral("Save"), &fenster);
    actSpeichern->setObjectName(QStringLiteral("actSpeichern"));
    mnuDatei->addAction(actSpeichern);
    QAction* trenner = mnuDatei->addSeparator();
    trenner->setObjectName(QStringLiteral("cap"));

    FormUebersetzen(&fenster, QStringLiteral("TestForm"), uebersetzer);

    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Teilnehmer bearbeiten"));
    const struct {
        const char* was;
        QString ist;
        QString soll;
    } faelle[] = {
        {"label", lblName->text(), QStringLiteral("Name:")},
        {"label, empty value", lblLeer->text(), QStringLiteral("Vorgabe")},
        {"unnamed label", lblOhne->text(), QStringLiteral("ohne Namen")},
        {"button", btnOk->text(), QStringLiteral("Übernehmen")},
        {"button hint", btnOk->toolTip(), QStringLiteral("Speichert die Eingaben")},
        {"button without hint", btnAbbrechen->text(), QStringLiteral("Verwerfen")},
        {"hint defaults to caption", btnAbbrechen->toolTip(), QStringLiteral("Verwerfen")},
        {"tool button", tbnSuche->text(), QStringLiteral("Suche")},
        {"tool button hint", tbnSuche->toolTip(), QStringLiteral("Suche")},
        {"radio", rbMaennlich->text(), QStringLiteral("männlich")},
        {"radio hint", rbMaennlich->toolTip(), QStringLiteral("männlich")},
        {"check box", chkAktiv->text(), QStringLiteral("Aktiv")},
        {"check box has no hint", chkAktiv->toolTip(), QString()},
        {"picture text", imgLogo->text(), QString()},
        {"picture keeps design hint", imgLogo->toolTip(), QStringLiteral("Vereinslogo")},
        {"picture hint", imgFlagge->toolTip(), QStringLiteral("Landesflagge")},
        {"group box", grpDaten->title(), QStringLiteral("Daten")},
        {"tab page", tabs->tabText(0), QStringLiteral("Allgemein")},
        {"unnamed tab page", tabs->tabText(1), QStringLiteral("ohne Namen")},
        {"menu item", actSpeichern->text(), QStringLiteral("&Speichern")},
        {"menu", mnuDatei->title(), QStringLiteral("&Datei")},
        {"separator", trenner->text(), QString()},
        {"line edit", edtName->text(), QStringLiteral("Eingabe")},
        {"line edit hint", edtName->toolTip(), QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.ist, f.soll) << f.was;
    EXPECT_FALSE(imgLogo->pixmap().isNull());
}

TEST_F(FormUebersetzenTest, WithoutLanguageFileEverythingStays) {
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Titel"));
    auto* btn = Neu<QPushButton>(&fenster, "btnOk");
    btn->setText(QStringLiteral("OK"));
    btn->setToolTip(QStringLiteral("alt"));

    FormUebersetzen(&fenster, QStringLiteral("TestForm"), uebersetzer);
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Titel"));
    EXPECT_EQ(btn->text(), QStringLiteral("OK"));
    // A button's hint follows its caption even without keys.
    EXPECT_EQ(btn->toolTip(), QStringLiteral("OK"));

    FormUebersetzen(nullptr, QStringLiteral("TestForm"), uebersetzer);
}
