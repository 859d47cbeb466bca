#include "model/Turnier.h"

#include "app/Meldungen.h"
#include "app/TurnierSprache.h"
#include "app/Uebersetzer.h"
#include "db/Dm1.h"
#include "db/Statuscodes.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"

tTurnier::tTurnier(Tdm1& dm, tMeldungen& meldungen, tTurnierSprache* turnierSprache)
    : fDm(dm), fMeldungen(meldungen), fTurnierSprache(turnierSprache) {}

tTurnier::~tTurnier() = default;

void tTurnier::TurnierLesen() {
    fZeile = fDm.DBQuery(QStringLiteral("Select * from Turnier"));
    if (fTurnierSprache)
        fTurnierSprache->SetSprachcode(Text(QStringLiteral("Sprachcode")));
}

const tRowSet& tTurnier::Zeile() {
    if (!fZeile)
        TurnierLesen();
    return *fZeile;
}

// A database without a tournament row reads as empty texts and zeros.
QString tTurnier::Text(const QString& feld) {
    const tRowSet& z = Zeile();
    return z.IsEmpty() ? QString() : z.AsString(0, feld);
}

int tTurnier::Zahl(const QString& feld) {
    const tRowSet& z = Zeile();
    return z.IsEmpty() ? 0 : z.AsInteger(0, feld);
}

void tTurnier::GetAltersgruppenFromDB() {
    const tRowSet q = fDm.DBQuery(QStringLiteral(
        "Select * from AktAltersgruppe order by MaxJahrgang desc, MinJahrgang desc, AltersgruppePK"));
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto a = std::make_unique<tAltersgruppe>();
        a->AssignRecord(q, i, fMeldungen);
        AltersgruppenList.Add(std::move(a));
    }
}

tGewichtsklassenListe tTurnier::GewichtsklassenInListenfuehrung1() const {
    tGewichtsklassenListe liste;
    for (int i = 0; i < AltersgruppenList.Count(); ++i) {
        const tAltersgruppe* a = AltersgruppenList[i];
        if (a->Deleted)
            continue;
        for (tGewichtsklasse* g : a->GewichtsklassenList)
            if (!g->Deleted && g->Status == gsListenfuehrung)
                liste.Add(g);
    }
    return liste;
}

void tTurnier::Cleanup() {
    for (int i = AltersgruppenList.Count() - 1; i >= 0; --i) {
        AltersgruppenList[i]->Cleanup();
        AltersgruppenList.Delete(i);
    }
}

QString tTurnier::SprachCode() {
    return Text(QStringLiteral("Sprachcode"));
}

QString tTurnier::SprachDatei() {
    const QString code = SprachCode();
    const QString datei = tUebersetzer::DateiFuerCode(code);
    if (datei.isEmpty())
        fMeldungen.FehlerMelden(
            9999,
            QStringLiteral("tTurnier.SprachDatei: ") +
                fMeldungen.Uebersetzer().Uebersetzen(QStringLiteral("Msg"), QStringLiteral("9999"),
                                                     QStringLiteral("Ungültiger Sprachecode:")) +
                QStringLiteral(": ") + code,
            0, false);
    return datei;
}

QString tTurnier::Bezeichnung() {
    return Text(QStringLiteral("Bezeichnung"));
}

QString tTurnier::Ort() {
    return Text(QStringLiteral("Ort"));
}

QDateTime tTurnier::DatumVon() {
    const tRowSet& z = Zeile();
    return z.IsEmpty() ? QDateTime() : z.AsDateTime(0, QStringLiteral("DatumVon"));
}

QDateTime tTurnier::DatumBis() {
    const tRowSet& z = Zeile();
    return z.IsEmpty() ? QDateTime() : z.AsDateTime(0, QStringLiteral("DatumBis"));
}

int tTurnier::VerbandPK() {
    return Zahl(QStringLiteral("VerbandPK"));
}

int tTurnier::VerbandEbenePK() {
    return Zahl(QStringLiteral("VerbandEbenePK"));
}

int tTurnier::KuerzelEbenePK() {
    return Zahl(QStringLiteral("KuerzelEbenePK"));
}

int tTurnier::LosEbenePK() {
    return Zahl(QStringLiteral("LosEbenePK"));
}
