#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"

// The language file is kept between lookups; a change to it must still show at the next lookup,
// whether it changed the file's modification time, its size or whether it exists at all.
TEST(Uebersetzer, AChangedLanguageFileTakesEffectAtTheNextLookup) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("german.ini"));
    const QDateTime zeit = QDateTime::currentDateTime().addSecs(-60);
    struct tSchritt {
        const char* name;
        const char* inhalt; // nullptr: the file is removed
        int sekunden;       // its modification time after zeit
        const char* erwartet;
    };
    const tSchritt schritte[] = {
        {"first reading", "[S]\nk=eins\n", 0, "eins"},
        {"same size, later time", "[S]\nk=zwei\n", 1, "zwei"},
        {"other size, same time", "[S]\nk=dreier\n", 1, "dreier"},
        {"removed", nullptr, 0, "Standard"},
        {"there again", "[S]\nk=vier\n", 0, "vier"},
    };
    const tUebersetzer uebersetzer(ordner.path(), QStringLiteral("DE"));
    for (const tSchritt& s : schritte) {
        SCOPED_TRACE(s.name);
        if (s.inhalt) {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(s.inhalt);
            datei.close();
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            ASSERT_TRUE(datei.setFileTime(zeit.addSecs(s.sekunden), QFileDevice::FileModificationTime));
        } else {
            ASSERT_TRUE(QFile::remove(pfad));
        }
        EXPECT_EQ(
            uebersetzer.Uebersetzen(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("Standard")),
            QString::fromUtf8(s.erwartet));
        // A second translator on the same folder reads the same.
        EXPECT_EQ(tUebersetzer(ordner.path(), QStringLiteral("DE"))
                      .Uebersetzen(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("Standard")),
                  QString::fromUtf8(s.erwartet));
    }
}
