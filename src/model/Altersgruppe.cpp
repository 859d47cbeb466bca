#include "model/Altersgruppe.h"

#include <algorithm>

#include "app/Meldungen.h"
#include "app/TextHelfer.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "model/Gewichtsklasse.h"

namespace {

// Classes with a lower limit (the heavy ones) go last; the others by upper limit.
QString Sortvalue(const tGewichtsklasse& g) {
    return MitNullen(g.GewichtGroesser > 0 ? 999999 : g.Gewichtkleiner, 7);
}

} // namespace

tAltersgruppe::tAltersgruppe() = default;

tAltersgruppe::~tAltersgruppe() = default;

std::unique_ptr<tAltersgruppe> tAltersgruppe::CreateFromDB(Tdm1& dm, tMeldungen& meldungen, int pk,
                                                           bool ausVorlage) {
    auto a = std::make_unique<tAltersgruppe>();
    const QString tabelle =
        ausVorlage ? QStringLiteral("DefAltersgruppe") : QStringLiteral("AktAltersgruppe");
    const tRowSet q =
        dm.DBQuery(QStringLiteral("Select * from %1 where AltersgruppePK =%2").arg(tabelle).arg(pk));
    if (q.IsEmpty()) {
        QString text = meldungen.Uebersetzer().Uebersetzen(
            QStringLiteral("Msg"), QStringLiteral("1050"),
            QStringLiteral("Die Altersgruppe %s kann in der Datenbank nicht gefunden werden."));
        const qsizetype platz = text.indexOf(QLatin1String("%s"));
        if (platz >= 0)
            text.replace(platz, 2, QString::number(pk));
        meldungen.FehlerMelden(1050, text, 0, false);
        return a;
    }
    if (ausVorlage) {
        a->Bezeichnung = q.AsString(0, QStringLiteral("Bezeichnung"));
        a->SetGeschlechtDBValue(q.AsString(0, QStringLiteral("Geschlecht")), meldungen);
        a->TempMinAlter = q.AsInteger(0, QStringLiteral("AlterMin"));
        a->TempMaxAlter = q.AsInteger(0, QStringLiteral("AlterMax"));
    } else {
        a->AssignRecord(q, 0, meldungen);
    }
    return a;
}

void tAltersgruppe::AssignRecord(const tRowSet& q, int zeile, tMeldungen& meldungen) {
    PK = q.AsInteger(zeile, QStringLiteral("AltersgruppePK"));
    Bezeichnung = q.AsString(zeile, QStringLiteral("Bezeichnung"));
    SetGeschlechtDBValue(q.AsString(zeile, QStringLiteral("Geschlecht")), meldungen);
    MinJahrgang = q.AsInteger(zeile, QStringLiteral("MinJahrgang"));
    MaxJahrgang = q.AsInteger(zeile, QStringLiteral("MaxJahrgang"));
    Aufruecken = q.AsInteger(zeile, QStringLiteral("Aufruecken")) == 1;
    Toleranz = q.AsInteger(zeile, QStringLiteral("Toleranz"));
    GewichtanWaageaendern = q.AsInteger(zeile, QStringLiteral("GewichtAnWaageAendern")) == 1;
    AlleTNinErgebnisliste = q.AsBoolean(zeile, QStringLiteral("AlleTNinErgebnisliste"));
    LosverfahrenPK = q.AsInteger(zeile, QStringLiteral("LosverfahrenPK"));
    Allkategorie = q.AsBoolean(zeile, QStringLiteral("Allkategorie"));
    Kata = q.AsBoolean(zeile, QStringLiteral("Kata"));
    Poolsystem = q.AsBoolean(zeile, QStringLiteral("Poolsystem"));
    Meldegelder.Gewichtsklassen = q.AsFloat(zeile, QStringLiteral("Meldegeld"));
    Meldegelder.Kata = q.AsFloat(zeile, QStringLiteral("MeldegeldKata"));
    Meldegelder.Allkategorie = q.AsFloat(zeile, QStringLiteral("MeldegeldAllkategorie"));
    Meldegelder.Gewichtsklassenerhoeht = q.AsFloat(zeile, QStringLiteral("Meldegelderhoeht"));
    Meldegelder.kataerhoeht = q.AsFloat(zeile, QStringLiteral("MeldegeldKataerhoeht"));
    Meldegelder.Allkategorieerhoeht = q.AsFloat(zeile, QStringLiteral("MeldegeldAllkategorieerho"));
    KampfzeitMinuten = q.AsInteger(zeile, QStringLiteral("KampfzeitMinuten"));
    KampfzeitSekunden = q.AsInteger(zeile, QStringLiteral("KampfzeitSekunden"));
    GoldenScoreTyp = q.AsInteger(zeile, QStringLiteral("GoldenScoreTyp"));
    GoldenScoreMinuten = q.AsInteger(zeile, QStringLiteral("GoldenScoreMinuten"));
    GoldenScoreSekunden = q.AsInteger(zeile, QStringLiteral("GoldenScoreSekunden"));
}

void tAltersgruppe::Assign(const tAltersgruppe& andere) {
    tAltersgruppenWerte::operator=(andere);
}

void tAltersgruppe::SetGeschlechtDBValue(const QString& code, tMeldungen& meldungen) {
    if (code == QLatin1String("w"))
        fGeschlecht = 0;
    else if (code == QLatin1String("m"))
        fGeschlecht = 1;
    else if (code == QLatin1String("g"))
        fGeschlecht = 2;
    else
        meldungen.FehlerMelden(1051, QStringLiteral("Ungültiges Geschlechtkennzeichen ") + code, 0, false);
}

QString tAltersgruppe::GetGeschlechtDBValue() const {
    switch (fGeschlecht) {
    case 0:
        return QStringLiteral("w");
    case 1:
        return QStringLiteral("m");
    default:
        return QStringLiteral("g");
    }
}

void tAltersgruppe::ReadGewichtsklassenFromDB(Tdm1& dm, bool ausVorlage, const QString& extraBedingung) {
    const QString statement =
        ausVorlage
            ? QStringLiteral("Select * from DefGewichtsklasse where AltersgruppePK =") + QString::number(PK) +
                  extraBedingung + QStringLiteral(" order by GewichtGroesser, GewichtKleiner")
            : QStringLiteral("Select * from AktGewichtsklasse where AltersgruppePK =") + QString::number(PK) +
                  extraBedingung +
                  QStringLiteral(" order by GewichtGroesser, GewichtGroesserGramm, GewichtKleiner, "
                                 "GewichtKleinerGramm");
    const tRowSet q = dm.DBQuery(statement);
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto g = std::make_unique<tGewichtsklasse>();
        g->AssignRecord(q, i, ausVorlage);
        g->AltersgruppePK = PK;
        GewichtsklasseUebernehmen(std::move(g));
    }
    UpdateGewichtsklassenListByGewicht();
}

void tAltersgruppe::UpdateGewichtsklassenListByGewicht() {
    ViewGewichtsklassenListByGewicht.Clear();
    for (tGewichtsklasse* g : GewichtsklassenList)
        if (!g->Deleted)
            ViewGewichtsklassenListByGewicht.Add(g);
    // Stable, so classes with equal keys (all the heavy ones) keep their database order.
    auto& v = ViewGewichtsklassenListByGewicht.Elemente();
    std::stable_sort(v.begin(), v.end(), [](const tGewichtsklasse* a, const tGewichtsklasse* b) {
        return Sortvalue(*a).compare(Sortvalue(*b), Qt::CaseInsensitive) < 0;
    });
}

tGewichtsklasse* tAltersgruppe::GewichtsklasseUebernehmen(std::unique_ptr<tGewichtsklasse> gewichtsklasse) {
    tGewichtsklasse* g = gewichtsklasse.get();
    g->Altersgruppe = this;
    fEigeneGewichtsklassen.push_back(std::move(gewichtsklasse));
    GewichtsklassenList.Add(g);
    return g;
}

QString tAltersgruppe::GetKampfzeitFormatted() const {
    return MinutenSekundenText(KampfzeitMinuten, KampfzeitSekunden);
}

void tAltersgruppe::Cleanup() {
    for (tGewichtsklasse* g : GewichtsklassenList)
        g->Cleanup();
    GewichtsklassenList.Clear();
    ViewGewichtsklassenListByGewicht.Clear();
    fEigeneGewichtsklassen.clear();
}
