#include <gtest/gtest.h>

#include "ModellTestHilfen.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"

namespace {

class AltersgruppeTest : public tModellTest {};

QList<int> Schluessel(const tGewichtsklassenListe& liste) {
    QList<int> pks;
    for (const tGewichtsklasse* g : liste)
        pks << g->PK;
    return pks;
}

} // namespace

TEST_P(AltersgruppeTest, CreateFromDBReadsEveryColumnAndAssignCopiesThem) {
    Sql(QStringLiteral(
        "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht, MinJahrgang, MaxJahrgang, "
        "Aufruecken, Toleranz, GewichtAnWaageAendern, AlleTNinErgebnisliste, LosverfahrenPK, Allkategorie, "
        "Kata, Poolsystem, Meldegeld, MeldegeldKata, MeldegeldAllkategorie, Meldegelderhoeht, "
        "MeldegeldKataerhoeht, MeldegeldAllkategorieerho, KampfzeitMinuten, KampfzeitSekunden, "
        "GoldenScoreTyp, "
        "GoldenScoreMinuten, GoldenScoreSekunden) values (7, 'U15 weiblich', 'w', 2010, 2011, 1, 200, 0, 1, "
        "2, "
        "1, 0, 1, 10.5, 12, 15, 20, 22.5, 30, 3, 0, 1, 1, 30)"));
    const auto a = tAltersgruppe::CreateFromDB(k->dm, k->meldungen, 7, false);
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
    EXPECT_EQ(a->PK, 7);
    EXPECT_EQ(a->Bezeichnung, QStringLiteral("U15 weiblich"));
    EXPECT_EQ(a->Geschlecht(), 0);
    EXPECT_EQ(a->MinJahrgang, 2010);
    EXPECT_EQ(a->MaxJahrgang, 2011);
    EXPECT_TRUE(a->Aufruecken);
    EXPECT_EQ(a->Toleranz, 200);
    EXPECT_FALSE(a->GewichtanWaageaendern);
    EXPECT_TRUE(a->AlleTNinErgebnisliste);
    EXPECT_EQ(a->LosverfahrenPK, 2);
    EXPECT_TRUE(a->Allkategorie);
    EXPECT_FALSE(a->Kata);
    EXPECT_TRUE(a->Poolsystem);
    EXPECT_DOUBLE_EQ(a->Meldegelder.Gewichtsklassen, 10.5);
    EXPECT_DOUBLE_EQ(a->Meldegelder.Kata, 12);
    EXPECT_DOUBLE_EQ(a->Meldegelder.Allkategorie, 15);
    EXPECT_DOUBLE_EQ(a->Meldegelder.Gewichtsklassenerhoeht, 20);
    EXPECT_DOUBLE_EQ(a->Meldegelder.kataerhoeht, 22.5);
    EXPECT_DOUBLE_EQ(a->Meldegelder.Allkategorieerhoeht, 30);
    EXPECT_EQ(a->GetKampfzeitFormatted(), QStringLiteral("3:00"));
    EXPECT_EQ(a->GoldenScoreTyp, 1);
    EXPECT_EQ(a->GoldenScoreMinuten, 1);
    EXPECT_EQ(a->GoldenScoreSekunden, 30);

    a->ReadGewichtsklassenFromDB(k->dm, false);
    tAltersgruppe kopie;
    kopie.Assign(*a);
    EXPECT_TRUE(static_cast<const tAltersgruppenWerte&>(kopie) == *a);
    EXPECT_EQ(kopie.PK, 7);
    EXPECT_EQ(kopie.GetGeschlechtDBValue(), QStringLiteral("w"));
    EXPECT_EQ(kopie.Toleranz, 200);
    EXPECT_DOUBLE_EQ(kopie.Meldegelder.Allkategorieerhoeht, 30);
    EXPECT_EQ(kopie.GoldenScoreSekunden, 30);
    EXPECT_EQ(kopie.GewichtsklassenList.Count(), 0);
}

TEST_P(AltersgruppeTest, MissingAgeGroupReports1050AndStaysWithoutData) {
    for (const bool ausVorlage : {false, true}) {
        SCOPED_TRACE(ausVorlage);
        k->ui.Leeren();
        k->ui.Antworten(mrOk);
        const auto a = tAltersgruppe::CreateFromDB(k->dm, k->meldungen, 77, ausVorlage);
        EXPECT_EQ(a->PK, -1);
        EXPECT_TRUE(a->Bezeichnung.isEmpty());
        ASSERT_EQ(k->ui.Eintraege().size(), 1);
        EXPECT_EQ(k->ui.Eintraege().at(0).Nummer, 1050);
        EXPECT_EQ(k->ui.Eintraege().at(0).Typ, mtError);
        EXPECT_EQ(
            k->ui.Eintraege().at(0).Text,
            QStringLiteral("Fehler 1050: Die Altersgruppe 77 kann in der Datenbank nicht gefunden werden."));
    }
}

TEST_P(AltersgruppeTest, TemplateTakesOnlyNameSexAndAges) {
    Sql(QStringLiteral(
        "insert into DefAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht, AlterMin, AlterMax) "
        "values (5, 'Jugend gemischt', 'g', 13, 14)"));
    const auto a = tAltersgruppe::CreateFromDB(k->dm, k->meldungen, 5, true);
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
    EXPECT_EQ(a->PK, -1);
    EXPECT_EQ(a->Bezeichnung, QStringLiteral("Jugend gemischt"));
    EXPECT_EQ(a->Geschlecht(), 2);
    EXPECT_EQ(a->TempMinAlter, 13);
    EXPECT_EQ(a->TempMaxAlter, 14);
    EXPECT_EQ(a->MaxJahrgang, 0);
}

TEST_P(AltersgruppeTest, WeightClassesInDatabaseOrderAndViewByWeight) {
    Altersgruppe(1, QStringLiteral("U18"), 2007, 2009);
    Altersgruppe(2, QStringLiteral("U21"), 2004, 2006);
    // Keys out of weight order; all with a lower limit, so that the database order does not
    // depend on where the server sorts NULL.
    Gewichtsklasse({1, 1, QStringLiteral("+73 kg"), {}, {}, 73, 0, 3});
    Gewichtsklasse({1, 2, QStringLiteral("-60 kg"), 60, {}, 0, {}, 3});
    Gewichtsklasse({1, 3, QStringLiteral("60-66 kg"), 66, {}, 60, 0, 0});
    Gewichtsklasse({1, 4, QStringLiteral("-55 kg"), 55, 500, 0, {}, 3});
    Gewichtsklasse({2, 1, QStringLiteral("-90 kg"), 90, {}, 0, {}, 3});

    tAltersgruppe a;
    a.PK = 1;
    a.ReadGewichtsklassenFromDB(k->dm, false);
    EXPECT_EQ(Schluessel(a.GewichtsklassenList), (QList<int>{4, 2, 3, 1}));
    for (const tGewichtsklasse* g : a.GewichtsklassenList) {
        EXPECT_EQ(g->Altersgruppe, &a);
        EXPECT_EQ(g->AltersgruppePK, 1);
    }
    // A class with a positive lower limit sorts with the heavy classes, after the others.
    EXPECT_EQ(Schluessel(a.ViewGewichtsklassenListByGewicht), (QList<int>{4, 2, 3, 1}));

    a.GewichtsklassenList[0]->Deleted = true;
    a.UpdateGewichtsklassenListByGewicht();
    EXPECT_EQ(Schluessel(a.ViewGewichtsklassenListByGewicht), (QList<int>{2, 3, 1}));
    EXPECT_EQ(a.GewichtsklassenList.Count(), 4);

    a.Cleanup();
    EXPECT_TRUE(a.GewichtsklassenList.IsEmpty());
    EXPECT_TRUE(a.ViewGewichtsklassenListByGewicht.IsEmpty());

    a.ReadGewichtsklassenFromDB(k->dm, false, QStringLiteral(" and Status = 3"));
    EXPECT_EQ(Schluessel(a.GewichtsklassenList), (QList<int>{4, 2, 1}));
}

TEST_P(AltersgruppeTest, ViewSortsByUpperLimitWithoutLimitsFirstAndHeavyClassesLast) {
    Altersgruppe(1, QStringLiteral("U18"), 2007, 2009);
    Gewichtsklasse({1, 1, QStringLiteral("+100 kg"), {}, {}, 100, 0, 3});
    Gewichtsklasse({1, 2, QStringLiteral("-100 kg"), 100, 0, {}, {}, 3});
    Gewichtsklasse({1, 3, QStringLiteral("-66 kg"), 66, 0, {}, {}, 3});
    Gewichtsklasse({1, 4, QStringLiteral("Offen"), {}, {}, {}, {}, 3});
    Gewichtsklasse({1, 5, QStringLiteral("-9 kg"), 9, 0, {}, {}, 3});
    tAltersgruppe a;
    a.PK = 1;
    a.ReadGewichtsklassenFromDB(k->dm, false);
    // Compared as padded texts, 9000 still comes before 66000 and 100000.
    EXPECT_EQ(Schluessel(a.ViewGewichtsklassenListByGewicht), (QList<int>{4, 5, 3, 2, 1}));
}

TEST_P(AltersgruppeTest, TemplateWeightClassesAreNewReferenceClasses) {
    Sql(QStringLiteral(
        "insert into DefGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "GewichtGroesser) values (3, 1, '-66 kg', 66, 0)"));
    Sql(QStringLiteral(
        "insert into DefGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, GewichtKleiner, "
        "GewichtGroesser) values (3, 2, '+66 kg', NULL, 66)"));
    tAltersgruppe a;
    a.PK = 3;
    a.ReadGewichtsklassenFromDB(k->dm, true);
    ASSERT_EQ(a.GewichtsklassenList.Count(), 2);
    const tGewichtsklasse* leicht = a.GewichtsklassenList[0];
    EXPECT_TRUE(leicht->DBForReference);
    EXPECT_EQ(leicht->Gewichtkleiner, 66000);
    EXPECT_EQ(leicht->GewichtGroesser, 0);
    EXPECT_EQ(a.GewichtsklassenList[1]->Gewichtkleiner, -1);
    EXPECT_EQ(a.GewichtsklassenList[1]->GewichtGroesser, 66000);
}

MODELL_TEST_BEIDE_DATENBANKEN(AltersgruppeTest);

TEST(Altersgruppe, SexCodesAndInvalidCodeReports1051) {
    tTestKlient k{QString()};
    tAltersgruppe a;
    const struct {
        const char* code;
        int geschlecht;
    } gueltig[] = {{"w", 0}, {"m", 1}, {"g", 2}};
    for (const auto& f : gueltig) {
        a.SetGeschlechtDBValue(QLatin1String(f.code), k.meldungen);
        EXPECT_EQ(a.Geschlecht(), f.geschlecht) << f.code;
        EXPECT_EQ(a.GetGeschlechtDBValue(), QLatin1String(f.code));
    }
    EXPECT_TRUE(k.ui.Eintraege().isEmpty());

    for (const char* code : {"x", "", "M"}) {
        k.ui.Leeren();
        k.ui.Antworten(mrOk);
        a.SetGeschlechtDBValue(QLatin1String(code), k.meldungen);
        EXPECT_EQ(a.Geschlecht(), 2) << code; // unchanged
        ASSERT_EQ(k.ui.Eintraege().size(), 1);
        EXPECT_EQ(k.ui.Eintraege().at(0).Nummer, 1051);
        EXPECT_EQ(k.ui.Eintraege().at(0).Text,
                  QStringLiteral("Fehler 1051: Ungültiges Geschlechtkennzeichen ") + QLatin1String(code));
    }
}

TEST(Altersgruppe, FightTimeFormatted) {
    const struct {
        int minuten, sekunden;
        const char* text;
    } faelle[] = {{4, 0, "4:00"}, {2, 30, "2:30"}, {0, 5, "0:05"}, {10, 0, "10:00"}};
    for (const auto& f : faelle) {
        tAltersgruppe a;
        a.KampfzeitMinuten = f.minuten;
        a.KampfzeitSekunden = f.sekunden;
        EXPECT_EQ(a.GetKampfzeitFormatted(), QLatin1String(f.text));
    }
}
