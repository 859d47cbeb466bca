#include "model/Teilnehmer.h"

#include "app/Meldungen.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"

std::unique_ptr<tTeilnehmer> tTeilnehmer::CreateFromDB(Tdm1& dm, tMeldungen& meldungen, int pk) {
    const tRowSet q =
        dm.DBQuery(QStringLiteral("Select * from Teilnehmer where TeilnehmerPK =") + QString::number(pk));
    if (q.IsEmpty()) {
        meldungen.WarnungZeigen(
            meldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("10003"),
                                                QStringLiteral("Der Teilnehmer wurde bereits gelöscht.")),
            0, 10003);
        return std::make_unique<tTeilnehmer>();
    }
    // Participant 0 exists once per age group; any of its rows will do.
    auto t = std::make_unique<tTeilnehmer>(pk);
    // The person's other entries are NULL when there are none; 0 would name the empty side.
    t->AllkategorieTNPK = q.AsNullableInteger(0, QStringLiteral("AllkategorieTNPK"));
    t->KataTNPK = q.AsNullableInteger(0, QStringLiteral("KataTNPK"));
    t->GKTNPK = q.AsNullableInteger(0, QStringLiteral("GKTNPK"));
    t->AltersgruppePK = q.AsInteger(0, QStringLiteral("AltersgruppePK"));
    t->GewichtsklassePK = q.AsNullableInteger(0, QStringLiteral("GewichtsklassePK"));
    t->Nachname = q.AsString(0, QStringLiteral("Nachname"));
    t->Vorname = q.AsString(0, QStringLiteral("Vorname"));
    t->fREDAusgeschrieben = q.AsString(0, QStringLiteral("REDAusgeschrieben"));
    t->fREDKuerzel = q.AsString(0, QStringLiteral("REDKuerzel"));
    t->Gewogen = q.AsString(0, QStringLiteral("gewogen"));
    t->Meldegelderhoeht = q.AsBoolean(0, QStringLiteral("Meldegelderhoeht"));
    t->Meldegeldbezahlt = q.AsBoolean(0, QStringLiteral("Meldegeldbezahlt"));
    t->Wettkampflizenz = q.AsString(0, QStringLiteral("Wettkampflizenz"));
    t->Passnummer = q.AsString(0, QStringLiteral("Passnummer"));
    t->Bemerkung = q.AsString(0, QStringLiteral("Bemerkung"));
    t->Geburtsjahr = q.AsNullableInteger(0, QStringLiteral("Geburtsjahr"));
    t->GradPK = q.AsNullableInteger(0, QStringLiteral("GradPK"));
    t->GewichtGramm = q.AsNullableInteger(0, QStringLiteral("GewichtGramm"));
    t->PlatzPK = q.AsNullableInteger(0, QStringLiteral("PlatzPK"));
    t->VereinPK = q.AsInteger(0, QStringLiteral("VereinPK"));
    return t;
}
