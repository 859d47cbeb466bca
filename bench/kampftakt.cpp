// One tick of the fight clock with the control panel's and the scoreboard's updates and their
// painting (rendered into images), offscreen with the scoreboard at 1920 x 1080, next to one repaint of an
// empty window of that size. Run by hand: build/bench/bench_kampftakt
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "Demo.h"
#include "app/Settings.h"
#include "conduct/VirtuelleUhr.h"
#include "db/Sperren.h"
#include "progress/PoolPlatzierung.h"
#include "support/KampfCacheUmfeld.h"
#include "support/TestDatenbank.h"
#include "ui/KampfsteuerungPanel.h"
#include "ui/KampftafelForm.h"
#include "ui/ListenfuehrungForm.h"

namespace {

// The demo with a fight on the mat and the clock running.
struct tMatte {
    tMatte()
        : db(tDbArt::SQLite), u((DemoAnlegen(db.Klient()->dm, 7), db.Klient()), QStringLiteral("84-BENCH")),
          sperren(u.k->dm, u.k->meldungen, QStringLiteral("84-BENCH"), QStringLiteral("84-BENCH")) {
        w = std::make_unique<TListenfuehrungForm>(
            tListenfuehrungUmgebung{u.k->dm, u.k->meldungen, u.k->uebersetzer, u.sprache, settings, sperren,
                                    pools, QStringLiteral("84-BENCH")},
            nullptr, &uhr);
        w->SetKampftafel(&tafel);
        w->Anzeigen();
        w->tblistenansicht->click();
        w->show();
        tafel.setGeometry(1280, 0, 1920, 1080);
        w->chbKampftafelaktiv->click();
        w->BtnEintragen->click();
        w->pnlSteuerung->btnUebernehmen->click();
        w->pnlSteuerung->btnHajime->click();
    }

    tTestDatenbank db;
    tKampfCacheUmfeld u;
    tSettings settings{QString()};
    tSperren sperren;
    tPoolPlatzierung pools;
    tVirtuelleUhr uhr;
    TKampftafelForm tafel;
    std::unique_ptr<TListenfuehrungForm> w;
};

void BM_TaktMitAnzeige(benchmark::State& state) {
    tMatte m;
    tKampfDurchfuehrung& k = m.w->KampfDurchfuehrung();
    if (!k.KampfzeitLaeuft()) {
        state.SkipWithError("the clock does not run");
        return;
    }
    for (auto _ : state) {
        m.uhr.Vorruecken(1000);
        // Rendered into an image: offscreen windows need not be painted at all otherwise.
        benchmark::DoNotOptimize(m.tafel.grab());
        benchmark::DoNotOptimize(m.w->pnlKampftafel->grab());
        if (k.Kampfzeit().InSekunden() <= 1) {
            state.PauseTiming();
            m.w->pnlSteuerung->btnMate->click();
            k.ResetZeit();
            m.w->pnlSteuerung->btnHajime->click();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TaktMitAnzeige)->Unit(benchmark::kMillisecond);

void BM_LeeresFensterNeuZeichnen(benchmark::State& state) {
    QWidget fenster;
    fenster.setGeometry(1280, 0, 1920, 1080);
    fenster.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(fenster.grab());
}
BENCHMARK(BM_LeeresFensterNeuZeichnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TURNOVA_TEST_FIXTURES "/two-screens.json");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
