#pragma once
#include <QString>
#include <memory>

#include "app/Settings.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "support/TestDatenbank.h"

// A client with the tournament objects a fight cache needs; every dialog must be expected.
struct tKampfCacheUmfeld {
    tKampfCacheUmfeld(std::unique_ptr<tTestKlient> klient, const QString& produktcode)
        : k(std::move(klient)) {
        kontext.produktcode = produktcode;
    }
    // The context of a client with settings and locks of its own (a window's, a workflow's).
    tClientKontext Kontext(tSettings& eigene, tSperren& sperren) {
        return tClientKontext{k->dm,  k->meldungen, k->uebersetzer,     sprache,
                              eigene, &sperren,     kontext.produktcode};
    }
    std::unique_ptr<tTestKlient> k;
    tTurnierSprache sprache{k->uebersetzer, k->meldungen};
    tTurnier turnier{k->dm, k->meldungen, &sprache};
    tSettings settings{QString()};
    // Without locks.
    tClientKontext kontext{k->dm, k->meldungen, k->uebersetzer, sprache, settings};
};

// Loads the class as the main window shows it: every fight as this program writes it, byes
// decided, and loaded again.
inline void KlasseWieAngezeigt(tKampfCache& cache, tKampfende& ende, int altersgruppe, int gewichtsklasse) {
    cache.GetFromDB(altersgruppe, gewichtsklasse);
    for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i)
        if (cache.Kampf(i)->KampfInKampfliste)
            cache.Kampf(i)->WriteErgebnisToDB1();
    ende.KampfloseTNWeiterschreiben();
    cache.GetFromDB(altersgruppe, gewichtsklasse);
}
