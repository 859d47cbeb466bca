#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "db/RowSet.h"
#include "model/AltersgruppenListe.h"
#include "model/ObjektListe.h"

class Tdm1;
class tMeldungen;
class tTurnierSprache;

// The tournament: its age groups and the row of the table Turnier. The row is read at the
// first use of a property and kept until TurnierLesen reads it anew.
class tTurnier {
public:
    // When given, the tournament language follows the Sprachcode of every reading of the row.
    tTurnier(Tdm1& dm, tMeldungen& meldungen, tTurnierSprache* turnierSprache = nullptr);
    ~tTurnier();
    tTurnier(const tTurnier&) = delete;
    tTurnier& operator=(const tTurnier&) = delete;

    void TurnierLesen();

    // Appends one age group per row of AktAltersgruppe, youngest first; Cleanup before reading
    // again. Their weight classes are read by each age group (ReadGewichtsklassenFromDB).
    void GetAltersgruppenFromDB();
    // The weight classes in list keeping (status 3), in list order, without deleted age groups
    // or classes. The list refers to the age groups' classes; it is valid until Cleanup.
    tGewichtsklassenListe GewichtsklassenInListenfuehrung1() const;
    void Cleanup();

    QString SprachCode();
    // "german.ini" / "english.ini"; any other code reports 9999 and gives an empty name.
    QString SprachDatei();

    QString Bezeichnung();
    QString Ort();
    QDateTime DatumVon();
    QDateTime DatumBis();
    int VerbandPK();
    int VerbandEbenePK();
    int KuerzelEbenePK();
    int LosEbenePK();

    tAltersgruppenListe AltersgruppenList;

private:
    const tRowSet& Zeile();
    QString Text(const QString& feld);
    int Zahl(const QString& feld);

    Tdm1& fDm;
    tMeldungen& fMeldungen;
    tTurnierSprache* fTurnierSprache;
    std::optional<tRowSet> fZeile;
};
