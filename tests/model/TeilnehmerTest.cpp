#include <gtest/gtest.h>

#include "ModellTestHilfen.h"
#include "model/Teilnehmer.h"

namespace {

class TeilnehmerTest : public tModellTest {
protected:
    void Teilnehmer(const QString& werte) {
        Sql(QStringLiteral(
                "insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, VereinPK, "
                "Nachname, Vorname, REDAusgeschrieben, REDKuerzel, Gewogen, GewichtGramm, Geburtsjahr, "
                "GradPK, PlatzPK, StartNR, GKTNPK, AllkategorieTNPK, KataTNPK, Meldegelderhoeht, "
                "Meldegeldbezahlt, Wettkampflizenz, Passnummer, Bemerkung, StatusAenderung) values (") +
            werte + QLatin1Char(')'));
    }
};

} // namespace

TEST(Teilnehmer, NewParticipantHasUnsetKeysAndPoolDefaults) {
    const tTeilnehmer t(12);
    EXPECT_FALSE(t.Deleted);
    EXPECT_EQ(t.PK, 12);
    for (const int wert : {t.GKTNPK, t.AllkategorieTNPK, t.KataTNPK, t.StartNR, t.GewichtGramm})
        EXPECT_EQ(wert, -1);
    EXPECT_EQ(t.PoolUnterschied, 9999999);
    EXPECT_DOUBLE_EQ(t.PoolPercent, 99.0);
    EXPECT_FALSE(t.PoolStart);
    EXPECT_EQ(t.Gewichtsklasse(), nullptr);
}

TEST_P(TeilnehmerTest, CreateFromDBReadsTheRowAndNullsAsMinusOne) {
    Teilnehmer(QStringLiteral(
        "31, 2, 4, 17, 'O''Brien', 'Anna', 'Judo-Club Nord', 'JCN', 'x', 52300, 2009, 3, 1, 7, "
        "31, 40, 41, 1, 0, 'L-1', 'P-2', 'spät gemeldet', 5"));
    Teilnehmer(
        QStringLiteral("32, 2, NULL, 18, 'Berg', 'Tom', '', '', '', NULL, NULL, 1, NULL, NULL, NULL, NULL, "
                       "NULL, 0, 1, NULL, NULL, NULL, 0"));

    const auto t = tTeilnehmer::CreateFromDB(k->dm, k->meldungen, 31);
    EXPECT_TRUE(k->ui.Eintraege().isEmpty());
    EXPECT_EQ(t->PK, 31);
    EXPECT_EQ(t->AltersgruppePK, 2);
    EXPECT_EQ(t->GewichtsklassePK, 4);
    EXPECT_EQ(t->VereinPK, 17);
    EXPECT_EQ(t->Nachname, QStringLiteral("O'Brien"));
    EXPECT_EQ(t->VollerName(), QStringLiteral("Anna O'Brien"));
    EXPECT_EQ(t->REDAusgeschrieben(), QStringLiteral("Judo-Club Nord"));
    EXPECT_EQ(t->REDKuerzel(), QStringLiteral("JCN"));
    EXPECT_EQ(t->Gewogen, QStringLiteral("x"));
    EXPECT_EQ(t->GewichtGramm, 52300);
    EXPECT_EQ(t->Geburtsjahr, 2009);
    EXPECT_EQ(t->GradPK, 3);
    EXPECT_EQ(t->PlatzPK, 1);
    EXPECT_EQ(t->GKTNPK, 31);
    EXPECT_EQ(t->AllkategorieTNPK, 40);
    EXPECT_EQ(t->KataTNPK, 41);
    EXPECT_TRUE(t->Meldegelderhoeht);
    EXPECT_FALSE(t->Meldegeldbezahlt);
    EXPECT_EQ(t->Wettkampflizenz, QStringLiteral("L-1"));
    EXPECT_EQ(t->Passnummer, QStringLiteral("P-2"));
    EXPECT_EQ(t->Bemerkung, QStringLiteral("spät gemeldet"));
    EXPECT_EQ(t->StartNR, -1); // the draw is not taken from this column

    const auto leer = tTeilnehmer::CreateFromDB(k->dm, k->meldungen, 32);
    EXPECT_EQ(leer->PK, 32);
    EXPECT_TRUE(leer->Meldegeldbezahlt);
    for (const int wert : {leer->GewichtsklassePK, leer->GewichtGramm, leer->Geburtsjahr, leer->PlatzPK,
                           leer->GKTNPK, leer->AllkategorieTNPK, leer->KataTNPK})
        EXPECT_EQ(wert, -1);
    EXPECT_TRUE(leer->Bemerkung.isEmpty());
}

TEST_P(TeilnehmerTest, ParticipantDeletedMeanwhileShowsWarning10003Once) {
    Teilnehmer(
        QStringLiteral("31, 2, 4, 17, 'Berg', 'Tom', '', '', '', NULL, NULL, 1, NULL, NULL, NULL, NULL, "
                       "NULL, 0, 0, NULL, NULL, NULL, 0"));
    // Another client removes the entry between the fight list and the lookup.
    db->Klient()->dm.DBExecute(QStringLiteral("delete from Teilnehmer where TeilnehmerPK = 31"), false);
    k->ui.Antworten(mrOk);
    const auto t = tTeilnehmer::CreateFromDB(k->dm, k->meldungen, 31);
    EXPECT_EQ(t->PK, -1);
    EXPECT_TRUE(t->Nachname.isEmpty());
    ASSERT_EQ(k->ui.Eintraege().size(), 1);
    EXPECT_EQ(k->ui.Eintraege().at(0).Nummer, 10003);
    EXPECT_EQ(k->ui.Eintraege().at(0).Typ, mtWarning);
    EXPECT_EQ(k->ui.Eintraege().at(0).Text, QStringLiteral("Der Teilnehmer wurde bereits gelöscht."));
}

MODELL_TEST_BEIDE_DATENBANKEN(TeilnehmerTest);
