#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/Uebersetzer.h"
#include "support/TestHilfen.h"

namespace {

using tZeile = QHash<QString, QVariant>;

// A row as the database layer gives it after creating the schema.
tZeile LeereZeile() {
    tZeile zeile;
    for (const char* name :
         {"clientversionerforderlich", "erstertncolorscreen", "erstertncolorprintout", "zweitertncolorscreen",
          "zweitertncolorprintout", "useLogoInTeilnehmerliste", "useLogoInTeilnehmeruebersicht",
          "useLogoInWiegeliste", "useLogoInKampfliste", "useLogoInStartkarten", "useLogoInMedaillienspiegel",
          "useLogoInMeldegelder", "useLogoInErgebnisliste", "useLogoInMannschaftswertung",
          "useLogoInJahrgangsuebersicht", "useLogoInQuittung", "useLogoInLosschema", "logo"})
        zeile.insert(QString::fromLatin1(name).toLower(), QVariant());
    return zeile;
}

struct tLogoFeld {
    const char* spalte;
    bool tSettings::*feld;
};

const tLogoFeld kLogoFelder[] = {
    {"UseLogoInTeilnehmerliste", &tSettings::DBUseLogoInTeilnehmerliste},
    {"UseLogoInTeilnehmeruebersicht", &tSettings::DBUseLogoInTeilnehmeruebersicht},
    {"UseLogoInWiegeliste", &tSettings::DBUseLogoInWiegeliste},
    {"UseLogoInKampfliste", &tSettings::DBUseLogoInKampfliste},
    {"UseLogoInStartkarten", &tSettings::DBUseLogoInStartkarten},
    {"UseLogoInMedaillienspiegel", &tSettings::DBUseLogoInMedaillienSpiegel},
    {"UseLogoInMeldegelder", &tSettings::DBUseLogoInMeldegelder},
    {"UseLogoInErgebnisliste", &tSettings::DBUseLogoInErgebnisliste},
    {"UseLogoInMannschaftswertung", &tSettings::DBUseLogoInMannschaftswertung},
    {"UseLogoInJahrgangsuebersicht", &tSettings::DBUseLogoInJahrgangsuebersicht},
    {"UseLogoInQuittung", &tSettings::DBUseLogoInQuittung},
    {"UseLogoInLosschema", &tSettings::DBUseLogoInLosschema},
};

struct SettingsTest : ::testing::Test {
    QTemporaryDir ordner;
    QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));
    tUebersetzer uebersetzer{ordner.path(), QStringLiteral("DE")};
};

} // namespace

TEST_F(SettingsTest, DefaultsWithoutFileOrRow) {
    tSettings s(cfg);
    EXPECT_EQ(s.SprachCode, QString());
    s.Read(LeereZeile());
    EXPECT_EQ(s.ErsterTNColorScreen, 2);
    EXPECT_EQ(s.ErsterTNColorPrintout, 0);
    EXPECT_EQ(s.ZweiterTNColorScreen, 2);
    EXPECT_EQ(s.ZweiterTNColorPrintout, 0);
    EXPECT_EQ(s.ClientVersionErforderlich, QStringLiteral("6.0.0.0"));
    for (const tLogoFeld& f : kLogoFelder)
        EXPECT_FALSE(s.*f.feld) << f.spalte;
    EXPECT_EQ(s.Regelversion, 0);
    EXPECT_EQ(s.AnzahlShido, 3);
    EXPECT_TRUE(s.Logo.isEmpty());
    EXPECT_EQ(s.SprachCode, QStringLiteral("DE"));
    EXPECT_EQ(s.SprachDatei(), QStringLiteral("german.ini"));
    EXPECT_FALSE(QFile::exists(cfg)); // reading creates nothing
}

TEST_F(SettingsTest, ConfigurationValuesAndGarbage) {
    struct {
        const char* inhalt;
        const char* code;
        int regel;
        int shido;
    } faelle[] = {
        {"[Settings]\nSprachCode=EN\nRegelversion=1\nAnzahlShido=4\n", "EN", 1, 4},
        {"[settings]\nsprachcode = en\nregelversion = 0\nanzahlshido = 3\n", "EN", 0, 3},
        {"[Settings]\nSprachCode=\nRegelversion=eins\nAnzahlShido=vier\n", "DE", 0, 3},
        {"[Settings]\nSprachCode=FR\nRegelversion=1.0\nAnzahlShido=4x\n", "DE", 0, 3},
        {"[Settings]\nRegelversion=2\nAnzahlShido=4\n", "DE", 2, 4},
        // Values no rule set has.
        {"[Settings]\nRegelversion=3\nAnzahlShido=5\n", "DE", 0, 3},
        {"[Settings]\nRegelversion=-1\nAnzahlShido=0\n", "DE", 0, 3},
        {"[Anders]\nSprachCode=EN\nRegelversion=1\nAnzahlShido=4\n", "DE", 0, 3},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.inhalt);
        DateiAnlegen(cfg, fall.inhalt);
        tSettings s(cfg);
        s.ReadFromConfig();
        EXPECT_EQ(s.SprachCode, QLatin1String(fall.code));
        EXPECT_EQ(s.Regelversion, fall.regel);
        EXPECT_EQ(s.AnzahlShido, fall.shido);
    }
    DateiAnlegen(cfg, "[Settings]\nSprachCode=EN\n");
    tSettings s(cfg);
    s.ReadFromConfig();
    EXPECT_EQ(s.SprachDatei(), QStringLiteral("english.ini"));
}

TEST_F(SettingsTest, RowReadsConfigurationToo) {
    DateiAnlegen(cfg, "[Settings]\nAnzahlShido=4\nRegelversion=1\n");
    tSettings s(cfg);
    tZeile zeile = LeereZeile();
    zeile[QStringLiteral("clientversionerforderlich")] = QStringLiteral("6.0.25.0");
    zeile[QStringLiteral("erstertncolorscreen")] = 0;
    zeile[QStringLiteral("erstertncolorprintout")] = 1;
    zeile[QStringLiteral("zweitertncolorscreen")] = 1;
    zeile[QStringLiteral("zweitertncolorprintout")] = 2;
    s.Read(zeile);
    EXPECT_EQ(s.AnzahlShido, 4);
    EXPECT_EQ(s.Regelversion, 1);
    EXPECT_EQ(s.ClientVersionErforderlich, QStringLiteral("6.0.25.0"));
    EXPECT_EQ(s.ErsterTNColorScreen, 0);
    EXPECT_EQ(s.ErsterTNColorPrintout, 1);
    EXPECT_EQ(s.ZweiterTNColorScreen, 1);
    EXPECT_EQ(s.ZweiterTNColorPrintout, 2);
}

TEST_F(SettingsTest, EmptyVersionAndBadColourIndexesKeepDefaults) {
    struct {
        const char* name;
        QVariant wert;
        const char* version;
        int screen; // default 2
        int druck;  // default 0
    } faelle[] = {
        {"null", QVariant(), "6.0.0.0", 2, 0},
        {"empty", QStringLiteral(""), "6.0.0.0", 2, 0},
        {"blank", QStringLiteral("  "), "6.0.0.0", 2, 0},
        {"text number", QStringLiteral("1"), "1", 1, 1},
        {"int", 1, "1", 1, 1},
        {"zero", 0, "0", 0, 0},
        {"past the table", 3, "3", 2, 0},
        {"negative", -1, "-1", 2, 0},
        {"garbage", QStringLiteral("rot"), "rot", 2, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        tZeile zeile = LeereZeile();
        zeile[QStringLiteral("clientversionerforderlich")] = fall.wert;
        zeile[QStringLiteral("erstertncolorscreen")] = fall.wert;
        zeile[QStringLiteral("zweitertncolorscreen")] = fall.wert;
        zeile[QStringLiteral("erstertncolorprintout")] = fall.wert;
        zeile[QStringLiteral("zweitertncolorprintout")] = fall.wert;
        tSettings s(cfg);
        s.Read(zeile);
        EXPECT_EQ(s.ClientVersionErforderlich, QLatin1String(fall.version));
        EXPECT_EQ(s.ErsterTNColorScreen, fall.screen);
        EXPECT_EQ(s.ZweiterTNColorScreen, fall.screen);
        EXPECT_EQ(s.ErsterTNColorPrintout, fall.druck);
        EXPECT_EQ(s.ZweiterTNColorPrintout, fall.druck);
    }
}

TEST_F(SettingsTest, EachLogoColumnSetsItsOwnField) {
    for (const tLogoFeld& gesetzt : kLogoFelder) {
        SCOPED_TRACE(gesetzt.spalte);
        tZeile zeile = LeereZeile();
        zeile[QString::fromLatin1(gesetzt.spalte).toLower()] = 1;
        tSettings s(cfg);
        s.Read(zeile);
        for (const tLogoFeld& f : kLogoFelder)
            EXPECT_EQ(s.*f.feld, f.feld == gesetzt.feld) << f.spalte;
    }
}

TEST_F(SettingsTest, LogoFlagsInEveryForm) {
    struct {
        QVariant wert;
        bool erwartet;
    } faelle[] = {
        {1, true},
        {true, true},
        {qlonglong(1), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("true"), true},
        {QStringLiteral(" TRUE "), true},
        {QStringLiteral("t"), true},
        {0, false},
        {false, false},
        {QStringLiteral("0"), false},
        {QStringLiteral("false"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("nein"), false},
        {QVariant(), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(QDebug::toString(fall.wert).toStdString());
        tZeile zeile = LeereZeile();
        zeile[QStringLiteral("uselogoinmedaillienspiegel")] = fall.wert;
        tSettings s(cfg);
        s.Read(zeile);
        EXPECT_EQ(s.DBUseLogoInMedaillienSpiegel, fall.erwartet);
    }
}

TEST_F(SettingsTest, LogoBytesAndReadingAgain) {
    const QByteArray bild("BM\x00\x01\xff\x00rest", 10);
    tZeile zeile = LeereZeile();
    zeile[QStringLiteral("logo")] = bild;
    zeile[QStringLiteral("uselogoinquittung")] = true;
    zeile[QStringLiteral("erstertncolorscreen")] = 1;
    tSettings s(cfg);
    s.Read(zeile);
    EXPECT_EQ(s.Logo, bild);
    EXPECT_EQ(s.Logo.size(), 10);

    // A second read of a row with NULLs gives the defaults, not the values of the first.
    s.Read(LeereZeile());
    EXPECT_TRUE(s.Logo.isEmpty());
    EXPECT_FALSE(s.DBUseLogoInQuittung);
    EXPECT_EQ(s.ErsterTNColorScreen, 2);
}

TEST_F(SettingsTest, ColourNamesOfParticipantsComeFromTheLanguageFile) {
    tSettings s(cfg);
    s.Read(LeereZeile());
    // Both on white: both names from the same key.
    EXPECT_EQ(s.FarbbezeichnungErsterTeilnehmer(uebersetzer), QStringLiteral("###"));
    DateiAnlegen(QDir(ordner.path()).filePath(QStringLiteral("german.ini")),
                 "[Farbtext]\n0=blau\n1=rot\n2=wei\xDF\n");
    EXPECT_EQ(s.FarbbezeichnungErsterTeilnehmer(uebersetzer), QStringLiteral("weiß"));
    EXPECT_EQ(s.FarbbezeichnungZweiterTeilnehmer(uebersetzer), QStringLiteral("weiß"));
    s.ErsterTNColorScreen = 0;
    s.ZweiterTNColorScreen = 1;
    EXPECT_EQ(s.FarbbezeichnungErsterTeilnehmer(uebersetzer), QStringLiteral("blau"));
    EXPECT_EQ(s.FarbbezeichnungZweiterTeilnehmer(uebersetzer), QStringLiteral("rot"));
}

TEST_F(SettingsTest, ColourTables) {
    struct {
        int index;
        quint32 textAufWeiss;
        quint32 hintergrund;
        quint32 textAufHintergrund;
        const char* bildschirm;
        const char* druck;
    } faelle[] = {
        {0, 0x0000FF, 0x0000FF, 0xFFFFFF, "Blau", "Blau"},
        {1, 0xFF0000, 0xFF0000, 0xFFFFFF, "Rot", "Rot"},
        {2, 0x000000, 0xFFFFFF, 0x000000, "Weiss / Schwarz", "Schwarz"},
        {3, 0x000000, 0xFFFFFF, 0x000000, "Weiss / Schwarz", "Schwarz"},
        {-1, 0x000000, 0xFFFFFF, 0x000000, "Weiss / Schwarz", "Schwarz"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.index);
        EXPECT_EQ(tSettings::FarbeTextAufWeiss(fall.index), fall.textAufWeiss);
        EXPECT_EQ(tSettings::FarbeHintergrund(fall.index), fall.hintergrund);
        EXPECT_EQ(tSettings::FarbeTextAufHintergrund(fall.index), fall.textAufHintergrund);
        EXPECT_EQ(tSettings::FarbName(fall.index, false, uebersetzer), QLatin1String(fall.bildschirm));
        EXPECT_EQ(tSettings::FarbName(fall.index, true, uebersetzer), QLatin1String(fall.druck));
    }
    DateiAnlegen(QDir(ordner.path()).filePath(QStringLiteral("german.ini")),
                 "[Standard]\nblau=Ao\nrot=Aka\nweissschwarz=Shiro\nschwarz=Kuro\n");
    EXPECT_EQ(tSettings::FarbName(0, true, uebersetzer), QStringLiteral("Ao"));
    EXPECT_EQ(tSettings::FarbName(1, false, uebersetzer), QStringLiteral("Aka"));
    EXPECT_EQ(tSettings::FarbName(2, false, uebersetzer), QStringLiteral("Shiro"));
    EXPECT_EQ(tSettings::FarbName(2, true, uebersetzer), QStringLiteral("Kuro"));
}

TEST_F(SettingsTest, WriteKeepsOtherLines) {
    DateiAnlegen(cfg, "; Arbeitsplatz\r\n[OnlineUpdate]\r\nUpdateInterval=7\r\n\r\n"
                      "[Settings]\r\nSprachCode=DE\r\nEigenes=ja\r\n\r\n[Letzte]\r\nx=1\r\n");
    tSettings s(cfg);
    s.ReadFromConfig();
    s.SprachCode = QStringLiteral("EN");
    s.Regelversion = 1;
    s.AnzahlShido = 4;
    s.KampftafelGespiegelt = true;
    ASSERT_TRUE(s.Write());
    EXPECT_EQ(DateiInhalt(cfg),
              QByteArray("; Arbeitsplatz\r\n[OnlineUpdate]\r\nUpdateInterval=7\r\n\r\n"
                         "[Settings]\r\nSprachCode=EN\r\nEigenes=ja\r\nRegelversion=1\r\n"
                         "AnzahlShido=4\r\nKampftafelGespiegelt=1\r\n\r\n[Letzte]\r\nx=1\r\n"));
    tSettings wieder(cfg);
    wieder.ReadFromConfig();
    EXPECT_EQ(wieder.SprachCode, QStringLiteral("EN"));
    EXPECT_EQ(wieder.Regelversion, 1);
    EXPECT_EQ(wieder.AnzahlShido, 4);
    EXPECT_TRUE(wieder.KampftafelGespiegelt);
}

TEST_F(SettingsTest, WriteReportsFailure) {
    const QString verzeichnis = ordner.filePath(QStringLiteral("ordner.cfg"));
    ASSERT_TRUE(QDir().mkpath(verzeichnis));
    tSettings s(verzeichnis);
    s.ReadFromConfig();
    EXPECT_FALSE(s.Write());

    // The folder cannot be made: a file is in the way.
    DateiAnlegen(ordner.filePath(QStringLiteral("datei")), "x");
    tSettings ohneOrdner(ordner.filePath(QStringLiteral("datei/x.cfg")));
    ohneOrdner.ReadFromConfig();
    EXPECT_FALSE(ohneOrdner.Write());

    tSettings neu(cfg);
    neu.ReadFromConfig();
    ASSERT_TRUE(neu.Write());
    EXPECT_EQ(
        DateiInhalt(cfg),
        QByteArray("[Settings]\nSprachCode=DE\nRegelversion=0\nAnzahlShido=3\nKampftafelGespiegelt=0\n"));
}
