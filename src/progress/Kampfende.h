#pragma once

class tKampfCache;
class tEinKampf;
class tKampfcacheTN;
class tMeldungen;

// Places a pool once its last fight is decided. True means the placing was stored and the
// places 1 to 3 were moved into the targets of the pool's fights; false that no placing exists
// (refused, cancelled or not possible): then nobody moves on and the pool is tried again with
// its next processed fight.
class tPoolAuswertung {
public:
    virtual ~tPoolAuswertung() = default;
    virtual bool PoolAuswerten(tKampfCache& cache, int pool) = 0;
    // A fight of a complete pool is withdrawn: deletes the pool's stored placing (not its
    // play-off place lines).
    virtual void PoolplatzierungLoeschen(tKampfCache& cache, int pool) = 0;
};

// Pool placings are not available in this build: logs that and refuses.
class tKeinePoolAuswertung : public tPoolAuswertung {
public:
    explicit tKeinePoolAuswertung(tMeldungen& meldungen) : fMeldungen(meldungen) {}
    bool PoolAuswerten(tKampfCache& cache, int pool) override;
    // Nothing is ever stored without placings.
    void PoolplatzierungLoeschen(tKampfCache&, int) override {}

private:
    tMeldungen& fMeldungen;
};

// What happens to a weight class's fights after a result was put into a fight of the cache, and
// the steps that undo it when a result is withdrawn. Every changed fight is written at once.
// The caller has just loaded the cache and holds the weight-class lock for the whole sequence.
//
// After a result: AktuellesKampfendeVerarbeiten, WartendeKaempfeEintragen for the same fight,
// then KampfloseTNWeiterschreiben.
class tKampfende {
public:
    tKampfende(tKampfCache& cache, tMeldungen& meldungen, tPoolAuswertung& poolAuswertung);

    // Stores the fight, places its pool when it was the pool's last fight, moves winner and
    // loser on and raises (or with zuruecknehmen lowers) the lock status of the fights its
    // participants came from. With verliererScheidetAus only the loser's start position moves.
    void AktuellesKampfendeVerarbeiten(int kampfNr, bool verliererScheidetAus, bool zuruecknehmen);
    // Lets the losers in who waited for that fight to be won by the one who beat them.
    void WartendeKaempfeEintragen(int kampfNr);
    // Decides every fight against an empty start position and carries its winner on.
    void KampfloseTNWeiterschreiben();

    void GesperrtStatiSetzen(int kampfNr, int pool);
    void GesperrtStatiEntfernen(int kampfNr, int pool);
    void GesperrtStatiVorgepooltSetzen(int pool, int vorKampfNr, int bereichStichkaempfe);
    void GesperrtStatiVorgepooltEntfernen(int pool, int vorKampfNr, int bereichStichkaempfe);
    void VorigenKampfSperren(int kampfNr, int pool);
    void VorigenKampfEntsperren(int kampfNr, int pool);

    // Withdraws the recorded result of fight kampfNr: clears and stores the fight, then undoes
    // what it moved on (following fights, lock statuses, admitted repechage losers, fights that
    // lost a side).
    void ErgebnisZuruecknehmen(int kampfNr);

    // Withdrawal: empties the sides that the fight filled in later fights (a walkover among them
    // first passes on its own emptying).
    void FolgekaempfeZuruecksetzen(int kampfNr);
    // Empties the repechage sides filled from fights whose losers waited for this fight.
    void WartendeKaempfeZuruecknehmen(int kampfNr);
    // Withdraws the results of fights that lost a start position, in ascending order.
    void UnvollstaendigeKaempfeZuruecksetzen();

private:
    tEinKampf* Ziel(int kampfNr) const;
    void StatusFehler(int nummer, const tEinKampf& kampf);
    void SperrenSeite(const tKampfcacheTN& seite, const tEinKampf& kampf, int pool, bool setzen);

    tKampfCache& fCache;
    tMeldungen& fMeldungen;
    tPoolAuswertung& fPoolAuswertung;
};
