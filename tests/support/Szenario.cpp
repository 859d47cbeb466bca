#include "support/Szenario.h"

#include "Demo.h"
#include "db/Dm1.h"

tKlassenSzenario KlasseMitTeilnehmern(Tdm1& dm, int typ, int anzahl, std::uint64_t seed) {
    dm.SchemaUpgrade();
    tKlassenSzenario s;
    s.Altersgruppe = 1;
    const auto zahl = [&](const QString& sql) { return dm.DBQuery(sql).AsInteger(0, QStringLiteral("N")); };
    dm.Transaktion([&] {
        if (zahl(QStringLiteral("select count(*) as N from AktAltersgruppe where AltersgruppePK = 1")) == 0) {
            dm.DBExecute(
                QStringLiteral("insert into AktAltersgruppe (AltersgruppePK, Bezeichnung, Geschlecht, "
                               "MinJahrgang, MaxJahrgang, KampfzeitMinuten, KampfzeitSekunden, "
                               "GoldenScoreTyp, GoldenScoreMinuten, GoldenScoreSekunden, "
                               "LosverfahrenPK) values (1, 'Szenario', 'm', 1960, 2010, 4, 0, 2, 0, 0, 1)"),
                false);
            dm.DBExecute(
                QStringLiteral("insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, VereinPK, GradPK) "
                               "values (0, 1, 0, 0)"),
                false);
        }
        s.Gewichtsklasse =
            zahl(QStringLiteral("select coalesce(max(GewichtsklassePK), 0) + 1 as N from AktGewichtsklasse "
                                "where AltersgruppePK = 1"));
        dm.DBExecute(
            QStringLiteral("insert into AktGewichtsklasse (AltersgruppePK, GewichtsklassePK, Bezeichnung, "
                           "GewichtKleiner, GewichtKleinerGramm, GewichtGroesser, GewichtGroesserGramm, "
                           "KampfumPlatz3, KampfumPlatz5, MaxJGJ, MaxVorgepoolt, Status, "
                           "WettkampfsystemPK, WettkampfsystemTypPK) values (1, %1, '-%2 kg', %2, 0, "
                           "%3, 0, -1, -1, 6, 20, 3, 0, %4)")
                .arg(s.Gewichtsklasse)
                .arg(40 + 4 * s.Gewichtsklasse)
                .arg(36 + 4 * s.Gewichtsklasse)
                .arg(typ),
            false);
        int verein = zahl(QStringLiteral("select coalesce(max(VereinPK), 0) as N from Verein"));
        int tn = zahl(QStringLiteral("select coalesce(max(TeilnehmerPK), 0) as N from Teilnehmer"));
        for (int i = 1; i <= anzahl; ++i) {
            ++verein;
            ++tn;
            dm.DBExecute(
                QStringLiteral("insert into Verein (VereinPK, Bezeichnung, Sortierbezeichnung) values "
                               "(%1, 'Verein %1', 'Verein %1')")
                    .arg(verein),
                false);
            dm.DBExecute(
                QStringLiteral("insert into Teilnehmer (TeilnehmerPK, AltersgruppePK, GewichtsklassePK, "
                               "VereinPK, Nachname, Vorname, Gewogen, GewichtGramm, Geburtsjahr, GradPK, "
                               "GKTNPK, AllkategorieTNPK, KataTNPK) values (%1, 1, %2, %3, 'Name%4', "
                               "'Vorname%4', 'x', 40000, 1990, 1, %1, -1, -1)")
                    .arg(tn)
                    .arg(s.Gewichtsklasse)
                    .arg(verein)
                    .arg(i),
                false);
            s.Teilnehmer << tn;
        }
    });
    KlasseLosen(dm, s.Altersgruppe, s.Gewichtsklasse, seed);
    dm.DBExecute(QStringLiteral("update AktGewichtsklasse set Status = 3 where AltersgruppePK = 1 and "
                                "GewichtsklassePK = %1")
                     .arg(s.Gewichtsklasse),
                 false);
    return s;
}
