#include "ModellTestHilfen.h"

#include <map>

namespace {

std::map<tDbArt, std::unique_ptr<tTestDatenbank>>& Datenbanken() {
    static std::map<tDbArt, std::unique_ptr<tTestDatenbank>> datenbanken;
    return datenbanken;
}

// Drops the databases while the PostgreSQL test server still runs.
class tDatenbankenFreigeben : public ::testing::Environment {
public:
    void TearDown() override { Datenbanken().clear(); }
};

[[maybe_unused]] ::testing::Environment* const gFreigeben =
    ::testing::AddGlobalTestEnvironment(new tDatenbankenFreigeben);

} // namespace

void tModellTest::SetUp() {
    auto& eintrag = Datenbanken()[GetParam()];
    // The current schema: the model reads no column that the upgrade adds.
    if (!eintrag)
        eintrag = std::make_unique<tTestDatenbank>(GetParam(), QStringLiteral("6.0.25.0"));
    db = eintrag.get();
    ASSERT_TRUE(db->Bereit());
    k = db->Klient();
    for (const char* tabelle : {"AktAltersgruppe", "DefAltersgruppe", "AktGewichtsklasse",
                                "DefGewichtsklasse", "Teilnehmer", "Turnier"})
        Sql(QStringLiteral("delete from ") + QLatin1String(tabelle));
    Sql(QStringLiteral(
        "insert into Turnier (Bezeichnung, Ort, DatumVon, DatumBis, VerbandPK, VerbandEbenePK, "
        "KuerzelEbenePK, LosEbenePK, Sprachcode) values ('Turnier', '', NULL, NULL, 1, 2, 2, 9, 'DE')"));
}

void tModellTest::Altersgruppe(int pk, const QString& bezeichnung, int minJahrgang, int maxJahrgang,
                               const QString& geschlecht) {
    Sql(QStringLiteral(
            "insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht, MinJahrgang, "
            "MaxJahrgang, KampfzeitMinuten, KampfzeitSekunden) values (%1, '%2', '%3', %4, %5, 4, 0)")
            .arg(pk)
            .arg(bezeichnung, geschlecht)
            .arg(minJahrgang)
            .arg(maxJahrgang));
}

void tModellTest::Gewichtsklasse(const tGKZeile& g) {
    Sql(QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
                       "GewichtKleiner, GewichtKleinerGramm, GewichtGroesser, GewichtGroesserGramm, Status, "
                       "KampfumPlatz3, KampfumPlatz5) values (%1, %2, '%3', %4, %5, %6, %7, %8, -1, 1)")
            .arg(g.ag)
            .arg(g.pk)
            .arg(g.bezeichnung, SqlZahl(g.kleiner), SqlZahl(g.kleinerGramm), SqlZahl(g.groesser),
                 SqlZahl(g.groesserGramm))
            .arg(g.status));
}
