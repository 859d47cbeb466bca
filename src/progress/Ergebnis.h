#pragma once
#include <QString>
#include <QVector>
#include <array>
#include <memory>
#include <vector>

#include "app/TovaObject.h"
#include "model/Teilnehmer.h"

class Tdm1;
class tLog;
struct tClientKontext;

// Points and place of one participant, counted over a pool's round-robin fights.
struct tErgebnis {
    int Siegpunkte = 0;
    int Wertungspunkte = 0;
    int WertungspunkteMinus = 0; // not filled by the pool placing
    int Platz = 0;
};

// One participant of a pool while it is ranked.
class tErgebnisse : public tTovaObject {
public:
    // The ranking key as the log shows it: win points, score points, both again over the fights
    // among a tie group, then 99 less the play-off place, two decimal places each. A component
    // of 100 or more spills into the next one, so the key is only shown, never compared.
    qint64 Platzpunkte() const;
    // Ranks strictly better: compares the components one after the other (win points, score
    // points, the direct comparison, the play-off place), so large sums cannot spill.
    bool RangtVor(const tErgebnisse& andere) const;
    bool GleichAuf(const tErgebnisse& andere) const;

    int Startnummer = 0;
    std::unique_ptr<tTeilnehmer> Teilnehmer; // none while unknown
    tErgebnis Ergebnis;                      // over all round-robin fights of the pool
    tErgebnis ErgebnisDirektVergleich;       // over the fights among one tie group
    int PlatzStichkaempfe = 0;               // place reached in the play-off fights; 0 none
    int Gesamtplatz = 0;
};

// A list of pool entries, owning them or only pointing at them.
class tErgebnisliste {
public:
    explicit tErgebnisliste(bool besitzend) : fBesitzend(besitzend) {}
    tErgebnisliste(const tErgebnisliste&) = delete;
    tErgebnisliste& operator=(const tErgebnisliste&) = delete;
    ~tErgebnisliste();

    int Count() const { return int(fEintraege.size()); }
    tErgebnisse* getErgebnisse(int index) const { return fEintraege.at(index); }
    void setErgebnisse(int index, tErgebnisse* wert);
    // Appends; an owning list takes the entry over.
    void Add(tErgebnisse* eintrag);
    // Removes (and in an owning list deletes) the entry at index.
    void Delete(int index);
    // The first entry with that start number, nullptr when none.
    tErgebnisse* ItembyStartnummer(int startnummer) const;
    // Gives every entry its place by the ranking (1 = best; of equals the earlier entry first)
    // in Ergebnis.Platz and Gesamtplatz. The list itself keeps its order.
    void Plaetzevergeben(bool gesamt, tLog& log);

    int Pool = 0;

private:
    bool fBesitzend;
    QVector<tErgebnisse*> fEintraege;
};

// One place line as the result cache holds it. An empty line has Valid false, empty texts, -1
// in the numbers and AusPool 0.
struct tEinErgebnis {
    bool Valid = false;
    QString Name;
    int KampfNR = -1;
    int PLatz = -1; // the place shown
    int PlatzTyp = -1;
    int TeilnehmerPK = -1;
    QString Verein;
    QString Kuerzel;
    int PunktePl = -1;
    int PunkteMi = -1;
    int UnterbewertungPl = -1;
    int UnterbewertungMi = -1;
    int StartNR = -1;
    int AusPool = 0;

    // Empties the line; the start number stays.
    void Leeren();
};

// One row of the table Ergebnis as the pool placing writes it; -1 in a point column is NULL.
struct tErgebnisZeile {
    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    int PlatzPK = 0;
    int PlatzNR = 0;
    int TeilnehmerPK = 0;
    int Weitermelden = 0;
    int AusPool = 0;
    int PunktePl = -1;
    int PunkteMi = -1;
    int UnterbewertungPl = -1;
    int UnterbewertungMi = -1;
    int Pool = 0;
    int StichkampfBereichPK = 0;
};
void DBErgebnisAdd1(Tdm1& dm, const tErgebnisZeile& zeile);

// The stored result lines of a pool (or its participants before it has any), line k = place k.
class tErgebnisCache {
public:
    static constexpr int AnzahlZeilen = 17;
    static constexpr int GezaehlteZeilen = 8;

    explicit tErgebnisCache(const tClientKontext& kontext);

    // The stored lines of the pool (pool -1 is taken as 0), with the start position each
    // participant holds among the first anzTeilnehmer. Returns the number of rows read.
    int GetFromDB1(int altersgruppe, int gewichtsklasse, int pool, int anzTeilnehmer);
    // The pool's participants in start-number order, as lines without results.
    void GetTeilnehmerFromDB(int altersgruppe, int gewichtsklasse, int pool);
    // The play-off place lines of lines minPlatz..maxPlatz of that pool and area with the
    // persons who hold them (empty while their fight is open). Returns the number of rows.
    int GetStichkaempfeFromDB(int altersgruppe, int gewichtsklasse, int pool, int stichkampfbereich,
                              int minPlatz, int maxPlatz);
    // A placing of the pool is stored (its play-off place lines do not count).
    bool Istpoolergebnisgespeichert(int pool);
    // Deletes the pool's stored placing, not its play-off place lines.
    void DeletefromDBOhneStichkaempfe(int pool);

    // Valid lines from place 1 up to the first invalid one, at most 8.
    int AnzahlPlaetze() const;
    // Orders the lines for printing: empty lines sink; with byWhat 2 also by start number.
    void Sortieren(int byWhat);
    QString PlatzJGJFormatiert(int platz) const;
    QString PunkteJGJFormatiert(int platz) const;
    QString UnterbewertungJGJFormatiert(int platz) const;

    int AltersgruppePK = 0;
    int GewichtsklassePK = 0;
    std::array<tEinErgebnis, AnzahlZeilen + 1> PLaetze; // index 0 unused

private:
    void Leeren();
    tEinErgebnis* Zeile(int platz);

    const tClientKontext& fKontext;
};
