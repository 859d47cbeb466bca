/*
 * Tests where the configuration file and the default log are placed for a given program path. The
 * files go next to the program when its folder can be written, and otherwise under the user's
 * configuration folder in "turnova6". An installed layout goes to the user's folder even when the
 * program's folder is writable.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ProgrammPfade.h"
#include "support/TestHilfen.h"

TEST(ProgrammPfade, BesideTheProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* programm;
        const char* konfiguration;
        const char* log;
    } faelle[] = {
        {"listenfuehrung", "listenfuehrung.cfg", "listenfuehrunglog.log"},
        {"Listen.exe", "Listen.cfg", "Listenlog.log"},
        {"a.b.c", "a.b.cfg", "a.blog.log"},
    };
    for (const auto& fall : faelle) {
        const QString programm = dir.filePath(QString::fromUtf8(fall.programm));
        EXPECT_EQ(KonfigurationsDatei(programm), dir.filePath(QString::fromUtf8(fall.konfiguration)));
        EXPECT_EQ(StandardLogDatei(programm), dir.filePath(QString::fromUtf8(fall.log)));
    }
}

TEST(ProgrammPfade, WithoutWriteAccessToTheConfigurationFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that does not exist cannot be written, not even by root.
    const QString programm = dir.filePath(QStringLiteral("fehlt/bin/listenfuehrung"));
    {
        // XDG_CONFIG_HOME is set inside this block, and its "turnova6" subfolder takes both files.
        tUmgebung xdg("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")));
        EXPECT_EQ(KonfigurationsDatei(programm),
                  dir.filePath(QStringLiteral("xdg/turnova6/listenfuehrung.cfg")));
        EXPECT_EQ(StandardLogDatei(programm),
                  dir.filePath(QStringLiteral("xdg/turnova6/listenfuehrunglog.log")));
    }
    // With XDG_CONFIG_HOME empty, the fallback is HOME/.config.
    tUmgebung xdg("XDG_CONFIG_HOME", QString());
    tUmgebung home("HOME", dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(KonfigurationsDatei(programm),
              dir.filePath(QStringLiteral("home/.config/turnova6/listenfuehrung.cfg")));
}

// An installed program keeps its configuration with the user even where it could write beside
// itself (run by root, or unpacked into a folder of one's own).
TEST(ProgrammPfade, AnInstalledProgramNeverWritesIntoItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // usr/bin exists and the test can write to it, so the outcome depends only on the usr/bin plus
    // usr/share/turnova6 layout.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("usr/bin"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("usr/share/turnova6"))));
    const QString programm = dir.filePath(QStringLiteral("usr/bin/listenfuehrung"));
    // The shared data folder is found as ../share/turnova6 from the program's folder.
    EXPECT_EQ(GemeinsamerDatenOrdner(programm), dir.filePath(QStringLiteral("usr/share/turnova6")));
    tUmgebung xdg("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")));
    EXPECT_EQ(KonfigurationsDatei(programm), dir.filePath(QStringLiteral("xdg/turnova6/listenfuehrung.cfg")));
    EXPECT_EQ(StandardLogDatei(programm), dir.filePath(QStringLiteral("xdg/turnova6/listenfuehrunglog.log")));
}
