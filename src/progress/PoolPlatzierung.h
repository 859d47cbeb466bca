#pragma once
#include <QSet>
#include <QVector>
#include <cstdint>
#include <optional>

#include "progress/AktionsFragen.h"
#include "progress/Kampfende.h"
#include "systems/Lose.h"

class tKampfCache;
class tTeilnehmer;

// The play-off scheme (area 92 to 96) for a tie group, or none. anzahlGruppe: participants in
// the group; anzahlPool: participants of the pool; plaetze: the group's computed places;
// jederGegenJeden: the class's system is a round robin (type 4). Fehler is 6052 or 6053 where
// the missing scheme is reported, 0 otherwise.
struct tStichkampfbereich {
    int Bereich = 0; // 0: no scheme
    int Fehler = 0;
};
tStichkampfbereich StichkampfbereichErmitteln(int anzahlGruppe, int anzahlPool, const QSet<int>& plaetze,
                                              bool jederGegenJeden);

// The distinct start positions above 0 that the pool's fights of that area use, red before
// white, in fight order.
QVector<int> StichkampfStartnummern(const tKampfCache& cache, int pool, int bereich);

// Draws the tied participants (in start-number order) onto the area's start positions through
// the lots dialog, fills the play-off fights from them and makes those with both start positions
// ready; then reloads the cache. False when the draw was cancelled (nothing written). With
// fragen the draw is asked through them (inside a transaction it waits for its end).
bool StichkaempfeAnlegen(tKampfCache& cache, tLosZufall& zufall, int pool, int bereich,
                         const QVector<int>& startnummern, const QVector<const tTeilnehmer*>& teilnehmer,
                         tAktionsFragen* fragen = nullptr);

// Ranks pool `pool` of the loaded fight cache and stores one result line per participant once
// the ranking is final. zweiteAuswertung false: after the last round-robin fight (a tie creates
// the play-off fights and nothing is stored); true: after the last play-off fight (the play-off
// places decide). A tie without a play-off scheme is reported and offered to the operator to
// be put in order by hand or by lot. Returns false when the operator cancelled a draw or that
// way out (nothing stored); ergebnisseEingetragen tells whether the lines were stored.
// anzahlWeitermelden lines are marked for passing on; sender is not used.
bool ErgebnisJGJVorgepooltBerechnen(tKampfCache& cache, tLosZufall& zufall, int pool, int anzahlWeitermelden,
                                    int sender, bool zweiteAuswertung, bool& ergebnisseEingetragen,
                                    tAktionsFragen* fragen = nullptr);

// The pool placing of the result engine: ranks a complete pool, creates its play-off fights on
// a tie, and once the placing is stored moves places 1 to 3 into the fights the completing
// fight names.
class tPoolPlatzierung : public tPoolAuswertung {
public:
    // Without a seed every draw starts from the system's entropy.
    explicit tPoolPlatzierung(std::optional<std::uint64_t> seed = std::nullopt);

    tPoolStand PoolAuswerten(tKampfCache& cache, int kampfNr) override;
    void PoolplatzierungLoeschen(tKampfCache& cache, int pool) override;
    QVector<int> FragenStellen() override;
    void AktionBeendet() override;

private:
    tLosZufall fZufall;
    // The questions of the running action and the fights whose placing waits for them.
    tAktionsFragen fFragen;
    QVector<int> fNachzuholen;
};
