#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "db/ClientKontext.h"
#include "platform/Seite.h"

class tRowSet;
class tTurnier;

// A participant as a fight shows it. PK 0 is the empty side, -1 no value.
class tKampfcachePerson {
public:
    tKampfcachePerson() = default;
    tKampfcachePerson(const tKampfcachePerson&) = default;
    tKampfcachePerson& operator=(const tKampfcachePerson&) = default;
    virtual ~tKampfcachePerson() = default;

    // The full name when it fits into the width, else "F. Lastname", else the last name alone.
    // textBreite measures a text in the same unit as the width.
    QString PrintName(int breite, const std::function<int(const QString&)>& textBreite) const;

    int PK = 0;
    QString Vorname;
    QString Nachname;
    QString VollerName;
    QString Verein;
    QString Kuerzel;
    int StartNR = -1;
};

class tKampfcacheTN;

// One fight row of Fortfuehrung as stored, NULL as no value: what a read gives and what the
// fight's own write changes. The participants' texts come with their keys, from Teilnehmer.
struct tKampfZeile {
    using tWert = std::optional<int>;
    struct tSeitenWerte {
        tWert PK, StartNR, AusKampfNR, Typ, AusgeschiedenKampfNr;
    };
    tSeitenWerte Rot, Weiss;
    // WertungspunkteSieger and -Verlierer are the columns UnterBewertungSieger and -Verlierer.
    tWert Pool, Status, WarteAufSiegerAusKampf, Bewertung, WertungspunkteSieger, WertungspunkteVerlierer,
        SiegerKampfNR, SiegerFarbe, VerliererKampfNR, VerliererFarbe, DritterKampfNR, DritterFarbe, SiegerPK,
        Zeit, BereichPK, StichkampfNichtWeitertragen;
};

// The winner or loser of a fight.
class tKampfcacheSiegerVerlierer : public tKampfcachePerson {
public:
    // Takes the person data of a side or of another winner/loser; any other source reports 6002
    // and leaves this one unchanged.
    void Assign(const tKampfcachePerson& quelle, tMeldungen& meldungen);
    // Key 0, texts empty, start number -1: assigning it clears a winner or loser.
    static const tKampfcacheSiegerVerlierer& Leer();
};

// One side of a fight, with where its participant came from.
class tKampfcacheTN : public tKampfcachePerson {
public:
    // From a winner/loser only the person data; from another side also the origin fields. Any
    // other source reports 6003 and leaves this side unchanged.
    void Assign(const tKampfcachePerson& quelle, tMeldungen& meldungen);
    // No participant, but the side keeps (or gets) a start position.
    void LeerenTNundStartnummerzuweisen(int startNr);
    // Key 0, texts empty, start number -1, origin fields 0: assigning it clears a side, which
    // then has no start position (unlike a drawn start position without participant).
    static const tKampfcacheTN& Leer();

    int AusKampfNR = 0;
    int Typ = 0;
    int AusgeschiedenKampfNr = -1;
};

// One fight of the cache; its number is its index in the cache.
class tEinKampf {
public:
    explicit tEinKampf(const tClientKontext& kontext);
    tEinKampf(const tEinKampf&) = delete;
    tEinKampf& operator=(const tEinKampf&) = delete;

    // Copies line-up, result points, status and routing; not the time, winner, loser, the
    // in-table flag or the no-carry flag.
    void Assign(const tEinKampf& quelle);
    // Puts a participant from an earlier fight onto side farbe (no side fills nothing) and sets
    // the status by the start positions of both sides. Without a participant only the origin of
    // the side changes.
    void UpdateAusVorigemKampf(tSeite farbe, int ausKampfNr, int typ, const tKampfcachePerson* teilnehmer);
    // The red or the white side; nullptr for no side.
    tKampfcacheTN* Seite(tSeite farbe);
    // Writes result and line-up to the fight's row; -1 values become NULL. Routing, pool and
    // area belong to the definition and are not written.
    void WriteErgebnisToDB1();
    // How often this fight was written since its cache last read it.
    int Schreibvorgaenge() const { return fSchreibvorgaenge; }

    // Decided without a fight and passed on by itself: a walkover, or an empty pair (two empty
    // start positions, status 0 with a winner colour and win points 0) whose empty winner went on.
    bool KampflosWeitergegeben() const;

    // "10:0": the winner's score points, ":", the loser's.
    QString WertungspunkteAsString() const;
    int ZeitAsINteger() const { return fZeit; }
    QString ZeitAsString() const;
    void SetSekunden(int sekunden) { fZeit = sekunden; }
    // From the "mm:ss" mask; the empty mask "  :  " leaves the time as it is, a text that is no
    // number there gives 0.
    void SetZeit(const QString& maske);

    int AltersgruppePK = 0;
    int GewichtsKlassePK = 0;
    int KampfNR = 0;
    int Siegpunkte = 0;
    bool Valid = false;
    int iPool = 0;
    int Status = 0;
    int WarteAufSiegerAusKampf = 0;
    tKampfcacheTN Rot;
    tKampfcacheTN weiss;
    tKampfcacheSiegerVerlierer Sieger;
    tKampfcacheSiegerVerlierer Verlierer;
    bool KampfInKampfliste = false;
    int WertungspunkteSieger = 0;
    int WertungspunkteVerlierer = 0;
    tSeite SiegerFarbe = KeineSeite;
    // Where winner, loser and third go on: fight number and side there.
    int WsSiegerKampfNR = 0;
    tSeite WsSiegerFarbe = tSeite::Rot;
    int WsVerliererKampfNR = 0;
    tSeite WsVerliererFarbe = tSeite::Rot;
    int WsDritterKampfNR = 0;
    tSeite WsDritterFarbe = tSeite::Rot;
    int BereichPK = 0;
    bool StichkampfNichtWeitertragen = false;

private:
    friend class tKampfCache;

    const tClientKontext& fKontext;
    int fZeit = 0;
    int fSchreibvorgaenge = 0;
    // The row as stored, as far as this client knows it: as last read, with its own writes since.
    // None when no row of the fight was read.
    std::optional<tKampfZeile> fGespeichert;
};

// The fight table of one weight class in memory, with the facts about the class, its system and
// the tournament that sheets and result logic need. Slot 0 exists but is never a real fight.
class tKampfCache {
public:
    static constexpr int MaxKampfNR = 256;

    // The objects the context refers to and the tournament (name, place and federation level of
    // the sheets) must outlive the cache. The client code of the context goes into every fight
    // row the cache writes.
    tKampfCache(const tClientKontext& kontext, tTurnier& turnier);
    tKampfCache(const tKampfCache&) = delete;
    tKampfCache& operator=(const tKampfCache&) = delete;

    // Replaces everything by the class's current state. Throws tDbFehler when the class or its
    // system does not exist.
    void GetFromDB(int altersgruppe, int gewichtsklasse);
    // The same state after an action of this client. When the only writes this connection sent
    // since the last GetFromDB are the cache's own fight rows (WriteErgebnisToDB1), the fights it
    // wrote take what their rows now hold without asking the database: the row as read with the
    // written columns, read back as a read would (NULL values, the winner side from the stored
    // winner, the participants' texts by key). A fight whose row was not read, or whose side
    // names a participant no row of the class showed, is read again (one statement for every
    // eight). After any other write the whole class is read. What another client changed
    // meanwhile in fights this one did not write shows only with the next GetFromDB (a result is
    // written while this client holds the class).
    void NachAktionAktualisieren();
    // No class: no status, system, participants or fights in the list (what a window shows when
    // no class is in list keeping). The fights keep their last data.
    void Leeren();

    // The fight with that number, nullptr outside 0 to 256.
    tEinKampf* Kampf(int kampfNr);
    const tEinKampf* Kampf(int kampfNr) const;

    // The first ready fight after the given one, nullptr when none.
    tEinKampf* FindFolgendenDurchzufuehrendenKampf(int aktuellerKampf);
    // Winner or loser of a fight of the pool with that key; reports 6051 and gives nullptr when
    // there is none.
    tKampfcacheSiegerVerlierer* FindTeilnehmerByPKAndPool(int pk, int pool);
    // Ready or prepared round-robin fights of the pool; with pbMitStichkaempfen also the pool's
    // fights of that play-off area that are waiting, ready or prepared.
    int GetAnzahlOffeneKampfebyPool(int pool, int bereichPK, bool mitStichkaempfen) const;
    bool OffeneStichKaempfeImPoolVorhanden(int pool) const;

    // The client context the cache was made with: the database, messages and languages its
    // users share.
    const tClientKontext& Kontext() const { return fKontext; }
    // The tournament it was made with; a second cache of the same client shares it.
    tTurnier& Turnier() const { return fTurnier; }

    void SetTurnierDatum(const QDateTime& datum) { fTurnierDatum = datum; }
    QDateTime TurnierDatum() const { return fTurnierDatum; }
    QString TurnierDatumAstext() const;
    // Standard class names are translated into the tournament's language.
    QString Gewichtsklasseuebersetzt() const;
    void TranslateKampflistenttexte();

    int AltersgruppePK = 0;
    int GewichtsKlassePK = 0;
    bool bZeigeVereinAn = false;
    bool bKampfumPLatz3 = false;
    bool bKampfumPLatz5 = false;
    int ianzahlTN = 0;
    int iAnzKaempfe = 0;
    int iStatus = 0;
    int isystemNR = 0;
    int iSystemSize = 0;
    QString sAltersgruppe;
    QString sGewichtsklasse;
    QString sTurnierOrt;
    QString sTurnierBezeichnung;
    int iMaxStichKampfTN = 0;
    int WettkampfsystemTypPK = 0;
    std::array<std::unique_ptr<tEinKampf>, MaxKampfNR + 1> Kaempfe;

    QString stxtFinale;
    QString stxtHalbfinale;
    QString stxtHalbfinaleundFinale;
    QString stxtHauptrunde;
    QString stxtKampfUmPlatz;
    QString stxtKleinesFinale;
    QString stxtPoolsieger;
    QString stxtSiegerAusKampf;
    QString stxtSiegerVerliererAusKampf;
    QString stxtTrostrunde;
    QString stxtTrostrundeAllerVerlierergegen;
    QString stxtTrostrundensieger;
    QString stxtTrostundFinalrunde;
    QString stxtVerliererAusKampf;
    QString stxtVerliererHauptrd;
    QString stxtZuordnungHalbfinale;

private:
    void Zuruecksetzen();
    void KampfZuruecksetzen(int nr);
    // Reads the fight rows of the class (only those numbers when nummern is given) into the
    // fights; the fights named are emptied first, so that a missing row reads as no fight.
    void KaempfeLesen(const QVector<int>* nummern);
    void ZeilenUebernehmen(const tRowSet& f);
    // Logs that a fight number read (the fight's own, or one its row refers to) lies outside the
    // cache and is read as no fight.
    void AusserhalbMelden(int kampfNr, const char* feld, int wert);
    // The fight takes its row as a read gives it; the participants' texts must be known.
    void ZeileAnwenden(tEinKampf& k, const tKampfZeile& z);
    // From the row as stored (see NachAktionAktualisieren); false when that is not known.
    bool GespeichertUebernehmen(int nr);
    // The abbreviation of a place in the tournament's language, looked up once per whole read.
    QString PlatzText(const QString& platz);

    // A participant's texts as the fight rows join them.
    struct tTeilnehmerTexte {
        QString Vorname, Nachname, Verein, Kuerzel, Platz;
    };

    tClientKontext fKontext;
    tTurnier& fTurnier;
    QDateTime fTurnierDatum;
    // The connection's write count when the class was last read whole.
    qint64 fSchreibstand = -1;
    // The participants of the fight rows read, by key.
    QHash<int, tTeilnehmerTexte> fTeilnehmer;
    QHash<QString, QString> fPlatzTexte;
};
