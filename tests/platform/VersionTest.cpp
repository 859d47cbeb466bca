/*
 * Checks that VersionAlsZahl turns dotted version texts into one 64-bit number whose order follows
 * version order, and that the client's own version text converts to 6.0.25.0.
 */
#include <gtest/gtest.h>

#include "platform/Version.h"
#include "support/TestHilfen.h"

namespace {

// Packs four parts into 16-bit fields with the first part highest, so V(6, 0, 25, 0) is 6 << 48 |
// 25 << 16.
constexpr std::uint64_t V(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return a << 48 | b << 32 | c << 16 | d;
}

} // namespace

TEST(Version, AlsZahl) {
    // Unparsable text gives 0, missing parts count as zero, and a part above 65535 wraps, so 70000
    // becomes 4464.
    const std::pair<const char*, std::uint64_t> faelle[] = {
        {"6.0.25.0", V(6, 0, 25, 0)},
        {"6.1", V(6, 1, 0, 0)},
        {"7", V(7, 0, 0, 0)},
        {"", 0},
        {"abc", 0},
        {"6.0.70000.0", V(6, 0, 70000 % 65536, 0)},
        {"65536.99999999999999999999", V(0, 65535, 0, 0)},
        {"1.2.3.4.5", V(1, 2, 3, 4)},
        {"6..1", V(6, 0, 1, 0)},
        {"6.0.25.0beta", V(6, 0, 25, 0)},
        {"v6.1", V(0, 6, 1, 0)},
        {"6-0-25-3", V(6, 0, 25, 3)},
        {"6.", V(6, 0, 0, 0)},
    };
    for (const auto& [text, zahl] : faelle)
        EXPECT_EQ(VersionAlsZahl(QString::fromUtf8(text)), zahl) << text;
}

TEST(Version, Order) {
    EXPECT_GT(VersionAlsZahl(QStringLiteral("6.0.25.0")), VersionAlsZahl(QStringLiteral("6.0.17.9")));
    EXPECT_GT(VersionAlsZahl(QStringLiteral("6.1")), VersionAlsZahl(QStringLiteral("6.0.25.0")));
    EXPECT_GT(VersionAlsZahl(QStringLiteral("10.0")), VersionAlsZahl(QStringLiteral("9.9.9.9")));
    EXPECT_EQ(VersionAlsZahl(ClientVersionText()), V(6, 0, 25, 0));
}
