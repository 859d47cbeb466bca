#include "model/Gewichtsklasse.h"

#include "db/Dm1.h"
#include "model/Teilnehmer.h"

namespace {

// kg column × 1000, -1 when the class has no such limit.
int Grenze(const tRowSet& q, int zeile, const QString& kg) {
    return q.IsNull(zeile, kg) ? -1 : q.AsInteger(zeile, kg) * 1000;
}

} // namespace

tGewichtsklasse::tGewichtsklasse() = default;
tGewichtsklasse::~tGewichtsklasse() = default;

bool tGewichtsklasse::GetFromDB(Tdm1& dm, int pk, int altersgruppePK, bool ausVorlage) {
    const QString tabelle =
        ausVorlage ? QStringLiteral("DefGewichtsklasse") : QStringLiteral("AktGewichtsklasse");
    const tRowSet q =
        dm.DBQuery(QStringLiteral("Select * from %1 where GewichtsklassePK =%2 and AltersgruppePK = %3")
                       .arg(tabelle)
                       .arg(pk)
                       .arg(altersgruppePK));
    if (q.IsEmpty())
        return false;
    AssignRecord(q, 0, ausVorlage);
    return true;
}

void tGewichtsklasse::AssignRecord(const tRowSet& q, int zeile, bool ausVorlage) {
    PK = q.AsInteger(zeile, QStringLiteral("GewichtsklassePK"));
    AltersgruppePK = q.AsInteger(zeile, QStringLiteral("AltersgruppePK"));
    Bezeichnung = q.AsString(zeile, QStringLiteral("Bezeichnung"));
    Gewichtkleiner = Grenze(q, zeile, QStringLiteral("GewichtKleiner"));
    GewichtGroesser = Grenze(q, zeile, QStringLiteral("GewichtGroesser"));
    if (ausVorlage) {
        // Templates have whole kilograms and none of the working columns.
        DBForReference = true;
        Status = 0;
        DBMaxVorgepoolt = -1;
        return;
    }
    DBDatum = q.AsDateTime(zeile, QStringLiteral("Datum"));
    DBForReference = q.AsBoolean(zeile, QStringLiteral("ForReference"));
    // A gram part only refines a limit that exists.
    if (Gewichtkleiner >= 0)
        Gewichtkleiner += q.AsInteger(zeile, QStringLiteral("GewichtKleinerGramm"));
    if (GewichtGroesser >= 0)
        GewichtGroesser += q.AsInteger(zeile, QStringLiteral("GewichtGroesserGramm"));
    DBIdentifikation = q.AsString(zeile, QStringLiteral("Identifikation"));
    DBKampfumPlatz3 = q.AsInteger(zeile, QStringLiteral("KampfumPlatz3"));
    DBKampfUmPlatz5 = q.AsInteger(zeile, QStringLiteral("KampfumPlatz5"));
    DBMaxJGJ = q.AsInteger(zeile, QStringLiteral("MaxJGJ"));
    Status = q.AsInteger(zeile, QStringLiteral("Status"));
    WettkampfsystemPK = q.AsNullableInteger(zeile, QStringLiteral("WettkampfsystemPK"));
    WettkampfsystemTypPK = q.AsInteger(zeile, QStringLiteral("WettkampfsystemTypPK"));
    DBWeitermelden = q.AsInteger(zeile, QStringLiteral("Weitermelden"));
    DBMaxVorgepoolt = q.AsNullableInteger(zeile, QStringLiteral("MaxVorgepoolt"));
}

void tGewichtsklasse::Assign(const tGewichtsklasse& andere) {
    tGewichtsklassenWerte::operator=(andere);
}

QString tGewichtsklasse::BezeichnungOhneKg() const {
    const QString gross = Bezeichnung.toUpper();
    const qsizetype pos = gross.indexOf(QLatin1String(" KG"));
    // A name without the unit stays whole rather than vanishing.
    return pos < 0 ? gross : gross.left(pos);
}

tTeilnehmer* tGewichtsklasse::TeilnehmerUebernehmen(std::unique_ptr<tTeilnehmer> teilnehmer) {
    tTeilnehmer* t = teilnehmer.get();
    t->SetGewichtsklasse(this);
    fEigeneTeilnehmer.push_back(std::move(teilnehmer));
    TeilnehmerList.Add(t);
    return t;
}

void tGewichtsklasse::Cleanup() {
    TeilnehmerList.Clear();
    ViewTeilnehmerListByGewicht.Clear();
    fEigeneTeilnehmer.clear();
}
