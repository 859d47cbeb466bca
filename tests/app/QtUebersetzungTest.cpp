#include <QCoreApplication>
#include <gtest/gtest.h>

#include "app/QtUebersetzung.h"
#include "app/Uebersetzer.h"

// Qt's own texts (here the cancel button of its standard dialogs) follow every change of the
// program language, and go back to English when a language has no catalogue.
TEST(QtUebersetzung, QtTextsFollowTheProgramLanguage) {
    const auto abbrechen = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto oeffnen = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    ASSERT_EQ(abbrechen(), QStringLiteral("Cancel"));
    tQtUebersetzung qt;
    tUebersetzer uebersetzer;
    uebersetzer.SetSprachWechsel([&qt](const QString& code) { qt.SpracheSetzen(code); });
    const struct {
        const char* code;
        const char* abbrechen;
        const char* suchen;
    } faelle[] = {
        {"DE", "Abbrechen", "Suchen in:"},
        {"EN", "Cancel", "Look in:"},
        {"DE", "Abbrechen", "Suchen in:"},
        {"XX", "Cancel", "Look in:"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.code);
        uebersetzer.SetSprachCode(QLatin1String(fall.code));
        EXPECT_EQ(abbrechen(), QString::fromUtf8(fall.abbrechen));
        EXPECT_EQ(oeffnen(), QString::fromUtf8(fall.suchen));
    }
    uebersetzer.SetSprachCode(QStringLiteral("DE"));
    {
        tQtUebersetzung nurKurz;
        EXPECT_TRUE(nurKurz.SpracheSetzen(QStringLiteral("DE")));
    }
    // A catalogue goes with its owner; the other one stays.
    EXPECT_EQ(abbrechen(), QStringLiteral("Abbrechen"));
}
