/*
 * Checks the text form of timestamps. ZeitStempelAlsText writes a D, then the date, then the time
 * with four-place milliseconds, and TextAlsZeitStempel reads that text back. Bad input leads to
 * two different results.
 */
#include <gtest/gtest.h>

#include "platform/ZeitStempel.h"
#include "support/TestHilfen.h"

namespace {

// Builds a local date-time; the time fields default to midnight.
QDateTime Zeit(int j, int m, int t, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(j, m, t), QTime(h, mi, s, ms));
}

} // namespace

TEST(ZeitStempel, Origin) {
    EXPECT_EQ(DatumZeitUrsprung(), Zeit(1899, 12, 30));
}

TEST(ZeitStempel, AlsText) {
    // 45 ms is written as 0045, so the last field is milliseconds padded to four places, not a
    // decimal fraction.
    EXPECT_EQ(ZeitStempelAlsText(Zeit(2026, 1, 5, 9, 7, 3)), QStringLiteral("D2026-01-05-09:07:03:0000"));
    EXPECT_EQ(ZeitStempelAlsText(Zeit(2026, 12, 31, 23, 59, 58, 45)),
              QStringLiteral("D2026-12-31-23:59:58:0045"));
}

TEST(ZeitStempel, AusText) {
    // Text of the right shape with a wrong leading letter or an impossible date, hour or
    // millisecond gives the origin. Text that is too short or has a non-digit in a number gives
    // this fixed late moment.
    const QDateTime ersatz = Zeit(2199, 12, 31, 12);
    const std::pair<const char*, QDateTime> faelle[] = {
        {"D2026-01-05-09:07:03:0045", Zeit(2026, 1, 5, 9, 7, 3, 45)},
        {"D2026-01-05-09:07:03:0", Zeit(2026, 1, 5, 9, 7, 3)},
        {"X2026-01-01-00:00:00:0000", DatumZeitUrsprung()},
        {"D2026-02-30-12:00:00:0000", DatumZeitUrsprung()},
        {"D2026-01-05-24:00:00:0000", DatumZeitUrsprung()},
        {"D2026-01-05-09:07:03:1000", DatumZeitUrsprung()},
        {"D20x6-01-01-00:00:00:0000", ersatz},
        {"D2026-01-05", ersatz},
        {"D2026-01-05-09:07:03:", ersatz},
        {"", ersatz},
        // The fallback applies before the first character is looked at.
        {"X20x6-01-01-00:00:00:0000", ersatz},
    };
    for (const auto& [text, zeit] : faelle)
        EXPECT_EQ(TextAlsZeitStempel(QString::fromUtf8(text)), zeit) << text;
}

TEST(ZeitStempel, RoundTrip) {
    // Years below 1000 (and before year 1) keep the year's four places.
    const QDateTime zeiten[] = {Zeit(2031, 7, 4, 18, 30, 1, 999), Zeit(226, 1, 5, 9, 7, 3), Zeit(7, 2, 1),
                                Zeit(-45, 3, 15, 12)};
    for (const QDateTime& zeit : zeiten)
        EXPECT_EQ(TextAlsZeitStempel(ZeitStempelAlsText(zeit)), zeit)
            << ZeitStempelAlsText(zeit).toStdString();
    EXPECT_EQ(ZeitStempelAlsText(Zeit(226, 1, 5)), QStringLiteral("D0226-01-05-00:00:00:0000"));
}
