#include <QMap>
#include <gtest/gtest.h>

#include "app/Uebersetzer.h"
#include "systems/Lose.h"

TEST(Lose, DrawingGivesEachLotOfTheRangeOnce) {
    tLosZufall zufall(3);
    for (int anzahl : {1, 3, 7}) {
        QVector<int> lose = LoseZiehen(25, anzahl, zufall);
        std::sort(lose.begin(), lose.end());
        QVector<int> erwartet;
        for (int i = 0; i < anzahl; ++i)
            erwartet << 25 + i;
        EXPECT_EQ(lose, erwartet);
    }
    EXPECT_TRUE(LoseZiehen(1, 0, zufall).isEmpty());
}

// Every order of four entries comes up equally often: chi-square over 24 000 draws against the
// 0.1 % bound of 23 degrees of freedom (49.7). A draw that prefers some orders, such as swapping
// each entry with any entry, lands far above it.
TEST(Lose, EveryOrderIsEquallyLikely) {
    tLosZufall zufall(20260101);
    constexpr int kZiehungen = 24000;
    QMap<QVector<int>, int> haeufigkeit;
    for (int i = 0; i < kZiehungen; ++i)
        ++haeufigkeit[LoseZiehen(1, 4, zufall)];
    ASSERT_EQ(haeufigkeit.size(), 24);
    const double erwartet = kZiehungen / 24.0;
    double chiQuadrat = 0;
    for (int n : haeufigkeit)
        chiQuadrat += (n - erwartet) * (n - erwartet) / erwartet;
    EXPECT_LT(chiQuadrat, 49.7);

    // The same bound rejects a biased draw of the same size, so the test can tell them apart.
    QMap<QVector<int>, int> schief;
    for (int i = 0; i < kZiehungen; ++i) {
        QVector<int> v{1, 2, 3, 4};
        for (int k = 0; k < 4; ++k)
            std::swap(v[k], v[zufall.Zahl(4)]);
        ++schief[v];
    }
    double chiSchief = 0;
    for (int n : schief)
        chiSchief += (n - erwartet) * (n - erwartet) / erwartet;
    EXPECT_GT(chiSchief, 49.7);
}

TEST(Lose, CheckNamesTheFirstRowWithoutOrWithARepeatedLot) {
    struct tFall {
        QVector<int> lose;
        int nummer, zeile, los;
    };
    const tFall faelle[] = {
        {{25, 26, 27}, 0, -1, 0},
        {{25, 26, 26}, 10051, 2, 26},
        {{25, 0, 26}, 10050, 1, 0},
        {{26, 26, 0}, 10051, 1, 26},
        {{}, 0, -1, 0},
    };
    for (const tFall& f : faelle) {
        const tLosPruefung p = LosePruefen(f.lose);
        EXPECT_EQ(p.Nummer, f.nummer);
        EXPECT_EQ(p.Zeile, f.zeile);
        EXPECT_EQ(p.Los, f.los);
        EXPECT_EQ(p.Ok(), f.nummer == 0);
    }
    const tUebersetzer deutsch;
    EXPECT_EQ(LosPruefungText(LosePruefen({25, 26, 26}), deutsch),
              QStringLiteral("Die Losnummer 26 wurde mehrfach vergeben!"));
    EXPECT_EQ(LosPruefungText(LosePruefen({0}), deutsch),
              QStringLiteral("Bitte vergeben Sie für jeden Eintrag eine Losnummer!"));
}
