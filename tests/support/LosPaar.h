#pragma once
#include <array>
#include <gtest/gtest.h>
#include <utility>

#include "db/Dm1.h"
#include "progress/KampfCache.h"
#include "systems/Codes.h"

// The draw pair of a pre-pooled class of 20 filled as the completion of its four pools would fill
// it: one participant of each pool A-D stands in for its runner-up, A and C in fight 77, B and D
// in fight 78, both ready. Returns (participant, start number) for pools A-D and loads the cache
// again. Call it through ASSERT_NO_FATAL_FAILURE.
inline std::array<std::pair<int, int>, 4> LosPaarBesetzen(tKampfCache& cache, Tdm1& dm, int ag, int gk) {
    std::array<std::pair<int, int>, 4> zweiter{};
    cache.GetFromDB(ag, gk);
    EXPECT_EQ(cache.Kampf(77)->BereichPK, beLosPaar);
    EXPECT_EQ(cache.Kampf(78)->BereichPK, beLosPaar);
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
        const tEinKampf& k = *cache.Kampf(i);
        if (k.BereichPK == bePoolkampf && k.iPool >= 1 && k.iPool <= 4 && zweiter[k.iPool - 1].first == 0)
            zweiter[k.iPool - 1] = {k.Rot.PK, k.Rot.StartNR};
    }
    for (const auto& z : zweiter)
        EXPECT_GT(z.first, 0) << "a pool without participant";
    const auto besetzen = [&](int nr, std::pair<int, int> rot, std::pair<int, int> weiss) {
        dm.DBExecute(QStringLiteral("update Fortfuehrung set RotPK = %1, StartNRRot = %2, WeissPK = %3, "
                                    "StartNRWeiss = %4, Status = 1 where AltersgruppePK = %5 and "
                                    "GewichtsklassePK = %6 and KampfNR = %7")
                         .arg(rot.first)
                         .arg(rot.second)
                         .arg(weiss.first)
                         .arg(weiss.second)
                         .arg(ag)
                         .arg(gk)
                         .arg(nr),
                     false);
    };
    enum { A, B, C, D };
    besetzen(77, zweiter[A], zweiter[C]);
    besetzen(78, zweiter[B], zweiter[D]);
    cache.GetFromDB(ag, gk);
    return zweiter;
}
