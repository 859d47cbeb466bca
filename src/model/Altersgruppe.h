#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "app/TovaObject.h"
#include "model/ObjektListe.h"

class Tdm1;
class tMeldungen;
class tRowSet;

struct tMeldegelder {
    double Gewichtsklassen = 0.0;
    double Gewichtsklassenerhoeht = 0.0;
    double Allkategorie = 0.0;
    double Allkategorieerhoeht = 0.0;
    double Kata = 0.0;
    double kataerhoeht = 0.0;
    bool operator==(const tMeldegelder&) const = default;
};

// The stored values of an age group: what Assign copies as a whole.
class tAltersgruppenWerte {
public:
    int PK = -1;
    bool Allkategorie = false;
    bool Aufruecken = false;
    QString Bezeichnung;
    bool GewichtanWaageaendern = false;
    bool AlleTNinErgebnisliste = false;
    bool Kata = false;
    tMeldegelder Meldegelder;
    int LosverfahrenPK = 0;
    int MinJahrgang = 0;
    int MaxJahrgang = 0;
    bool Poolsystem = false;
    int Toleranz = 0;
    int KampfzeitMinuten = 0;
    int KampfzeitSekunden = 0;
    int GoldenScoreTyp = 0;
    int GoldenScoreMinuten = 0;
    int GoldenScoreSekunden = 0;
    bool operator==(const tAltersgruppenWerte&) const = default;

protected:
    int fGeschlecht = 0;
};

// An age group of the tournament (AktAltersgruppe, or DefAltersgruppe as a template) with its
// weight classes. The classes it reads are its own until Cleanup; the lists only refer to them,
// so other lists may share the same classes.
class tAltersgruppe : public tTovaObject, public tAltersgruppenWerte {
public:
    tAltersgruppe();
    ~tAltersgruppe() override;
    // Its weight classes point back to it.
    tAltersgruppe(const tAltersgruppe&) = delete;
    tAltersgruppe& operator=(const tAltersgruppe&) = delete;

    // Always gives an object. No row: error 1050 and an object with PK -1 and no data.
    // From a template only name, sex and ages are taken.
    static std::unique_ptr<tAltersgruppe> CreateFromDB(Tdm1& dm, tMeldungen& meldungen, int pk,
                                                       bool ausVorlage);
    void AssignRecord(const tRowSet& q, int zeile, tMeldungen& meldungen);
    // Copies the stored values (not the lists, not the template's ages).
    void Assign(const tAltersgruppe& andere);

    // "w" 0, "m" 1, "g" 2; any other code reports 1051 and leaves the sex as it was.
    void SetGeschlechtDBValue(const QString& code, tMeldungen& meldungen);
    QString GetGeschlechtDBValue() const;
    int Geschlecht() const { return fGeschlecht; }

    // Appends the age group's classes in database order; extraBedingung is appended to the
    // where clause as it is (e.g. " and Status = 3"). The weight view is rebuilt afterwards.
    void ReadGewichtsklassenFromDB(Tdm1& dm, bool ausVorlage, const QString& extraBedingung = QString());
    void UpdateGewichtsklassenListByGewicht();
    // Lists the class in this age group and keeps it until Cleanup.
    tGewichtsklasse* GewichtsklasseUebernehmen(std::unique_ptr<tGewichtsklasse> gewichtsklasse);

    QString GetKampfzeitFormatted() const;
    // Empties every weight class, then the lists, and frees the classes it took over.
    void Cleanup();

private:
    std::vector<std::unique_ptr<tGewichtsklasse>> fEigeneGewichtsklassen;

public:
    tGewichtsklassenListe GewichtsklassenList;
    tGewichtsklassenListe ViewGewichtsklassenListByGewicht; // without deleted ones, by weight
    int TempMinAlter = 0; // only from a template
    int TempMaxAlter = 0;
};
