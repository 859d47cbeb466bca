#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "Matte.h"
#include "conduct/Bedienung.h"

using enum tMattenzustand;

namespace {

QString Zeile(const tMatte& m) {
    return m.k.Stand();
}

} // namespace

// Scores a hold-down earns by its length, per rule version; the hold-down's holder is the first
// fighter, who may already hold a Waza-ari.
TEST(KampfDurchfuehrung, HoldDownScoresByRuleVersion) {
    struct {
        int regel;
        int wazaariVorher;
        bool golden;
        int sekunden;
        const char* stand;
        int signale;
    } faelle[] = {
        {0, 0, false, 9, "ksHaltegriffErsterTN 3:51 09 1: 0 0 0 0 2: 0 0 0 0", 0},
        {0, 0, false, 10, "ksHaltegriffErsterTN 3:50 10 1: 0 1 0 0 2: 0 0 0 0", 0},
        {0, 0, false, 19, "ksHaltegriffErsterTN 3:41 19 1: 0 1 0 0 2: 0 0 0 0", 0},
        {0, 0, false, 20, "ksUnterbrochen 3:40 20 1: 1 0 0 0 2: 0 0 0 0", 1},
        {0, 0, false, 30, "ksUnterbrochen 3:40 20 1: 1 0 0 0 2: 0 0 0 0", 1},
        // Rule 0 has no limit of two Waza-ari.
        {0, 1, false, 10, "ksHaltegriffErsterTN 3:50 10 1: 0 2 0 0 2: 0 0 0 0", 0},
        {1, 0, false, 10, "ksHaltegriffErsterTN 3:50 10 1: 0 0 1 0 2: 0 0 0 0", 0},
        {1, 0, false, 15, "ksHaltegriffErsterTN 3:45 15 1: 0 1 0 0 2: 0 0 0 0", 0},
        {1, 0, false, 20, "ksUnterbrochen 3:40 20 1: 1 0 0 0 2: 0 0 0 0", 1},
        {1, 1, false, 15, "ksUnterbrochen 3:45 15 1: 0 2 0 0 2: 0 0 0 0", 1},
        {1, 1, false, 25, "ksUnterbrochen 3:45 15 1: 0 2 0 0 2: 0 0 0 0", 1},
        {2, 0, false, 4, "ksHaltegriffErsterTN 3:56 04 1: 0 0 0 0 2: 0 0 0 0", 0},
        {2, 0, false, 5, "ksHaltegriffErsterTN 3:55 05 1: 0 0 1 0 2: 0 0 0 0", 0},
        {2, 0, false, 10, "ksHaltegriffErsterTN 3:50 10 1: 0 1 0 0 2: 0 0 0 0", 0},
        {2, 0, false, 20, "ksUnterbrochen 3:40 20 1: 1 0 0 0 2: 0 0 0 0", 1},
        {2, 1, false, 10, "ksUnterbrochen 3:50 10 1: 0 2 0 0 2: 0 0 0 0", 1},
        // Golden score (unlimited, counting up): the Yuko decides at 5 s.
        {2, 0, true, 5, "ksUnterbrochen 0:05 05 1: 0 0 1 0 2: 0 0 0 0", 1},
        {0, 0, true, 10, "ksHaltegriffErsterTN 0:10 10 1: 0 1 0 0 2: 0 0 0 0", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "rule " << fall.regel << " after " << fall.sekunden << " s");
        tMatte m(fall.regel);
        m.Aufrufen(fall.golden ? gtUnbegrenzt : gtKeinGoldeScore);
        if (fall.golden) {
            m.k.Hajime();
            m.Sekunden(240);
            ASSERT_EQ(m.k.KampfStatus(), ksZeitabgelaufen);
            m.k.GoldenScore();
            m.signale = 0;
        }
        m.k.ErsterKaempfer.fWazaari = fall.wazaariVorher;
        m.k.Hajime();
        m.k.Osaekomi(Rot);
        m.Sekunden(fall.sekunden);
        EXPECT_EQ(Zeile(m), QString::fromLatin1(fall.stand));
        EXPECT_EQ(m.signale, fall.signale);
        if (fall.signale) {
            EXPECT_FALSE(m.k.KampfzeitLaeuft());
            EXPECT_FALSE(m.k.OsaekomiLaeuft());
        }
    }
}

// The time runs out while a hold-down goes on: no signal yet, the hold-down decides the end.
TEST(KampfDurchfuehrung, TimeRunsOutDuringAHoldDown) {
    tMatte m;
    m.Aufrufen(gtKeinGoldeScore, 0, 3);
    m.k.Hajime();
    m.Sekunden(1);
    m.k.Osaekomi(Weiss);
    m.Sekunden(2);
    EXPECT_EQ(Zeile(m), "ksHaltegriffZweiterTN 0:00 02 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_FALSE(m.k.KampfzeitLaeuft());
    EXPECT_TRUE(m.k.OsaekomiLaeuft());
    EXPECT_EQ(m.signale, 0);
    m.Sekunden(3);
    EXPECT_EQ(Zeile(m), "ksHaltegriffZweiterTN 0:00 05 1: 0 0 0 0 2: 0 0 0 0");
    m.k.Toketa();
    EXPECT_EQ(Zeile(m), "ksZeitabgelaufen 0:00 05 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_FALSE(m.k.OsaekomiLaeuft());

    // A hold-down that reaches its score after the time is up ends the fight time with the signal.
    tMatte n;
    n.Aufrufen(gtKeinGoldeScore, 0, 3);
    n.k.Hajime();
    n.k.Osaekomi(Rot);
    n.Sekunden(20);
    EXPECT_EQ(Zeile(n), "ksZeitabgelaufen 0:00 20 1: 1 0 0 0 2: 0 0 0 0");
    EXPECT_EQ(n.signale, 1);
}

TEST(KampfDurchfuehrung, TimeUpGivesTheMatSignalOnce) {
    tMatte m;
    m.k.Mattennummer = 12;
    m.Aufrufen(gtKeinGoldeScore, 0, 5);
    m.k.Hajime();
    m.Sekunden(4);
    EXPECT_EQ(Zeile(m), "ksLaeuft 0:01 00 1: 0 0 0 0 2: 0 0 0 0");
    m.Sekunden(30);
    EXPECT_EQ(Zeile(m), "ksZeitabgelaufen 0:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_EQ(m.signale, 1);
    EXPECT_EQ(m.letzteMatte, 12);
    EXPECT_FALSE(m.k.KampfzeitLaeuft());
    // A Hajime with no time left (only possible outside the panel) never counts below 0:00.
    m.k.Hajime();
    m.Sekunden(3);
    EXPECT_EQ(m.k.Kampfzeit().InSekunden(), 0);
}

// Passing the hold-down moves what it earned so far; the count goes on.
TEST(KampfDurchfuehrung, PassingTheHoldDown) {
    struct {
        int regel;
        int sekunden;
        const char* stand;
    } faelle[] = {
        {0, 9, "ksHaltegriffZweiterTN 3:51 09 1: 0 0 0 0 2: 0 0 0 0"},
        {0, 12, "ksHaltegriffZweiterTN 3:48 12 1: 0 0 0 0 2: 0 1 0 0"},
        {1, 12, "ksHaltegriffZweiterTN 3:48 12 1: 0 0 0 0 2: 0 0 1 0"},
        {1, 17, "ksHaltegriffZweiterTN 3:43 17 1: 0 0 0 0 2: 0 1 0 0"},
        {2, 4, "ksHaltegriffZweiterTN 3:56 04 1: 0 0 0 0 2: 0 0 0 0"},
        {2, 7, "ksHaltegriffZweiterTN 3:53 07 1: 0 0 0 0 2: 0 0 1 0"},
        {2, 12, "ksHaltegriffZweiterTN 3:48 12 1: 0 0 0 0 2: 0 1 0 0"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "rule " << fall.regel << " after " << fall.sekunden << " s");
        tMatte m(fall.regel);
        m.Aufrufen();
        m.k.Hajime();
        m.k.Osaekomi(Rot);
        m.Sekunden(fall.sekunden);
        m.k.OsaekomiTauschen();
        EXPECT_EQ(Zeile(m), QString::fromLatin1(fall.stand));
        EXPECT_TRUE(m.k.OsaekomiLaeuft());
    }

    // After 12 s in rule 0 the new holder reaches Ippon at 20 s, the Waza-ari turning into it.
    tMatte m;
    m.Aufrufen();
    m.k.Hajime();
    m.k.Osaekomi(Rot);
    m.Sekunden(12);
    m.k.OsaekomiTauschen();
    m.Sekunden(8);
    EXPECT_EQ(Zeile(m), "ksUnterbrochen 3:40 20 1: 0 0 0 0 2: 1 0 0 0");

    // A hold-down that ended by its score is over: Yoshi has nothing to resume.
    EXPECT_FALSE(BedienungBerechnen(m.k, true).Yoshi);
    m.k.Yoshi();
    EXPECT_EQ(Zeile(m), "ksUnterbrochen 3:40 20 1: 0 0 0 0 2: 1 0 0 0");
    EXPECT_FALSE(m.k.OsaekomiLaeuft());
}

// A pass that gives the new holder a deciding score ends the hold-down as the clock would have:
// clocks stopped at the pass, the state of a scored hold-down, the mat signal.
TEST(KampfDurchfuehrung, DecidingSwapEndsTheHoldDown) {
    struct {
        const char* fall;
        int regel;
        int wazaariNeu; // the new holder's Waza-ari before the pass
        bool sonoMama;
        int sekunden;
        const char* stand; // 5 s after the pass
        int signale;
    } faelle[] = {
        {"second Waza-ari, rule 2", 2, 1, false, 12, "ksUnterbrochen 3:48 12 1: 0 0 0 0 2: 0 2 0 0", 1},
        {"second Waza-ari, rule 1", 1, 1, false, 17, "ksUnterbrochen 3:43 17 1: 0 0 0 0 2: 0 2 0 0", 1},
        {"second Waza-ari after Sono Mama", 2, 1, true, 12, "ksUnterbrochen 3:48 12 1: 0 0 0 0 2: 0 2 0 0",
         1},
        // Not deciding: the hold-down goes on for the new holder.
        {"first Waza-ari, rule 2", 2, 0, false, 12, "ksHaltegriffZweiterTN 3:43 17 1: 0 0 0 0 2: 0 1 0 0", 0},
        {"second Waza-ari, rule 0", 0, 1, false, 12, "ksHaltegriffZweiterTN 3:43 17 1: 0 0 0 0 2: 0 2 0 0",
         0},
        {"nothing earned yet", 2, 1, false, 3, "ksHaltegriffZweiterTN 3:52 08 1: 0 0 0 0 2: 0 1 1 0", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        tMatte m(fall.regel);
        m.Aufrufen();
        m.k.ZweiterKaempfer.fWazaari = fall.wazaariNeu;
        m.k.Hajime();
        m.k.Osaekomi(Rot);
        m.Sekunden(fall.sekunden);
        if (fall.sonoMama)
            m.k.SonoMama();
        m.k.OsaekomiTauschen();
        m.Sekunden(5);
        EXPECT_EQ(Zeile(m).toStdString(), fall.stand);
        EXPECT_EQ(m.signale, fall.signale);
        if (m.k.KampfStatus() == ksUnterbrochen) {
            EXPECT_FALSE(m.k.KampfzeitLaeuft());
            EXPECT_FALSE(m.k.OsaekomiLaeuft());
            EXPECT_FALSE(BedienungBerechnen(m.k, true).Yoshi);
        }
    }
}

// Yoshi resumes a hold-down that Sono Mama stopped (also after a Mate that followed), never one
// that is over.
TEST(KampfDurchfuehrung, YoshiOnlyForAStoppedHoldDown) {
    using A = tAufruf;
    struct {
        const char* fall;
        int regel;
        std::vector<std::variant<tAufruf, int>> ablauf; // calls and seconds
        bool yoshi;
    } faelle[] = {
        {"Sono Mama", 0, {A::Hajime, A::OsaekomiErster, 3, A::SonoMama}, true},
        {"Sono Mama, then Mate", 0, {A::Hajime, A::OsaekomiErster, 3, A::SonoMama, A::Mate}, true},
        {"Mate during the hold-down", 0, {A::Hajime, A::OsaekomiErster, 3, A::Mate}, true},
        {"Toketa, then Mate", 0, {A::Hajime, A::OsaekomiErster, 3, A::Toketa, A::Mate}, false},
        {"Toketa, time up, golden score",
         0,
         {A::Hajime, 200, A::OsaekomiErster, 3, A::Toketa, 37, A::GoldenScore},
         false},
        {"Sono Mama, Mate, Hajime, Mate",
         0,
         {A::Hajime, A::OsaekomiErster, 3, A::SonoMama, A::Mate, A::Hajime, A::Mate},
         false},
        {"ended by Ippon", 0, {A::Hajime, A::OsaekomiErster, 20}, false},
        {"ended by the second Waza-ari",
         1,
         {A::Hajime, A::OsaekomiErster, 15, A::Mate, A::Hajime, A::OsaekomiErster, 15},
         false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        tMatte m(fall.regel);
        m.Aufrufen(gtUnbegrenzt);
        for (const auto& schritt : fall.ablauf) {
            if (const int* s = std::get_if<int>(&schritt))
                m.Sekunden(*s);
            else
                m.k.Ausrufen(std::get<tAufruf>(schritt));
        }
        EXPECT_EQ(BedienungBerechnen(m.k, true).Yoshi, fall.yoshi) << Zeile(m).toStdString();
        // Yoshi where it is not offered changes nothing.
        const QString vorher = Zeile(m);
        m.k.Yoshi();
        if (!fall.yoshi) {
            m.Sekunden(2);
            EXPECT_EQ(Zeile(m), vorher);
        } else {
            EXPECT_TRUE(m.k.OsaekomiLaeuft());
        }
    }
}

// A stopped hold-down passes as stopped: the clocks stand, and Yoshi resumes it for the new holder.
TEST(KampfDurchfuehrung, PassingAStoppedHoldDown) {
    tMatte m;
    m.Aufrufen();
    m.k.Hajime();
    m.k.Osaekomi(Rot);
    m.Sekunden(11);
    m.k.SonoMama();
    m.k.OsaekomiTauschen();
    EXPECT_EQ(Zeile(m), "ksHaltegriffunterbrochenZweiterTN 3:49 11 1: 0 0 0 0 2: 0 1 0 0");
    EXPECT_FALSE(m.k.OsaekomiLaeuft());
    EXPECT_FALSE(m.k.KampfzeitLaeuft());
    m.k.Yoshi();
    m.Sekunden(9);
    EXPECT_EQ(Zeile(m), "ksUnterbrochen 3:40 20 1: 0 0 0 0 2: 1 0 0 0");
}

// A score the operator already took back is not taken again below zero.
TEST(KampfDurchfuehrung, TakingBackByTheClockStopsAtZero) {
    tMatte m(tSettings::RegelIjf2016);
    m.Aufrufen();
    m.k.Hajime();
    m.k.Osaekomi(Rot);
    m.Sekunden(12);
    m.k.ErsterKaempfer.fYuko = 0; // "-" of Yuko
    m.Sekunden(3);
    EXPECT_EQ(Zeile(m), "ksHaltegriffErsterTN 3:45 15 1: 0 1 0 0 2: 0 0 0 0");

    tMatte n;
    n.Aufrufen();
    n.k.Hajime();
    n.k.Osaekomi(Rot);
    n.Sekunden(12);
    n.k.ErsterKaempfer.fWazaari = 0;
    n.k.OsaekomiTauschen();
    EXPECT_EQ(Zeile(n), "ksHaltegriffZweiterTN 3:48 12 1: 0 0 0 0 2: 0 0 0 0");
}

TEST(KampfDurchfuehrung, GoldenScore) {
    // Unlimited: counts up from 0:00 and does not stop there.
    tMatte m;
    m.Aufrufen(gtUnbegrenzt);
    m.k.Hajime();
    m.Sekunden(240);
    m.k.GoldenScore();
    EXPECT_EQ(Zeile(m), "ksUnterbrochen 0:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_TRUE(m.k.GoldenscoreUnlimited);
    m.k.Hajime();
    m.Sekunden(75);
    EXPECT_EQ(Zeile(m), "ksLaeuft 1:15 00 1: 0 0 0 0 2: 0 0 0 0");
    m.k.Mate();
    EXPECT_EQ(m.k.GetGesamtKampfzeitFormatted(), "5:15");
    EXPECT_EQ(m.signale, 1);

    // Limited to 2:00: counts down and runs out again.
    tMatte n;
    n.Aufrufen(gtBegrenzt);
    n.k.Hajime();
    n.Sekunden(240);
    n.k.GoldenScore();
    EXPECT_EQ(Zeile(n), "ksUnterbrochen 2:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_TRUE(n.k.GoldenscoreLimited);
    n.k.Hajime();
    n.Sekunden(90);
    n.k.Mate();
    EXPECT_EQ(n.k.GetGesamtKampfzeitFormatted(), "5:30");
    n.k.Hajime();
    n.Sekunden(30);
    EXPECT_EQ(Zeile(n), "ksZeitabgelaufen 0:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_EQ(n.signale, 2);
}

// Reset in golden score goes back to the start of golden score and stays there; the seconds of
// golden score run before still count for the stored time.
TEST(KampfDurchfuehrung, ResetInGoldenScore) {
    struct {
        int typ;
        const char* nachReset;
        const char* gesamt;
    } faelle[] = {
        {gtUnbegrenzt, "0:00", "4:15"},
        {gtBegrenzt, "2:00", "4:15"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        tMatte m;
        m.Aufrufen(fall.typ);
        m.k.Hajime();
        m.Sekunden(240);
        m.k.GoldenScore();
        m.k.Hajime();
        m.Sekunden(10);
        m.k.Mate();
        m.k.ResetZeit();
        EXPECT_EQ(m.k.Kampfzeit().Formatted(), fall.nachReset);
        EXPECT_TRUE(m.k.IstGoldenScore());
        m.k.Hajime();
        m.Sekunden(5);
        m.k.Mate();
        EXPECT_EQ(m.k.GetGesamtKampfzeitFormatted(), fall.gesamt);
    }
}

TEST(KampfDurchfuehrung, TotalFightTime) {
    tMatte m;
    m.Aufrufen();
    m.k.Hajime();
    m.Sekunden(165);
    m.k.Mate();
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "1:15");
    EXPECT_EQ(m.k.GetGesamtKampfzeitFormatted(), "2:45");

    // A fight time set for this fight before it began is the length the duration counts from.
    tMatte n;
    n.Aufrufen();
    ASSERT_TRUE(n.k.IstKampfzeitAufanfang());
    n.k.KampfzeitSetzen(QStringLiteral("03:00"));
    EXPECT_EQ(n.k.Kampfzeit().Formatted(), "3:00");
    EXPECT_FALSE(n.k.IstKampfzeitAufanfang());
    n.k.Hajime();
    n.Sekunden(120);
    n.k.Mate();
    EXPECT_EQ(n.k.GetGesamtKampfzeitFormatted(), "2:00");
    // Reset goes back to the age group's time.
    n.k.ResetZeit();
    EXPECT_EQ(n.k.Kampfzeit().Formatted(), "4:00");
    EXPECT_EQ(n.k.GetGesamtKampfzeitFormatted(), "0:00");
}

// Stopping keeps the part of a second already run: no time is lost at Mate or Sono Mama.
TEST(KampfDurchfuehrung, StartedSecondAcrossInterruptions) {
    tMatte m;
    m.Aufrufen();
    m.k.Hajime();
    m.Warte(2600);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:58");
    m.k.Mate();
    m.Warte(10000);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:58");
    m.k.Hajime();
    m.Warte(399);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:58");
    m.Warte(1);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:57");

    // The same for the hold-down clock across Sono Mama and Yoshi; both clocks keep their own phase.
    m.Warte(300); // fight clock 0.3 s into its second
    m.k.Osaekomi(Rot);
    m.Warte(1700);
    EXPECT_EQ(m.k.OsaekomiSekunden(), 1);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:55");
    m.k.SonoMama(); // the fight clock had just ticked, the hold-down clock was 0.7 s in
    m.Warte(5000);
    m.k.Yoshi();
    m.Warte(299);
    EXPECT_EQ(m.k.OsaekomiSekunden(), 1);
    m.Warte(1);
    EXPECT_EQ(m.k.OsaekomiSekunden(), 2);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:55");
    m.Warte(700);
    EXPECT_EQ(m.k.Kampfzeit().Formatted(), "3:54");

    // Hajime starts a new hold-down count from a whole second.
    m.k.Mate();
    m.k.Hajime();
    EXPECT_EQ(m.k.OsaekomiSekunden(), 0);
    m.k.Osaekomi(Weiss);
    m.Warte(999);
    EXPECT_EQ(m.k.OsaekomiSekunden(), 0);
    m.Warte(1);
    EXPECT_EQ(m.k.OsaekomiSekunden(), 1);
}

TEST(KampfDurchfuehrung, SoreMadeAndScorePoints) {
    struct tZaehler {
        int i, w, y, s;
    };
    struct {
        int regel;
        int shido;
        tZaehler erster;
        tZaehler zweiter;
        tSeite sieger;
        int punkte;
    } faelle[] = {
        {0, 3, {0, 0, 0, 0}, {0, 0, 0, 0}, Rot, 1},
        {0, 3, {0, 0, 0, 2}, {0, 0, 0, 1}, Weiss, 1},
        {0, 3, {0, 1, 0, 0}, {0, 0, 0, 0}, Rot, 7},
        {1, 3, {0, 1, 0, 0}, {0, 0, 0, 0}, Rot, 7},
        {2, 3, {0, 1, 0, 0}, {0, 0, 0, 0}, Rot, 7},
        {0, 3, {0, 3, 0, 0}, {1, 0, 0, 0}, Weiss, 10},
        {1, 3, {0, 0, 0, 0}, {0, 0, 1, 2}, Weiss, 5},
        {1, 3, {0, 2, 0, 0}, {0, 0, 3, 0}, Rot, 10},
        {1, 3, {0, 1, 0, 3}, {0, 1, 2, 0}, Weiss, 10},
        {0, 3, {0, 0, 0, 0}, {0, 0, 0, 3}, Rot, 10},
        {0, 4, {0, 0, 0, 0}, {0, 0, 0, 3}, Rot, 1},
        {2, 3, {0, 2, 0, 0}, {0, 1, 0, 0}, Rot, 10},
        {2, 3, {0, 0, 0, 3}, {0, 0, 0, 0}, Weiss, 10},
        {2, 3, {0, 0, 1, 0}, {0, 0, 2, 0}, Weiss, 5},
        {2, 3, {0, 1, 0, 0}, {0, 1, 0, 1}, Rot, 1},
        // Hansoku-make loses whatever the scores, under every rule version and penalty limit.
        {2, 3, {0, 1, 0, 3}, {0, 0, 0, 0}, Weiss, 10},
        {0, 3, {1, 0, 0, 3}, {0, 0, 0, 1}, Weiss, 10},
        {1, 4, {0, 2, 0, 0}, {0, 0, 0, 4}, Rot, 10},
        {0, 4, {0, 0, 0, 0}, {0, 1, 0, 4}, Rot, 10},
        {2, 4, {0, 1, 0, 4}, {0, 0, 1, 3}, Weiss, 10},
    };
    int zeile = 0;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "row " << zeile++);
        tMatte m(fall.regel, fall.shido);
        m.Aufrufen();
        auto setzen = [](tKaempfer& k, const tZaehler& z) {
            k.fIppon = z.i;
            k.fWazaari = z.w;
            k.fYuko = z.y;
            k.fStrafen = z.s;
        };
        setzen(m.k.ErsterKaempfer, fall.erster);
        setzen(m.k.ZweiterKaempfer, fall.zweiter);
        EXPECT_EQ(m.k.SoreMade(), fall.sieger);
        EXPECT_EQ(m.k.Kampf.SiegerFarbe, fall.sieger);
        EXPECT_EQ(m.k.GetWertungspunkteSieger(), fall.punkte);
    }
}

TEST(KampfDurchfuehrung, PrepareTakeOverAndGiveBack) {
    tMatte m;
    EXPECT_EQ(m.k.KampfStatus(), ksInaktiv);
    // Preparing without waking the control leaves it as it is.
    m.k.VorbereitungSetzen(tMatte::Begegnung(3), tMatte::Klasse(), false);
    EXPECT_EQ(m.k.KampfStatus(), ksInaktiv);
    m.k.VorbereitungSetzen(tMatte::Begegnung(3), tMatte::Klasse(), true);
    EXPECT_EQ(m.k.KampfStatus(), ksVorbereitung);
    m.k.VorbereitungUebernehmen();
    EXPECT_EQ(m.k.Kampf.KampfNR, 3);
    EXPECT_EQ(m.k.Kampf.Status, 14);
    EXPECT_EQ(m.k.Kampf.Rot.PK, 13);
    EXPECT_EQ(m.k.Gewichtsklasse.Bezeichnung, "-66 kg");
    EXPECT_FALSE(m.k.KampfVorbereitet());
    EXPECT_EQ(Zeile(m), "ksAufgerufen 4:00 00 1: 0 0 0 0 2: 0 0 0 0");

    m.k.Hajime();
    m.k.Osaekomi(Rot);
    m.Sekunden(12);
    m.k.Mate();
    m.k.ZweiterKaempfer.fStrafen = 2;
    // The next fight, prepared while this one runs, starts from nothing.
    m.k.VorbereitungSetzen(tMatte::Begegnung(4), tMatte::Klasse(gtKeinGoldeScore, 3, 0), true);
    EXPECT_EQ(m.k.KampfStatus(), ksUnterbrochen);
    m.k.VorbereitungUebernehmen();
    EXPECT_EQ(Zeile(m), "ksAufgerufen 3:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_EQ(m.k.OsaekomiFarbe(), KeineSeite);

    // Dropping a running fight stops its clocks.
    m.k.Hajime();
    m.k.Osaekomi(Weiss);
    m.Sekunden(3);
    m.k.BegegnungZuruecknehmen();
    m.Sekunden(30);
    EXPECT_EQ(Zeile(m), "ksVorbereitung 0:00 00 1: 0 0 0 0 2: 0 0 0 0");
    EXPECT_FALSE(m.k.KampfAufMatte());
    EXPECT_FALSE(m.k.KampfzeitLaeuft());
    EXPECT_FALSE(m.k.OsaekomiLaeuft());

    m.k.VorbereitungSetzen(tMatte::Begegnung(5), tMatte::Klasse(), true);
    m.k.VorbereitungZuruecknehmen();
    EXPECT_FALSE(m.k.KampfVorbereitet());
    EXPECT_EQ(m.k.GewichtsklasseVorbereiten.Bezeichnung, QString());
}

// Every change is reported once, a tick that only counts as its clock alone, so that a display
// can redraw just that; a tick that scores or ends something reports the state.
TEST(KampfDurchfuehrung, ChangesAreReported) {
    tMatte m(tSettings::RegelIjf2025);
    QList<unsigned> meldungen;
    const int nummer = m.k.Beobachten([&](unsigned a) { meldungen << a; });
    m.Aufrufen();
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_EQ(meldungen.back(), unsigned(aeBegegnung));
    meldungen.clear();
    m.k.Hajime();
    m.Sekunden(3);
    m.k.Osaekomi(Rot);
    m.Sekunden(5); // the fifth second gives the Yuko
    m.k.WertungAendern(Weiss, tWertung::Strafe, true);
    const QList<unsigned> erwartet = {
        aeZustand,  aeKampfzeit, aeKampfzeit, aeKampfzeit, aeZustand,  aeKampfzeit, aeOsaekomi, aeKampfzeit,
        aeOsaekomi, aeKampfzeit, aeOsaekomi,  aeKampfzeit, aeOsaekomi, aeKampfzeit, aeZustand,  aeZustand};
    EXPECT_EQ(meldungen, erwartet);
    EXPECT_EQ(Zeile(m), "ksHaltegriffErsterTN 3:52 05 1: 0 0 1 0 2: 0 0 0 1");

    m.k.NichtMehrBeobachten(nummer);
    meldungen.clear();
    m.Sekunden(2);
    EXPECT_TRUE(meldungen.isEmpty());
}
