#include <gtest/gtest.h>

#include "ModellTestHilfen.h"
#include "app/TurnierSprache.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Teilnehmer.h"
#include "model/Turnier.h"

namespace {

class TurnierTest : public tModellTest {};

} // namespace

TEST_P(TurnierTest, LanguageFileByCodeAndError9999ForOthers) {
    const struct {
        const char* code;
        const char* datei;
    } faelle[] = {{"DE", "german.ini"}, {"EN", "english.ini"}, {"NL", ""}, {"de", ""}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        Sql(QStringLiteral("update Turnier set Sprachcode = '%1'").arg(QLatin1String(f.code)));
        k->ui.Leeren();
        k->ui.SetStandardAntwortErlaubt(true);
        tTurnierSprache sprache(k->uebersetzer, k->meldungen);
        tTurnier turnier(k->dm, k->meldungen, &sprache);
        EXPECT_EQ(turnier.SprachCode(), QLatin1String(f.code));
        EXPECT_EQ(sprache.Sprachcode(), QLatin1String(f.code));
        EXPECT_EQ(turnier.SprachDatei(), QLatin1String(f.datei));
        if (*f.datei) {
            EXPECT_TRUE(k->ui.Eintraege().isEmpty());
        } else {
            ASSERT_EQ(k->ui.Eintraege().size(), 1);
            EXPECT_EQ(k->ui.Eintraege().at(0).Nummer, 9999);
            EXPECT_EQ(k->ui.Eintraege().at(0).Text,
                      QStringLiteral("Fehler 9999: tTurnier.SprachDatei: Ungültiger Sprachecode:: ") +
                          QLatin1String(f.code));
        }
    }
}

TEST_P(TurnierTest, RowIsKeptUntilReadAgain) {
    Sql(QStringLiteral("update Turnier set Bezeichnung = 'Bezirksmeisterschaft', Ort = 'Köln', "
                       "DatumVon = '2024-05-11 00:00:00', DatumBis = '2024-05-12 00:00:00', VerbandPK = 3, "
                       "VerbandEbenePK = 7, KuerzelEbenePK = 8, LosEbenePK = 9"));
    tTurnier turnier(k->dm, k->meldungen);
    EXPECT_EQ(turnier.Bezeichnung(), QStringLiteral("Bezirksmeisterschaft"));
    EXPECT_EQ(turnier.Ort(), QStringLiteral("Köln"));
    EXPECT_EQ(turnier.DatumVon().date(), QDate(2024, 5, 11));
    EXPECT_EQ(turnier.DatumBis().date(), QDate(2024, 5, 12));
    EXPECT_EQ(turnier.VerbandPK(), 3);
    EXPECT_EQ(turnier.VerbandEbenePK(), 7);
    EXPECT_EQ(turnier.KuerzelEbenePK(), 8);
    EXPECT_EQ(turnier.LosEbenePK(), 9);

    Sql(QStringLiteral("update Turnier set Ort = 'Bonn'"));
    EXPECT_EQ(turnier.Ort(), QStringLiteral("Köln"));
    turnier.TurnierLesen();
    EXPECT_EQ(turnier.Ort(), QStringLiteral("Bonn"));
}

TEST_P(TurnierTest, AgeGroupsYoungestFirstAndClassesInListKeeping) {
    Altersgruppe(1, QStringLiteral("U18"), 2006, 2008);
    Altersgruppe(2, QStringLiteral("U15 m"), 2009, 2010);
    Altersgruppe(3, QStringLiteral("U12"), 2012, 2013);
    Altersgruppe(4, QStringLiteral("U15 alt"), 2008, 2010);
    Altersgruppe(5, QStringLiteral("U15 w"), 2009, 2010, QStringLiteral("w"));
    tTurnier turnier(k->dm, k->meldungen);
    turnier.GetAltersgruppenFromDB();
    QList<int> reihenfolge;
    for (int i = 0; i < turnier.AltersgruppenList.Count(); ++i)
        reihenfolge << turnier.AltersgruppenList[i]->PK;
    EXPECT_EQ(reihenfolge, (QList<int>{3, 2, 5, 4, 1}));
    EXPECT_EQ(turnier.AltersgruppenList[2]->Geschlecht(), 0);
    EXPECT_EQ(turnier.AltersgruppenList[2]->GetKampfzeitFormatted(), QStringLiteral("4:00"));

    // Status 3 is list keeping; 0 entry, 2 fight list and 4 result are not.
    Gewichtsklasse({3, 1, QStringLiteral("-30 kg"), 30, {}, 0, {}, 3});
    Gewichtsklasse({3, 2, QStringLiteral("-34 kg"), 34, {}, 0, {}, 2});
    Gewichtsklasse({3, 3, QStringLiteral("-38 kg"), 38, {}, 0, {}, 3});
    Gewichtsklasse({2, 1, QStringLiteral("-40 kg"), 40, {}, 0, {}, 4});
    Gewichtsklasse({2, 2, QStringLiteral("-43 kg"), 43, {}, 0, {}, 3});
    Gewichtsklasse({2, 3, QStringLiteral("-46 kg"), 46, {}, 0, {}, 0});
    Gewichtsklasse({5, 1, QStringLiteral("-44 kg"), 44, {}, 0, {}, 3});
    Gewichtsklasse({1, 1, QStringLiteral("-60 kg"), 60, {}, 0, {}, 3});
    for (int i = 0; i < turnier.AltersgruppenList.Count(); ++i)
        turnier.AltersgruppenList[i]->ReadGewichtsklassenFromDB(k->dm, false);
    turnier.AltersgruppenList[0]->GewichtsklassenList[2]->Deleted = true; // U12 -38 kg
    turnier.AltersgruppenList[2]->Deleted = true;                         // U15 w

    const tGewichtsklassenListe liste = turnier.GewichtsklassenInListenfuehrung1();
    QList<QPair<int, int>> klassen;
    for (const tGewichtsklasse* g : liste)
        klassen << qMakePair(g->AltersgruppePK, g->PK);
    EXPECT_EQ(klassen, (QList<QPair<int, int>>{{3, 1}, {2, 2}, {1, 1}}));
    EXPECT_EQ(liste[1]->Altersgruppe, turnier.AltersgruppenList[1]);

    auto* g = turnier.AltersgruppenList[0]->GewichtsklassenList[0];
    g->TeilnehmerUebernehmen(std::make_unique<tTeilnehmer>(31));
    EXPECT_EQ(g->TeilnehmerList[0]->Gewichtsklasse(), g);
    turnier.Cleanup();
    EXPECT_TRUE(turnier.AltersgruppenList.IsEmpty());
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
}

TEST_P(TurnierTest, DatabaseWithoutTournamentRowGivesEmptyValues) {
    Sql(QStringLiteral("delete from Turnier"));
    k->ui.SetStandardAntwortErlaubt(true);
    tTurnier turnier(k->dm, k->meldungen);
    EXPECT_TRUE(turnier.Bezeichnung().isEmpty());
    EXPECT_EQ(turnier.LosEbenePK(), 0);
    EXPECT_FALSE(turnier.DatumVon().isValid());
    EXPECT_TRUE(turnier.SprachDatei().isEmpty());
    EXPECT_EQ(k->ui.Nummern(), QVector<int>{9999});
}

MODELL_TEST_BEIDE_DATENBANKEN(TurnierTest);

TEST(ObjektListe, IndexOutsideTheListThrows) {
    tGewichtsklasse a, b;
    tGewichtsklassenListe liste;
    liste.Add(&a);
    liste.SetItems(0, &b);
    EXPECT_EQ(liste[0], &b);
    liste.Insert(0, &a);
    EXPECT_EQ(liste.IndexOf(&b), 1);
    EXPECT_EQ(liste.Remove(&a), 0);
    EXPECT_THROW(liste.Items(1), std::out_of_range);
    EXPECT_THROW(liste.Items(-1), std::out_of_range);
    EXPECT_THROW(liste.SetItems(1, &a), std::out_of_range);

    tAltersgruppenListe altersgruppen;
    altersgruppen.Add(std::make_unique<tAltersgruppe>());
    EXPECT_THROW(altersgruppen.Items(1), std::out_of_range);
    EXPECT_THROW(altersgruppen.Delete(-1), std::out_of_range);
    altersgruppen.SetItems(0, std::make_unique<tAltersgruppe>());
    EXPECT_EQ(altersgruppen[0]->PK, -1);
}
