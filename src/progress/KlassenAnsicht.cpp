#include "progress/KlassenAnsicht.h"

#include "db/Dm1.h"
#include "db/Sperren.h"
#include "progress/Kampfende.h"
#include "systems/Codes.h"

tKlassenAnsicht::tKlassenAnsicht(tKampfCache& cache, tPoolAuswertung& poolAuswertung)
    : fCache(cache), fMeldungen(cache.Kontext().meldungen), fPoolAuswertung(poolAuswertung),
      fSperren(cache.Kontext().sperren) {
    fGesamt = std::make_unique<tErgebnisCache>(cache.Kontext());
    for (auto& pool : fPools)
        pool = std::make_unique<tErgebnisCache>(cache.Kontext());
}

void tKlassenAnsicht::Laden(int altersgruppe, int gewichtsklasse, bool walkovers) {
    fCache.GetFromDB(altersgruppe, gewichtsklasse);
    if (walkovers)
        Walkovers();
    ErgebniscachesLaden();
}

// The walkover pass writes fights. With several clients it runs only while this client holds the
// class, on the state read under the lock: unlocked, a result another client enters at the same
// moment could be overwritten by fights read before it. When another client holds the class it
// is left to that client, whose own result processing ends with the same pass.
void tKlassenAnsicht::Walkovers() {
    const int ag = fCache.AltersgruppePK;
    const int gk = fCache.GewichtsKlassePK;
    // One walkover may carry its winner into the next one: the pass is stored whole or not at all.
    if (!fSperren) {
        AktionInTransaktion(fCache, fMeldungen, fPoolAuswertung, [&] {
            tKampfende(fCache, fMeldungen, fPoolAuswertung).KampfloseTNWeiterschreiben();
        });
        return;
    }
    if (!fSperren->GewichtsklasseSperrenOhneMeldung(ag, gk))
        return;
    tSperren& sperren = *fSperren;
    const tSperrGuard freigabe(fMeldungen, [&sperren, ag, gk] { sperren.GewichtsklasseFreigeben(ag, gk); });
    fCache.GetFromDB(ag, gk);
    AktionInTransaktion(fCache, fMeldungen, fPoolAuswertung, [&] {
        tKampfende(fCache, fMeldungen, fPoolAuswertung).KampfloseTNWeiterschreiben();
    });
}

void tKlassenAnsicht::ErgebniscachesLaden() {
    const tKampfCache& k = fCache;
    const int ag = k.AltersgruppePK;
    const int gk = k.GewichtsKlassePK;
    fStichkaempfe.clear();
    fGesamt->AltersgruppePK = ag;
    fGesamt->GewichtsklassePK = gk;
    // A round robin shows its participants until its placing is stored, then the placing (its
    // table shows points and places only from there); every other system the class's stored
    // place lines.
    if (k.isystemNR == stJederGegenJeden && k.iStatus != gsErgebnis &&
        !fGesamt->Istpoolergebnisgespeichert(0))
        fGesamt->GetTeilnehmerFromDB(ag, gk, 0);
    else
        fGesamt->GetFromDB1(ag, gk, 0, k.iSystemSize);
    fPlaetze = Platzierungen(k.Kontext().dm, k.Kontext().turnierSprache, ag, gk);
    if (k.isystemNR != stVorgepoolt && k.isystemNR != stVorgepooltNJV)
        return;
    for (int pool = 1; pool <= 8; ++pool) {
        tErgebnisCache& c = *fPools[std::size_t(pool)];
        c.AltersgruppePK = ag;
        c.GewichtsklassePK = gk;
        if (c.Istpoolergebnisgespeichert(pool))
            c.GetFromDB1(ag, gk, pool, k.iSystemSize);
        else
            c.GetTeilnehmerFromDB(ag, gk, pool);
    }
}

const tKlassenAnsicht::tStichkampfZeilen& tKlassenAnsicht::Stichkaempfe(int pool, int bereich, int minPlatz,
                                                                        int maxPlatz) const {
    const std::array<int, 4> schluessel{pool, bereich, minPlatz, maxPlatz};
    auto it = fStichkaempfe.find(schluessel);
    if (it != fStichkaempfe.end())
        return it->second;
    // Kept only when read whole: a database error leaves nothing behind.
    tStichkampfZeilen z;
    z.Zeilen = std::make_unique<tErgebnisCache>(fCache.Kontext());
    z.Anzahl = z.Zeilen->GetStichkaempfeFromDB(fCache.AltersgruppePK, fCache.GewichtsKlassePK, pool, bereich,
                                               minPlatz, maxPlatz);
    return fStichkaempfe.emplace(schluessel, std::move(z)).first->second;
}
