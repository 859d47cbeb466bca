#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "progress/Ergebnis.h"
#include "progress/KampfCache.h"
#include "progress/Platzierungen.h"

class tMeldungen;
class tPoolAuswertung;
class tSperren;

// A weight class as the main window shows it: its fight cache with the walkovers decided, and
// the placings of the class and of its pools loaded after that. The window, the sheet export
// and the tests load a class through here.
class tKlassenAnsicht {
public:
    // The play-off place lines of lines minPlatz..maxPlatz of a pool and play-off area (see
    // tErgebnisCache::GetStichkaempfeFromDB) and how many rows were read.
    struct tStichkampfZeilen {
        std::unique_ptr<tErgebnisCache> Zeilen;
        int Anzahl = 0;
    };

    // Messages and locks are those of the cache's client context; without locks the walkover pass
    // runs without the class lock (a single client, as the exports and the tests are).
    tKlassenAnsicht(tKampfCache& cache, tPoolAuswertung& poolAuswertung);

    // Reads the class; with walkovers the walkover pass runs (under the class lock, and only when
    // this client gets it) before the placings are read.
    void Laden(int altersgruppe, int gewichtsklasse, bool walkovers);
    // The placings again, after an entry or a withdrawal changed them.
    void ErgebniscachesLaden();

    tKampfCache& Cache() { return fCache; }
    const tKampfCache& Cache() const { return fCache; }
    const tErgebnisCache& Gesamt() const { return *fGesamt; }
    // Pools 1 to 8.
    const tErgebnisCache& Pool(int pool) const { return *fPools.at(std::size_t(pool)); }
    // The places of the class as far as they are known.
    const std::vector<tPlatzierung>& Plaetze() const { return fPlaetze; }
    // Read at the first request after the placings were loaded, then kept with them: a sheet
    // is drawn again on every repaint and asks for the same lines each time.
    const tStichkampfZeilen& Stichkaempfe(int pool, int bereich, int minPlatz, int maxPlatz) const;

private:
    void Walkovers();

    tKampfCache& fCache;
    tMeldungen& fMeldungen;
    tPoolAuswertung& fPoolAuswertung;
    tSperren* fSperren;
    std::unique_ptr<tErgebnisCache> fGesamt;
    std::array<std::unique_ptr<tErgebnisCache>, 9> fPools;
    std::vector<tPlatzierung> fPlaetze;
    mutable std::map<std::array<int, 4>, tStichkampfZeilen> fStichkaempfe;
};
