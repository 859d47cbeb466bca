#include <gtest/gtest.h>

#include "ui/FensterLage.h"

// Where the main window opens, from what was remembered and the monitors there are now.
TEST(FensterLage, PlaceFromMemoryAndMonitors) {
    const QList<QRect> zwei{QRect(0, 0, 1280, 1000), QRect(1280, 0, 1920, 1050)};
    const QList<QRect> klein{QRect(0, 0, 1024, 740)};
    const QSize groesse(1240, 758);
    const struct {
        const char* name;
        QRect gemerkt;
        bool maximiert;
        QList<QRect> monitore;
        QRect rechteck; // invalid: its own bounds
        bool ergebnisMaximiert;
    } faelle[] = {
        {"nothing remembered", QRect(), false, zwei, QRect(), false},
        {"nothing remembered, small screen", QRect(), false, klein, QRect(), true},
        {"remembered on the second monitor", QRect(1400, 50, 1300, 800), false, zwei,
         QRect(1400, 50, 1300, 800), false},
        {"remembered maximised", QRect(10, 20, 1240, 758), true, zwei, QRect(10, 20, 1240, 758), true},
        {"its monitor is gone", QRect(1400, 50, 1300, 800), false, klein, QRect(), true},
        {"its monitor is gone, the first is big enough", QRect(3300, 50, 1300, 800), false, zwei, QRect(),
         false},
        {"larger than its monitor now",
         QRect(0, 0, 1240, 900),
         false,
         {QRect(0, 0, 1280, 800)},
         QRect(0, 0, 1240, 758),
         true},
        {"no monitor at all", QRect(0, 0, 1240, 758), false, {}, QRect(), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const tFensterPlatz platz = FensterPlatz(fall.gemerkt, fall.maximiert, fall.monitore, groesse);
        EXPECT_EQ(platz.Rechteck, fall.rechteck);
        EXPECT_EQ(platz.Maximiert, fall.ergebnisMaximiert);
    }
}
