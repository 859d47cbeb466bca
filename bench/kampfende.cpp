// A whole class loaded and one result processed (with all its writes) for the 128-participant
// double elimination of the demo tournament, on SQLite and on PostgreSQL, with the number of
// statements sent per result. Run by hand: build/bench/bench_kampfende
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "Demo.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "systems/Kampftabelle.h"

namespace {

struct tKlasse {
    explicit tKlasse(tDbArt art) : db(art), k(db.Klient()) {
        k->ui.SetStandardAntwortErlaubt(true);
        DemoAnlegen(k->dm, 11);
        const tRowSet r = k->dm.DBQuery(
            QStringLiteral("select G.AltersgruppePK, G.GewichtsklassePK from AktGewichtsklasse G, "
                           "DefWettkampfsystem W where "
                           "W.WettkampfsystemPK = G.WettkampfsystemPK and W.TypPK = 1 and W.MaxTN = 128"));
        ag = r.AsInteger(0, QStringLiteral("AltersgruppePK"));
        gk = r.AsInteger(0, QStringLiteral("GewichtsklassePK"));
    }
    // A fresh fight table, as the main window shows it.
    void Neu() {
        KampftabelleAnlegen(k->dm, ag, gk);
        KlasseWieAngezeigt(cache, ende, ag, gk);
    }
    int BereiterKampf() {
        for (int i = 1; i <= tKampfCache::MaxKampfNR; ++i) {
            const tEinKampf& kampf = *cache.Kampf(i);
            if (kampf.KampfInKampfliste && kampf.Status == ksBereit && kampf.Rot.PK > 0 && kampf.weiss.PK > 0)
                return i;
        }
        return 0;
    }

    tTestDatenbank db;
    std::unique_ptr<tTestKlient> k;
    tTurnierSprache sprache{k->uebersetzer, k->meldungen};
    tTurnier turnier{k->dm, k->meldungen, &sprache};
    tKampfCacheUmgebung umgebung{k->dm, k->meldungen, sprache, turnier, QStringLiteral("84-BENCH")};
    tKampfCache cache{umgebung};
    tKeinePoolAuswertung pools{k->meldungen};
    tKampfende ende{cache, k->meldungen, pools};
    int ag = 0;
    int gk = 0;
};

void KlasseLaden(benchmark::State& state, tDbArt art) {
    tKlasse klasse(art);
    klasse.Neu();
    for (auto _ : state)
        klasse.cache.GetFromDB(klasse.ag, klasse.gk);
}

void ErgebnisVerarbeiten(benchmark::State& state, tDbArt art) {
    tKlasse klasse(art);
    klasse.Neu();
    qint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        int nr = klasse.BereiterKampf();
        if (nr == 0) {
            klasse.Neu();
            nr = klasse.BereiterKampf();
        }
        tEinKampf& kampf = *klasse.cache.Kampf(nr);
        kampf.SiegerFarbe = Rot;
        kampf.Sieger.Assign(kampf.Rot, klasse.k->meldungen);
        kampf.Verlierer.Assign(kampf.weiss, klasse.k->meldungen);
        kampf.Status = ksErgebnis;
        kampf.Siegpunkte = 1;
        kampf.WertungspunkteSieger = 10;
        kampf.WertungspunkteVerlierer = 0;
        kampf.SetSekunden(95);
        const qint64 vorher = klasse.k->dm.StatementZaehler();
        state.ResumeTiming();
        klasse.ende.AktuellesKampfendeVerarbeiten(nr, false, false);
        state.PauseTiming();
        statements += klasse.k->dm.StatementZaehler() - vorher;
        klasse.cache.GetFromDB(klasse.ag, klasse.gk);
        state.ResumeTiming();
    }
    state.counters["Statements/Ergebnis"] =
        benchmark::Counter(double(statements) / double(std::max<int64_t>(1, state.iterations())));
}

} // namespace

BENCHMARK_CAPTURE(KlasseLaden, SQLite, tDbArt::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KlasseLaden, PostgreSQL, tDbArt::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErgebnisVerarbeiten, SQLite, tDbArt::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErgebnisVerarbeiten, PostgreSQL, tDbArt::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
