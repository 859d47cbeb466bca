#pragma once
#include <QString>
#include <memory>

#include "app/TovaObject.h"

class Tdm1;
class tMeldungen;
class tGewichtsklasse;

// One entry of one person in the table Teilnehmer. Unset integers are -1 (NULL in the table).
class tTeilnehmer : public tTovaObject {
public:
    // Initial values of a participant that has no row yet; the pool fields are not stored.
    explicit tTeilnehmer(int pk = -1) : PK(pk) {}

    // Reads the participant by key. A key without row (deleted by another client meanwhile)
    // shows warning 10003 and gives an object with PK -1. The start number is not read: the
    // draw lives in SystemZuordnung.
    static std::unique_ptr<tTeilnehmer> CreateFromDB(Tdm1& dm, tMeldungen& meldungen, int pk);

    QString VollerName() const { return Vorname + QLatin1Char(' ') + Nachname; }

    tGewichtsklasse* Gewichtsklasse() const { return fGewichtsklasse; }
    void SetGewichtsklasse(tGewichtsklasse* gewichtsklasse) { fGewichtsklasse = gewichtsklasse; }
    const QString& REDAusgeschrieben() const { return fREDAusgeschrieben; }
    void SetREDAusgeschrieben(const QString& text) { fREDAusgeschrieben = text; }
    const QString& REDKuerzel() const { return fREDKuerzel; }
    void SetREDKuerzel(const QString& text) { fREDKuerzel = text; }

    int PK = -1;
    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    QString Nachname;
    QString Vorname;
    QString Gewogen;
    int GewichtGramm = -1;
    int AllkategorieTNPK = -1;
    int KataTNPK = -1;
    int GKTNPK = -1;
    int VereinPK = 0;
    int GradPK = 0;
    int Geburtsjahr = 0;
    int StartNR = -1;
    int PlatzPK = 0;
    int StatusAenderung = 0;
    bool Meldegelderhoeht = false;
    bool Meldegeldbezahlt = false;
    int PoolUnterschied = 9999999;
    double PoolPercent = 99.0;
    bool PoolStart = false;
    QString Wettkampflizenz;
    QString Passnummer;
    QString Bemerkung;

private:
    tGewichtsklasse* fGewichtsklasse = nullptr; // the class it is listed in; not owned
    QString fREDAusgeschrieben;
    QString fREDKuerzel;
};
