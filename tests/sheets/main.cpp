// Sheet tests draw with fonts, which need a GUI application (offscreen, no window shown).
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "app/Datumsformat.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ProgrammDatumsformat() = FormatAusLanginfo(QStringLiteral("%d.%m.%Y"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
