#pragma once
#include <QVector>
#include <functional>

class tKampfCache;
class tEinKampf;
class tKampfcacheTN;
class tMeldungen;

// What placing a complete pool came to.
enum class tPoolStand {
    Abgelehnt,      // refused or cancelled: nobody moves on, the locks stay; the pool is tried
                    // again with its next processed fight
    NichtPlatziert, // no placing now (play-off fights were created, or a placing was already
                    // stored): the fight goes on as any other
    Platziert       // the placing was stored and places 1 to 3 moved into the targets of the
                    // completing fight
};

// Places a pool once its last fight (kampfNr, a round-robin or play-off fight) is decided.
class tPoolAuswertung {
public:
    virtual ~tPoolAuswertung() = default;
    virtual tPoolStand PoolAuswerten(tKampfCache& cache, int kampfNr) = 0;
    // A fight of a complete pool is withdrawn: deletes the pool's stored placing (not its
    // play-off place lines).
    virtual void PoolplatzierungLoeschen(tKampfCache& cache, int pool) = 0;
    // Placings refused inside a transaction because they needed the operator: asks now (no
    // transaction may be open) and returns the fights to process again.
    virtual QVector<int> FragenStellen() { return {}; }
    // The action has ended; its answers count no more.
    virtual void AktionBeendet() {}
};

// Runs the writes of one action as one transaction. A pool placing inside it that needs the
// operator is refused there as if cancelled; once the transaction has ended the question is
// asked and the fight processed again with the answer, in a transaction of its own. Nobody is
// ever asked while the database waits. Inside an outer transaction it only joins it.
void AktionInTransaktion(tKampfCache& cache, tMeldungen& meldungen, tPoolAuswertung& poolAuswertung,
                         const std::function<void()>& schreiben);

// Pool placings are not available in this build: logs that and refuses.
class tKeinePoolAuswertung : public tPoolAuswertung {
public:
    explicit tKeinePoolAuswertung(tMeldungen& meldungen) : fMeldungen(meldungen) {}
    tPoolStand PoolAuswerten(tKampfCache& cache, int kampfNr) override;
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
    // The round-robin fights of the pool before vorKampfNr; bereich is the area of the fight that
    // rests on the pool's placing. A fight outside the pool's play-off (the final round) rests on
    // the play-off results too, so it also locks the pool's decided play-off fights.
    void GesperrtStatiVorgepooltSetzen(int pool, int vorKampfNr, int bereich);
    void GesperrtStatiVorgepooltEntfernen(int pool, int vorKampfNr, int bereich);
    void VorigenKampfSperren(int kampfNr, int pool);
    void VorigenKampfEntsperren(int kampfNr, int pool);

    // Withdraws the recorded result of fight kampfNr: returns a complete pool of the fight to
    // its state before the placing (PoolZuruecksetzen), clears and stores the fight, then undoes
    // what it moved on (following fights, lock statuses, admitted repechage losers, fights that
    // lost a side).
    void ErgebnisZuruecknehmen(int kampfNr);
    // Before a fight of a pool whose round-robin fights are all decided is withdrawn: a
    // round-robin fight empties the pool's play-off fights, frees their start positions and
    // reloads the cache; either kind deletes the pool's stored placing.
    void PoolZuruecksetzen(int kampfNr);

    // Withdrawal: empties the sides that the fight filled in later fights (a walkover among them
    // first passes on its own emptying).
    void FolgekaempfeZuruecksetzen(int kampfNr);
    // Empties the repechage sides filled from fights whose losers waited for this fight.
    void WartendeKaempfeZuruecknehmen(int kampfNr);
    // Withdraws the results of fights that lost a start position, in ascending order.
    void UnvollstaendigeKaempfeZuruecksetzen();

private:
    tEinKampf* Ziel(int kampfNr) const;
    // The fight a result of kampfNr moves somebody into; none (with a log entry) when the fight
    // table routes the fight to itself or to a fight the class does not have.
    tEinKampf* FolgeZiel(int kampfNr, int ziel);
    // Steps that follow the table from fight to fight stop (with a log entry) when they go deeper
    // than the class has fights: a table whose routes run in a circle.
    bool ZuTief(int kampfNr);
    void StatusFehler(int nummer, const tEinKampf& kampf);
    void SperrenSeite(const tKampfcacheTN& seite, const tEinKampf& kampf, int pool, bool setzen);

    tKampfCache& fCache;
    tMeldungen& fMeldungen;
    tPoolAuswertung& fPoolAuswertung;
    int fTiefe = 0;
};
