#include <gtest/gtest.h>

#include "ModellTestHilfen.h"
#include "model/Gewichtsklasse.h"

namespace {

class GewichtsklasseTest : public tModellTest {};

} // namespace

TEST_P(GewichtsklasseTest, LimitsInGramsAndMissingLimits) {
    const struct {
        tGKZeile zeile;
        int kleiner, groesser;
    } faelle[] = {
        {{1, 1, QStringLiteral("-66,5 kg"), 66, 500, {}, {}}, 66500, -1},
        {{1, 2, QStringLiteral("-66 kg"), 66, {}, {}, {}}, 66000, -1},
        {{1, 3, QStringLiteral("+100 kg"), {}, {}, 100, 0}, -1, 100000},
        {{1, 4, QStringLiteral("55-60 kg"), 60, 0, 55, 250}, 60000, 55250},
        // A gram part without its kilograms is no limit.
        {{1, 5, QStringLiteral("Offen"), {}, 300, {}, 700}, -1, -1},
    };
    for (const auto& f : faelle)
        Gewichtsklasse(f.zeile);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile.bezeichnung.toStdString());
        tGewichtsklasse g;
        ASSERT_TRUE(g.GetFromDB(k->dm, f.zeile.pk, 1, false));
        EXPECT_EQ(g.Gewichtkleiner, f.kleiner);
        EXPECT_EQ(g.GewichtGroesser, f.groesser);
        EXPECT_EQ(g.Bezeichnung, f.zeile.bezeichnung);
    }
}

TEST_P(GewichtsklasseTest, GetFromDBReadsTheWorkingColumns) {
    Sql(QStringLiteral(
        "insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "Datum, "
        "ForReference, Identifikation, KampfumPlatz3, KampfumPlatz5, MaxJGJ, MaxVorgepoolt, Status, "
        "WettkampfsystemPK, WettkampfsystemTypPK, Weitermelden) values "
        "(2, 5, '-73 kg', 73, '2024-05-11 09:30:00', 1, 'M-73', -1, 1, 5, NULL, 3, 12, 1, 4), "
        "(2, 6, '-81 kg', 81, NULL, 0, NULL, 1, -1, 6, 10, 2, NULL, 4, 0)"));
    tGewichtsklasse g;
    ASSERT_TRUE(g.GetFromDB(k->dm, 5, 2, false));
    EXPECT_EQ(g.PK, 5);
    EXPECT_EQ(g.AltersgruppePK, 2);
    EXPECT_EQ(g.DBDatum, QDateTime(QDate(2024, 5, 11), QTime(9, 30)));
    EXPECT_TRUE(g.DBForReference);
    EXPECT_EQ(g.DBIdentifikation, QStringLiteral("M-73"));
    EXPECT_EQ(g.DBKampfumPlatz3, -1);
    EXPECT_EQ(g.DBKampfUmPlatz5, 1);
    EXPECT_EQ(g.DBMaxJGJ, 5);
    EXPECT_EQ(g.DBMaxVorgepoolt, -1);
    EXPECT_EQ(g.Status, 3);
    EXPECT_EQ(g.WettkampfsystemPK, 12);
    EXPECT_EQ(g.WettkampfsystemTypPK, 1);
    EXPECT_EQ(g.DBWeitermelden, 4);

    ASSERT_TRUE(g.GetFromDB(k->dm, 6, 2, false));
    EXPECT_FALSE(g.DBDatum.isValid());
    EXPECT_FALSE(g.DBForReference);
    EXPECT_EQ(g.DBMaxVorgepoolt, 10);
    EXPECT_EQ(g.WettkampfsystemPK, -1);
    EXPECT_EQ(g.Status, 2);

    tGewichtsklasse kopie;
    kopie.Assign(g);
    EXPECT_TRUE(static_cast<const tGewichtsklassenWerte&>(kopie) == g);
    EXPECT_EQ(kopie.PK, 6);
    EXPECT_EQ(kopie.AltersgruppePK, 2);
    EXPECT_EQ(kopie.Bezeichnung, QStringLiteral("-81 kg"));
    EXPECT_EQ(kopie.Gewichtkleiner, 81000);
    EXPECT_EQ(kopie.DBKampfUmPlatz5, -1);
    EXPECT_EQ(kopie.DBMaxJGJ, 6);
    EXPECT_EQ(kopie.DBMaxVorgepoolt, 10);
    EXPECT_EQ(kopie.WettkampfsystemTypPK, 4);
}

TEST_P(GewichtsklasseTest, MissingClassLeavesTheObjectAsItWas) {
    Gewichtsklasse({1, 1, QStringLiteral("-66 kg"), 66, {}, {}, {}, 3});
    tGewichtsklasse g;
    g.Bezeichnung = QStringLiteral("vorher");
    EXPECT_FALSE(g.GetFromDB(k->dm, 1, 2, false)); // right class, wrong age group
    EXPECT_FALSE(g.GetFromDB(k->dm, 1, 1, true));  // no template row
    EXPECT_EQ(g.PK, -1);
    EXPECT_EQ(g.WettkampfsystemPK, -1);
    EXPECT_EQ(g.Bezeichnung, QStringLiteral("vorher"));
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
}

TEST_P(GewichtsklasseTest, TemplateClassTakesOnlyNameAndWholeKilograms) {
    Sql(QStringLiteral(
        "insert into DefGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "GewichtGroesser) values (4, 2, '-48 kg', 48, NULL)"));
    tGewichtsklasse g;
    g.Status = 3;
    g.DBMaxVorgepoolt = 8;
    g.WettkampfsystemPK = 12;
    ASSERT_TRUE(g.GetFromDB(k->dm, 2, 4, true));
    EXPECT_EQ(g.PK, 2);
    EXPECT_EQ(g.AltersgruppePK, 4);
    EXPECT_EQ(g.Bezeichnung, QStringLiteral("-48 kg"));
    EXPECT_EQ(g.Gewichtkleiner, 48000);
    EXPECT_EQ(g.GewichtGroesser, -1);
    EXPECT_TRUE(g.DBForReference);
    EXPECT_EQ(g.Status, 0);
    EXPECT_EQ(g.DBMaxVorgepoolt, -1);
    EXPECT_EQ(g.WettkampfsystemPK, 12); // not a template column
}

MODELL_TEST_BEIDE_DATENBANKEN(GewichtsklasseTest);

TEST(Gewichtsklasse, BezeichnungWithoutKg) {
    const struct {
        const char* bezeichnung;
        const char* ohneKg;
    } faelle[] = {{"-66 kg", "-66"},       {"+100 Kg", "+100"}, {"u15 -40 KG Mädchen", "U15 -40"},
                  {"-60kg", "-60KG"},      {"Offen", "OFFEN"},  {"", ""},
                  {"-57 kg / 2 kg", "-57"}};
    for (const auto& f : faelle) {
        tGewichtsklasse g;
        g.Bezeichnung = QString::fromUtf8(f.bezeichnung);
        EXPECT_EQ(g.BezeichnungOhneKg(), QString::fromUtf8(f.ohneKg)) << f.bezeichnung;
    }
}
