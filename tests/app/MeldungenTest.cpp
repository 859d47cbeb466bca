#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "support/TestHilfen.h"

namespace {

struct MeldungenTest : ::testing::Test {
    QTemporaryDir ordner;
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer{ordner.path(), QStringLiteral("DE")};
    tMeldungen meldungen{ui, log, uebersetzer};

    void SetUp() override {
        log.SetAktiv(true);
        log.SetDateiname(ordner.filePath(QStringLiteral("log.log")));
    }
    void Sprachdatei(const QString& name, const QByteArray& inhalt) {
        DateiAnlegen(QDir(ordner.path()).filePath(name), inhalt);
    }
};

} // namespace

TEST_F(MeldungenTest, ErrorTextsCarryTheirNumber) {
    ui.Antworten(mrOk);
    ui.Antworten(mrOk);
    meldungen.FehlerMelden(0, QStringLiteral("Nur Text"), 0, false);
    meldungen.FehlerMelden(9997, QStringLiteral("Fehler bei Verbindung zur Datenbank: weg."), 0, false);
    ASSERT_EQ(ui.Eintraege().size(), 2);
    EXPECT_EQ(ui.Eintraege().at(0).Text, QStringLiteral("Nur Text"));
    EXPECT_EQ(ui.Eintraege().at(1).Text,
              QStringLiteral("Fehler 9997: Fehler bei Verbindung zur Datenbank: weg."));
    EXPECT_EQ(ui.Eintraege().at(1).Typ, int(mtError));
    EXPECT_FALSE(meldungen.BeendenAngefordert());

    bool beendet = false;
    meldungen.SetBeendenHandler([&] { beendet = true; });
    ui.Antworten(mrOk);
    meldungen.FehlerMelden(9600, QStringLiteral("weg"), 0, true);
    EXPECT_TRUE(beendet);
    EXPECT_TRUE(meldungen.BeendenAngefordert());
}

// Keeps the whole request, titles and captions included; the other dialogs are scripted.
struct tAnfrageUi : tScriptedUi {
    QVector<tMeldungsAnfrage> anfragen;
    int MessageDialog(const tMeldungsAnfrage& a) override {
        anfragen << a;
        return mrOk;
    }
    void SystemFehlerBox(const QString&) override {}
    void EinfacheMeldung(const QString&) override {}
};

TEST_F(MeldungenTest, DialogsAreTranslatedAndLogged) {
    tAnfrageUi aui;
    tMeldungen meldungen(aui, log, uebersetzer);
    // Titles and captions come from the program language file; an empty value keeps the default.
    Sprachdatei(QStringLiteral("german.ini"),
                "[MessageDialogForm]\nmtWarning=Achtung\nmbYes=\n[Standard]\nmbCancel=Zurück\n");
    int antworten = 0;
    struct {
        int typ;
        tMsgDlgButtons buttons;
        const char* titel;
        QStringList captions;
        const char* logZeile;
    } faelle[] = {
        {mtWarning, mbOK, "Achtung", {QStringLiteral("OK")}, "]Warning>Warning>"},
        {mtError, mbOK, "Fehler", {QStringLiteral("OK")}, "]Error>Error>"},
        {mtInformation, mbOK, "Informationen", {QStringLiteral("OK")}, "]Information>Information>"},
        {mtConfirmation,
         mbYes | mbNo | mbCancel,
         "Bestätigen",
         {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Zurück")},
         "]Information>Confirmation>"},
        {mtCustom,
         mbOK | mbCancel,
         "Turnova 6",
         {QStringLiteral("OK"), QStringLiteral("Zurück")},
         "]Information>Custom>"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        EXPECT_EQ(
            meldungen.KtMessageDlg(QStringLiteral("Text %1").arg(++antworten), fall.typ, fall.buttons, 0),
            mrOk);
        ASSERT_EQ(aui.anfragen.size(), antworten);
        EXPECT_EQ(aui.anfragen.last().Titel, QString::fromUtf8(fall.titel));
        EXPECT_EQ(aui.anfragen.last().ButtonTexte, fall.captions);
        EXPECT_TRUE(log.Zeilen().last().contains(QString::fromUtf8(fall.logZeile) +
                                                 QStringLiteral("Text %1").arg(antworten)))
            << log.Zeilen().last().toStdString();
    }
}

TEST_F(MeldungenTest, UnknownKindReports9999AndStillAsks) {
    ui.Antworten(mrOk);
    ui.Antworten(mrCancel);
    EXPECT_EQ(meldungen.KtMessageDlg(QStringLiteral("Frage"), 17, mbOK | mbCancel, 0), mrCancel);
    ASSERT_EQ(ui.Eintraege().size(), 2);
    EXPECT_EQ(ui.Eintraege().at(0).Text, QStringLiteral("Fehler 9999: KtMessageDlg: Falscher pDlgType"));
    EXPECT_EQ(ui.Eintraege().at(1).Text, QStringLiteral("Frage"));
}

TEST_F(MeldungenTest, TranslationIsReadAnewAndFallsBackToDefaults) {
    EXPECT_EQ(
        uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9998"), QStringLiteral("Standard")),
        QStringLiteral("Standard")); // no file
    Sprachdatei(QStringLiteral("german.ini"), "[msg]\n9998 = Neu\n9997=\n");
    EXPECT_EQ(
        uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9998"), QStringLiteral("Standard")),
        QStringLiteral("Neu"));
    EXPECT_EQ(
        uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9997"), QStringLiteral("Standard")),
        QStringLiteral("Standard"));
    // Language files in the field are often Windows-1252.
    Sprachdatei(QStringLiteral("german.ini"), "[Msg]\n9998=Verkn\xFCpfung\n");
    EXPECT_EQ(uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9998"), QString()),
              QStringLiteral("Verknüpfung"));
    uebersetzer.SetSprachCode(QStringLiteral("EN"));
    Sprachdatei(QStringLiteral("english.ini"), "[Msg]\n9998=Link file damaged\n");
    EXPECT_EQ(uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9998"), QString()),
              QStringLiteral("Link file damaged"));
    uebersetzer.SetSprachCode(QStringLiteral("FR"));
    EXPECT_EQ(
        uebersetzer.Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9998"), QStringLiteral("Standard")),
        QStringLiteral("Standard"));
}
