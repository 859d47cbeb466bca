// Widget tests run on Qt's offscreen platform with two monitors, on a workstation with the
// German short date format (the tests of the date check set their own).
#include <QApplication>
#include <gtest/gtest.h>

#include "app/Datumsformat.h"
#include "ui/Schriften.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TURNOVA_TEST_FIXTURES "/two-screens.json");
    QApplication app(argc, argv);
    Schriften::ProgrammSchriftSetzen(); // the windows are measured in the program's face
    ProgrammDatumsformat() = FormatAusLanginfo(QStringLiteral("%d.%m.%Y"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
