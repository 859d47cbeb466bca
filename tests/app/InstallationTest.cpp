#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Installation.h"
#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "platform/Log.h"
#include "platform/ScriptedUi.h"
#include "platform/ZeitStempel.h"
#include "support/TestHilfen.h"

namespace {

struct InstallationTest : ::testing::Test {
    QTemporaryDir ordner;
    tScriptedUi ui;
    tLog log;
    tUebersetzer uebersetzer;
    tMeldungen meldungen{ui, log, uebersetzer};
    QString registry = ordner.filePath(QStringLiteral("registry.ini"));
    QString cfg = ordner.filePath(QStringLiteral("listenfuehrung.cfg"));

    tInstallation Neu() { return tInstallation(meldungen, registry, cfg); }
    void RegistrySchreiben() {
        DateiAnlegen(registry, "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\n"
                               "UDL-PATH=daten\n"
                               "TRANSLATION-PATH=/opt/turnova/sprachen\n");
    }
};

} // namespace

TEST_F(InstallationTest, ReadsPathsVersionAndDefaults) {
    RegistrySchreiben();
    tInstallation inst = Neu();
    ASSERT_TRUE(inst.Read());
    EXPECT_EQ(inst.UDLPath, ordner.filePath(QStringLiteral("daten")));
    EXPECT_EQ(inst.TranslationPath, QStringLiteral("/opt/turnova/sprachen"));
    EXPECT_EQ(inst.InstallPath, QString()); // a missing value is empty
    EXPECT_EQ(inst.ClientVersion, QStringLiteral("6.0.25.0"));
    // No configuration file: never check for updates.
    EXPECT_EQ(inst.UpdateInterval, -1);
    EXPECT_EQ(inst.NextUpdateCheck, QDateTime(QDate(2199, 12, 31), QTime(12, 0)));
    EXPECT_FALSE(inst.IstUpdateCheckScheduled());
    EXPECT_TRUE(ui.Eintraege().isEmpty());
}

TEST_F(InstallationTest, MissingOrUnreadableRegistryEndsStartUp) {
    struct {
        const char* name;
        std::function<void()> vorbereiten;
        int nummer;
        const char* text;
    } faelle[] = {
        {"no file", [] {}, 9996, "existiert nicht"},
        {"no section",
         [&] { DateiAnlegen(registry, "[HKEY_LOCAL_MACHINE\\Software\\Anders]\nUDL-PATH=x\n"); }, 9996,
         "existiert nicht"},
        {"not readable", [&] { QDir().mkpath(registry); }, 9995, "kann nicht geöffnet werden"},
    };
    for (auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(registry);
        QDir(registry).removeRecursively();
        ui.Leeren();
        ui.Antworten(mrOk);
        fall.vorbereiten();
        tMeldungen eigene(ui, log, uebersetzer);
        tInstallation inst(eigene, registry, cfg);
        EXPECT_FALSE(inst.Read());
        ASSERT_EQ(ui.Eintraege().size(), 1);
        const auto& e = ui.Eintraege().first();
        EXPECT_EQ(e.art, tScriptedUi::tEintrag::SystemFehler);
        EXPECT_TRUE(e.Text.startsWith(
            QStringLiteral("Fehler %1: Der Registryschlüssel Software\\TRN6VEZAD ").arg(fall.nummer)))
            << e.Text.toStdString();
        EXPECT_TRUE(e.Text.contains(QString::fromUtf8(fall.text)));
        EXPECT_TRUE(eigene.BeendenAngefordert());
    }
}

TEST_F(InstallationTest, UpdateCheckFromTheConfigurationFile) {
    RegistrySchreiben();
    const QDate heute(2026, 12, 12);
    struct {
        const char* interval;
        const char* naechster;
        int erwartetesInterval;
        bool faellig;
    } faelle[] = {
        {"0", "D2026-12-01-00:00:00:0000", 0, true},    // past date, check at every start
        {"7", "D2026-12-12-00:00:00:0000", 7, true},    // due today
        {"7", "D2026-12-13-00:00:00:0000", 7, false},   // due tomorrow
        {"-1", "D2000-01-01-00:00:00:0000", -1, false}, // never
        {"3", "X2026-01-01-00:00:00:0000", 3, true},    // not a time stamp: origin, due at once
        {"3", "D2026-02-30-12:00:00:0000", 3, true},    // no such day: origin
        {"3", "D20x6-01-01-00:00:00:0000", 3, false},   // not a number: 2199
        {"drei", "", -1, false},                        // garbage: the defaults
        {"", "Müll", -1, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.interval) + " / " + fall.naechster);
        DateiAnlegen(cfg, QByteArray("[OnlineUpdate]\nUpdateInterval=") + fall.interval +
                              "\nNextUpdateCheck=" + fall.naechster + "\n[Settings]\nSprachCode=DE\n");
        tInstallation inst = Neu();
        ASSERT_TRUE(inst.Read());
        EXPECT_EQ(inst.UpdateInterval, fall.erwartetesInterval);
        EXPECT_EQ(inst.IstUpdateCheckScheduled(heute), fall.faellig);
    }
}

TEST_F(InstallationTest, WriteKeepsTheOtherSettings) {
    RegistrySchreiben();
    DateiAnlegen(
        cfg,
        "; lokale Einstellungen\r\n[Settings]\r\nSprachCode=EN\r\n[OnlineUpdate]\r\nUpdateInterval=-1\r\n");
    tInstallation inst = Neu();
    ASSERT_TRUE(inst.Read());
    inst.UpdateInterval = 14;
    inst.NextUpdateCheck = QDateTime(QDate(2027, 1, 5), QTime(9, 7, 3));
    ASSERT_TRUE(inst.Write());

    const QByteArray inhalt = DateiInhalt(cfg);
    EXPECT_TRUE(inhalt.startsWith("; lokale Einstellungen\r\n[Settings]\r\nSprachCode=EN\r\n"))
        << inhalt.constData();
    EXPECT_TRUE(inhalt.contains("UpdateInterval=14\r\n"));
    EXPECT_TRUE(inhalt.contains("NextUpdateCheck=D2027-01-05-09:07:03:0000"));

    tInstallation wieder = Neu();
    ASSERT_TRUE(wieder.Read());
    EXPECT_EQ(wieder.UpdateInterval, 14);
    EXPECT_EQ(wieder.NextUpdateCheck, inst.NextUpdateCheck);
}

TEST_F(InstallationTest, DataLinkFileCheck) {
    RegistrySchreiben();
    tInstallation inst = Neu();
    ASSERT_TRUE(inst.Read());
    QDir().mkpath(inst.UDLPath);
    DateiAnlegen(inst.UDLDatei(), "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                  "Provider=SQLite;Data Source=turnier.db\r\n");
    EXPECT_TRUE(inst.IstUDLDateiKorrekt());
    EXPECT_TRUE(ui.Eintraege().isEmpty());

    DateiAnlegen(inst.UDLDatei(), "[oledb]\r\nData Source=turnier.db\r\n");
    ui.Antworten(mrOk);
    EXPECT_FALSE(inst.IstUDLDateiKorrekt());
    ASSERT_EQ(ui.Nummern(), QVector<int>{9998});
    EXPECT_EQ(ui.Eintraege().first().Text,
              QStringLiteral(
                  "Fehler 9998: Die Datenbankverknüpfungsdatei ist fehlerhaft oder wurde entfernt. Bitte "
                  "installieren Sie den Turnova neu."));
    EXPECT_FALSE(meldungen.BeendenAngefordert());
}

// An installed program takes language files, help and mat signals from its shared data folder
// unless the record names a folder that has them.
TEST_F(InstallationTest, SharedDataFolderStandsInForWhatTheRecordLacks) {
    const QString gemeinsam = ordner.filePath(QStringLiteral("usr/share/turnova6"));
    const QString eigene = ordner.filePath(QStringLiteral("eigene"));
    ASSERT_TRUE(QDir().mkpath(eigene + QStringLiteral("/sprachen")));
    ASSERT_TRUE(QDir().mkpath(eigene + QStringLiteral("/help")));
    const struct {
        const char* name;
        const char* zeilen;
        QString sprachen;
        QString hilfeBasis;
        QString medienBasis;
    } faelle[] = {
        {"record of a package", "UDL-PATH=.\n", gemeinsam + QStringLiteral("/translations"), gemeinsam,
         gemeinsam},
        {"folders of its own", "TRANSLATION-PATH=eigene/sprachen\nINSTALL-PATH=eigene\n",
         eigene + QStringLiteral("/sprachen"), eigene, gemeinsam},
        {"folders that are gone", "TRANSLATION-PATH=/nicht/da\nINSTALL-PATH=/nicht/da\n",
         gemeinsam + QStringLiteral("/translations"), gemeinsam, gemeinsam},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DateiAnlegen(registry, QByteArray("[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\n") + fall.zeilen);
        tInstallation inst(meldungen, registry, cfg, gemeinsam);
        ASSERT_TRUE(inst.Read());
        EXPECT_EQ(inst.TranslationPath, fall.sprachen);
        EXPECT_EQ(inst.DatenBasis(QStringLiteral("help")), fall.hilfeBasis);
        EXPECT_EQ(inst.DatenBasis(QStringLiteral("media")), fall.medienBasis);
    }
    // Without a shared folder (the build tree) everything stays as the record says.
    DateiAnlegen(registry,
                 "[HKEY_LOCAL_MACHINE\\Software\\TRN6VEZAD]\nTRANSLATION-PATH=/nicht/da\nINSTALL-PATH=/x\n");
    tInstallation inst = Neu();
    ASSERT_TRUE(inst.Read());
    EXPECT_EQ(inst.TranslationPath, QStringLiteral("/nicht/da"));
    EXPECT_EQ(inst.DatenBasis(QStringLiteral("help")), QStringLiteral("/x"));
}
