#include <gtest/gtest.h>

#include "support/TestDatenbank.h"
#include "systems/Codes.h"

TEST(Codes, SignRuleDecidesWhichVariantApplies) {
    struct tFall {
        int zeile, klasse;
        bool gilt;
    };
    // Class -1: has the fight; class 1: has it not; 0 would take every variant.
    const tFall faelle[] = {
        {0, -1, true},
        {1, -1, true},
        {-1, -1, false},
        {0, 1, true},
        {1, 1, false},
        {-1, 1, true},
        {1, 0, true},
        {-1, 0, true},
        {2, -3, true},
        {-2, -3, false},
        {0, 0, true},
        {1 << 20, 1 << 20, false},
        {-(1 << 20), 1 << 20, true},
    };
    for (const tFall& f : faelle)
        EXPECT_EQ(ZeileGiltFuerKlasse(f.zeile, f.klasse), f.gilt) << f.zeile << " * " << f.klasse;
}

TEST(Codes, TypesAndRanges) {
    EXPECT_EQ(TypBlatttitel(stDoppelKO), QStringLiteral("Doppel-KO-System"));
    EXPECT_EQ(TypBlatttitel(stVorgepooltNJV), QStringLiteral("Vorgepooltes System NJV"));
    EXPECT_EQ(TypZuGrossFehlerNummer(stJederGegenJeden), 2361);
    EXPECT_EQ(TypZuGrossFehlerText(stJederGegenJeden), QStringLiteral("Zu viele Teilnehmer JGJ "));
    EXPECT_EQ(TypZuGrossFehlerNummer(stKOOhneTrostrunde), 2367);
    EXPECT_EQ(TypZuGrossFehlerText(stVorgepooltNJV), QStringLiteral("Zu viele Teilnehmer VorgepooltNJV"));
    // Every type 1..9 has its own title and error number; others have none.
    QSet<int> nummern;
    for (int typ = 1; typ <= 9; ++typ) {
        EXPECT_FALSE(TypBlatttitel(typ).isEmpty()) << typ;
        nummern.insert(TypZuGrossFehlerNummer(typ));
    }
    EXPECT_EQ(nummern.size(), 9);
    for (int typ : {0, 10, -1}) {
        EXPECT_TRUE(TypBlatttitel(typ).isEmpty());
        EXPECT_EQ(TypZuGrossFehlerNummer(typ), 0);
    }

    EXPECT_FALSE(IstStichkampfBereich(91));
    EXPECT_TRUE(IstStichkampfBereich(92));
    EXPECT_TRUE(IstStichkampfBereich(96));
    EXPECT_FALSE(IstStichkampfBereich(beLosPaar));
    EXPECT_FALSE(IstStichkampfBereich(bePoolkampf));
    EXPECT_EQ(StichkampfBereichsListe(), QStringLiteral("92, 93, 94, 95, 96"));
    EXPECT_FALSE(IstGesperrt(ksErgebnis));
    EXPECT_TRUE(IstGesperrt(4));
    EXPECT_TRUE(IstGesperrt(12));
    EXPECT_FALSE(IstGesperrt(ksVorbereitet));
}

class CodesDbTest : public ::testing::TestWithParam<tDbArt> {};

TEST_P(CodesDbTest, LookupsGiveEmptyWhenThereIsNoRow) {
    tTestDatenbank db(GetParam(), QStringLiteral("6.0.25.0"));
    ASSERT_TRUE(db.Bereit());
    auto k = db.Klient();
    // Keys no real system uses, so the rows a new database brings along do not interfere.
    k->dm.DBExecute(QStringLiteral(
        "Begin Transaction; insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Status) values "
        "(2, 7, 3); insert into DefWettkampfsystemTyp (TypPK, Bezeichnung, MinTN, MaxTN) values (77, "
        "'Test''typ', "
        "1, 6); insert into DefWettkampfsystem (WettkampfsystemPK, TypPK, Bezeichnung, MinTN, MaxTN) values "
        "(97, 77, 'Testsystem 3', 3, 3); Commit Transaction"));
    EXPECT_EQ(KlassenStatus(k->dm, 2, 7), gsListenfuehrung);
    EXPECT_EQ(KlassenStatus(k->dm, 2, 8), -1);
    EXPECT_EQ(SystemBezeichnung(k->dm, 97), QStringLiteral("Testsystem 3"));
    EXPECT_EQ(SystemBezeichnung(k->dm, 98), QString());
    EXPECT_EQ(TypBezeichnung(k->dm, 77), QStringLiteral("Test'typ"));
    EXPECT_EQ(TypBezeichnung(k->dm, 78), QString());
}

INSTANTIATE_TEST_SUITE_P(Databases, CodesDbTest, ::testing::Values(tDbArt::SQLite, tDbArt::PostgreSQL),
                         [](const auto& info) { return std::string(DbArtName(info.param)); });
