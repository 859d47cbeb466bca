#pragma once
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "app/TovaObject.h"
#include "model/ObjektListe.h"

class Tdm1;
class tRowSet;
class tAltersgruppe;
class tTeilnehmer;

// The stored values of a weight class: what Assign copies as a whole. Limits are in grams, -1
// when the class has none.
struct tGewichtsklassenWerte {
    int PK = -1;
    int AltersgruppePK = 0;
    QString Bezeichnung;
    int Gewichtkleiner = -1;
    int GewichtGroesser = -1;
    int Status = 0;
    int WettkampfsystemPK = -1;
    int WettkampfsystemTypPK = 0;
    int DBKampfumPlatz3 = 0;
    int DBKampfUmPlatz5 = 0;
    QDateTime DBDatum;
    int DBWeitermelden = 0;
    int DBMaxJGJ = 0;
    QString DBIdentifikation;
    bool DBForReference = false;
    int DBMaxVorgepoolt = -1;
    bool operator==(const tGewichtsklassenWerte&) const = default;
};

// One weight class of an age group (AktGewichtsklasse, or DefGewichtsklasse as a template).
class tGewichtsklasse : public tTovaObject, public tGewichtsklassenWerte {
public:
    tGewichtsklasse();
    ~tGewichtsklasse() override;
    tGewichtsklasse(const tGewichtsklasse&) = delete;
    tGewichtsklasse& operator=(const tGewichtsklasse&) = delete;

    // False when the class has no row; the object then keeps its values.
    bool GetFromDB(Tdm1& dm, int pk, int altersgruppePK, bool ausVorlage);
    void AssignRecord(const tRowSet& q, int zeile, bool ausVorlage);
    // Copies the stored values (not the age group it belongs to, not the lists).
    void Assign(const tGewichtsklasse& andere);

    // "-66 KG" style names without the unit, in upper case.
    QString BezeichnungOhneKg() const;

    // Lists the participant in this class and keeps it until Cleanup.
    tTeilnehmer* TeilnehmerUebernehmen(std::unique_ptr<tTeilnehmer> teilnehmer);
    // Empties the participant lists and frees the participants this class took over.
    void Cleanup();

    tAltersgruppe* Altersgruppe = nullptr; // the owning age group
    tTeilnehmerliste TeilnehmerList;
    tTeilnehmerliste ViewTeilnehmerListByGewicht;

private:
    std::vector<std::unique_ptr<tTeilnehmer>> fEigeneTeilnehmer;
};
