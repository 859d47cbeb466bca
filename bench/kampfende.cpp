// A whole class loaded and one result processed (with all its writes) for the 128-participant
// double elimination of the demo tournament, on SQLite and on PostgreSQL, with the number of
// statements sent per result; and one result with the reload that follows it, next to what the
// database alone needs for it; and the update of the cache after a result on its own. Run by
// hand: build/bench/bench_kampfende
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "Demo.h"
#include "app/TurnierSprache.h"
#include "model/Turnier.h"
#include "platform/DatenLink.h"
#include "progress/KampfCache.h"
#include "progress/Kampfende.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "systems/Codes.h"
#include "systems/Kampftabelle.h"

namespace {

// The client of the bench: on the test database, or (aufPlatte) for SQLite on a copy of it in
// the system's temporary folder, so that a commit is synced to a disk as at a tournament (the
// test databases live in memory).
std::unique_ptr<tTestKlient> BenchKlient(const tTestDatenbank& db, QTemporaryDir& platte, bool aufPlatte) {
    auto k = db.Klient();
    k->ui.SetStandardAntwortErlaubt(true);
    DemoAnlegen(k->dm, 11);
    if (!aufPlatte || db.Art() != tDbArt::SQLite)
        return k;
    k->dm.Trennen();
    const QString datei = QStringLiteral("turnier.db");
    if (!platte.isValid() || !QFile::copy(QDir(db.Ordner()).filePath(datei), platte.filePath(datei)) ||
        !tDatenLink::Schreiben(platte.filePath(QStringLiteral("db.udl")),
                               QStringLiteral("Provider=SQLite;Data Source=") + datei))
        throw tDbFehler(QStringLiteral("Die Datenbank kann nicht nach %1 kopiert werden").arg(platte.path()));
    auto aufDisk = std::make_unique<tTestKlient>(platte.path());
    aufDisk->ui.SetStandardAntwortErlaubt(true);
    aufDisk->dm.VerbindenMitDatenLink(platte.filePath(QStringLiteral("db.udl")));
    return aufDisk;
}

struct tKlasse {
    explicit tKlasse(tDbArt art, bool aufPlatte = false) : db(art), k(BenchKlient(db, platte, aufPlatte)) {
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
    // The result as the dialog gives it: red wins by ippon after 1:35.
    void RotGewinnt(int nr) {
        tEinKampf& kampf = *cache.Kampf(nr);
        kampf.SiegerFarbe = Rot;
        kampf.Sieger.Assign(kampf.Rot, k->meldungen);
        kampf.Verlierer.Assign(kampf.weiss, k->meldungen);
        kampf.Status = ksErgebnis;
        kampf.Siegpunkte = 1;
        kampf.WertungspunkteSieger = 10;
        kampf.WertungspunkteVerlierer = 0;
        kampf.SetSekunden(95);
    }
    // The next ready fight with two participants; a used-up table is drawn anew first.
    int NaechsterKampf() {
        int nr = BereiterKampf();
        if (nr == 0) {
            Neu();
            nr = BereiterKampf();
        }
        return nr;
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
    QTemporaryDir platte{QDir::tempPath() + QStringLiteral("/turnova-bench-XXXXXX")};
    std::unique_ptr<tTestKlient> k;
    tTurnierSprache sprache{k->uebersetzer, k->meldungen};
    tTurnier turnier{k->dm, k->meldungen, &sprache};
    tSettings settings{QString()};
    tClientKontext kontext{
        k->dm, k->meldungen, k->uebersetzer, sprache, settings, nullptr, QStringLiteral("84-BENCH")};
    tKampfCache cache{kontext, turnier};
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
        const int nr = klasse.NaechsterKampf();
        klasse.RotGewinnt(nr);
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

// The cache brought up to date after a result stored in one transaction, alone: what the mat
// spends between the stored result and the refreshed class beyond the result's own statements,
// next to the round trip of a one-row select measured between the results.
void NachErgebnisAktualisieren(benchmark::State& state, tDbArt art) {
    tKlasse klasse(art);
    Tdm1& dm = klasse.k->dm;
    klasse.Neu();
    QElapsedTimer uhr;
    qint64 statements = 0;
    std::vector<double> rundreisen;
    for (auto _ : state) {
        uhr.start();
        const tRowSet r = dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"));
        rundreisen.push_back(double(uhr.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(r.RecordCount());
        const int nr = klasse.NaechsterKampf();
        klasse.RotGewinnt(nr);
        dm.Transaktion([&klasse, nr] { klasse.ende.AktuellesKampfendeVerarbeiten(nr, false, false); });
        const qint64 vorher = dm.StatementZaehler();
        uhr.start();
        klasse.cache.NachAktionAktualisieren();
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
        statements += dm.StatementZaehler() - vorher;
    }
    state.counters["Statements"] =
        benchmark::Counter(double(statements) / double(std::max<int64_t>(1, state.iterations())));
    std::nth_element(rundreisen.begin(), rundreisen.begin() + std::ptrdiff_t(rundreisen.size() / 2),
                     rundreisen.end());
    state.counters["Rundreise_ms"] =
        benchmark::Counter(rundreisen.empty() ? 0.0 : rundreisen[rundreisen.size() / 2]);
}

double Median(std::vector<double> werte) {
    if (werte.empty())
        return 0.0;
    const auto mitte = werte.begin() + std::ptrdiff_t(werte.size() / 2);
    std::nth_element(werte.begin(), mitte, werte.end());
    return *mitte;
}

// One result and the reload of the class after it, as a mat sees it: the time from the result
// to the refreshed class (read again as the workflow does after a result, which holds the class:
// the fights the result wrote), next to its floor. The floor is what the database needs at the least:
// one synced commit plus, for every statement sent, the median round trip of a one-row select.
// Both are measured between the results of the same run (a one-row update of a table of the
// bench, committed on its own, and a one-row select), so that the machine's load hits both
// sides alike. SQLite runs on a file on disk; the PostgreSQL test server commits as it is
// configured (without fsync). Time is the wall time of result plus reload; the counters give
// the medians (ms), the floor and the median ratio to it. With eineTransaktion the writes of the
// result are stored in one transaction, as one action's writes belong together.
void ErgebnisUndNeuLaden(benchmark::State& state, tDbArt art, bool eineTransaktion) {
    tKlasse klasse(art, true);
    Tdm1& dm = klasse.k->dm;
    dm.DBExecute(QStringLiteral("create table BenchCommit (Wert int)"), false);
    dm.DBExecute(QStringLiteral("insert into BenchCommit (Wert) values (0)"), false);
    klasse.Neu();

    std::vector<double> zeiten, commits, rundreisen, gesendet;
    QElapsedTimer uhr;
    int zaehler = 0;
    for (auto _ : state) {
        uhr.start();
        dm.DBExecute(QStringLiteral("update BenchCommit set Wert = %1").arg(++zaehler), false);
        commits.push_back(double(uhr.nsecsElapsed()) / 1e6);
        for (int i = 0; i < 3; ++i) {
            uhr.start();
            const tRowSet r = dm.DBQuery(QStringLiteral("select ClientVersionErforderlich from Settings"));
            rundreisen.push_back(double(uhr.nsecsElapsed()) / 1e6);
            benchmark::DoNotOptimize(r.RecordCount());
        }
        // The class as the mat reads it once it holds it, before the result dialog.
        klasse.cache.GetFromDB(klasse.ag, klasse.gk);
        const int nr = klasse.NaechsterKampf();
        klasse.RotGewinnt(nr);
        const qint64 vorher = dm.StatementZaehler();
        uhr.start();
        if (eineTransaktion)
            dm.Transaktion([&klasse, nr] { klasse.ende.AktuellesKampfendeVerarbeiten(nr, false, false); });
        else
            klasse.ende.AktuellesKampfendeVerarbeiten(nr, false, false);
        klasse.cache.NachAktionAktualisieren();
        const double zeit = double(uhr.nsecsElapsed()) / 1e6;
        gesendet.push_back(double(dm.StatementZaehler() - vorher));
        state.SetIterationTime(zeit / 1e3);
        zeiten.push_back(zeit);
    }
    // Each result against its own floor: how many statements it sent decides that.
    const double commit = Median(commits);
    const double rundreise = Median(rundreisen);
    std::vector<double> boeden, verhaeltnisse;
    double statements = 0;
    for (std::size_t i = 0; i < zeiten.size(); ++i) {
        boeden.push_back(commit + gesendet[i] * rundreise);
        verhaeltnisse.push_back(zeiten[i] / boeden.back());
        statements += gesendet[i];
    }
    state.counters["Statements"] =
        benchmark::Counter(statements / double(std::max<std::size_t>(1, zeiten.size())));
    state.counters["Median_ms"] = benchmark::Counter(Median(zeiten));
    state.counters["Commit_ms"] = benchmark::Counter(commit);
    state.counters["Rundreise_ms"] = benchmark::Counter(rundreise);
    state.counters["Boden_ms"] = benchmark::Counter(Median(boeden));
    state.counters["Verhaeltnis"] = benchmark::Counter(Median(verhaeltnisse));
}

} // namespace

BENCHMARK_CAPTURE(KlasseLaden, SQLite, tDbArt::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KlasseLaden, PostgreSQL, tDbArt::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErgebnisVerarbeiten, SQLite, tDbArt::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ErgebnisVerarbeiten, PostgreSQL, tDbArt::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NachErgebnisAktualisieren, SQLite, tDbArt::SQLite)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(NachErgebnisAktualisieren, PostgreSQL, tDbArt::PostgreSQL)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ErgebnisUndNeuLaden, SQLite, tDbArt::SQLite, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(ErgebnisUndNeuLaden, PostgreSQL, tDbArt::PostgreSQL, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(ErgebnisUndNeuLaden, SQLite_EineTransaktion, tDbArt::SQLite, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);
BENCHMARK_CAPTURE(ErgebnisUndNeuLaden, PostgreSQL_EineTransaktion, tDbArt::PostgreSQL, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
