#include <climits>
#include <gtest/gtest.h>

#include "app/TextHelfer.h"

TEST(TextHelferTest, MitNullen) {
    struct {
        int zahl;
        int breite;
        const char* text;
    } faelle[] = {
        {5, 3, "005"},
        {0, 2, "00"},
        {123, 3, "123"},
        {12345, 3, "12345"},
        {7, 0, "7"},
        {7, -2, "7"},
        {-5, 3, "-05"},
        {-5, 2, "-5"},
        {-5, 1, "-5"},
        {-123, 3, "-123"},
        {INT_MAX, 12, "002147483647"},
        {INT_MIN, 12, "-02147483648"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(MitNullen(fall.zahl, fall.breite), QLatin1String(fall.text));
    }
}

TEST(TextHelferTest, SecondsToTextAndBack) {
    struct {
        int sekunden;
        const char* text;
    } faelle[] = {
        {0, ""},        {5, "0:05"},      {59, "0:59"},   {60, "1:00"},  {65, "1:05"},
        {750, "12:30"}, {6000, "100:00"}, {-65, "-1:05"}, {-5, "-0:05"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sekunden);
        EXPECT_EQ(SekundenAlsText(fall.sekunden), QLatin1String(fall.text));
    }
    EXPECT_EQ(SekundenAlsText(INT_MIN), QStringLiteral("-35791394:08"));
}

TEST(TextHelferTest, TextAlsSekunden) {
    struct {
        const char* text;
        int sekunden;
    } faelle[] = {
        {"04:30", 270}, {"00:00", 0}, {"12:05", 725}, {"99:59", 5999}, {"04:30:17", 270},
        {"04.30", 270}, // only the positions count
        {"04:3", 243},  {"4:30", 0},  {"04:", 0},     {"", 0},         {"ab:cd", 0},
        {"04:xx", 0},   {"-1:30", 0}, {" 4:30", 0},   {"04:+5", 0},    {"04: 5", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(TextAlsSekunden(QLatin1String(fall.text)), fall.sekunden);
    }
}

TEST(TextHelferTest, MinutenSekundenText) {
    EXPECT_EQ(MinutenSekundenText(4, 0), QStringLiteral("4:00"));
    EXPECT_EQ(MinutenSekundenText(0, 5), QStringLiteral("0:05"));
    EXPECT_EQ(MinutenSekundenText(12, 30), QStringLiteral("12:30"));
    EXPECT_EQ(MinutenSekundenText(1, 123), QStringLiteral("1:123"));
}
