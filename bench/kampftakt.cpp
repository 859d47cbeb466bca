// One tick of the fight clock with the control panel and the scoreboard redrawing what it changed,
// painted the way the windows are painted on screen (posted updates, then the repaint of the dirty
// regions), next to one repaint of a whole empty window of the scoreboard's size. Offscreen, with
// the scoreboard at 1920 x 1080 and at 3840 x 2160 (the argument is the width). The counter "px"
// is the area the tick's paint events covered. Run by hand: build/bench/bench_kampftakt
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPaintEvent>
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

QSize Groesse(int breite) {
    return breite >= 3840 ? QSize(3840, 2160) : QSize(1920, 1080);
}

// Adds up the area of every paint event while it lives.
struct tMalflaeche : QObject {
    tMalflaeche() { qApp->installEventFilter(this); }
    ~tMalflaeche() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixel += qint64(r.width()) * r.height();
        return QObject::eventFilter(o, e);
    }
    qint64 pixel = 0;
};

// Paints what is due, as the event loop does between two ticks.
void Malen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The demo with a fight on the mat and the clock running.
struct tMatte {
    explicit tMatte(QSize tafelGroesse)
        : db(tDbArt::SQLite), u((DemoAnlegen(db.Klient()->dm, 7), db.Klient()), QStringLiteral("84-BENCH")),
          sperren(u.k->dm, u.k->meldungen, QStringLiteral("84-BENCH"), QStringLiteral("84-BENCH")) {
        w = std::make_unique<TListenfuehrungForm>(u.Kontext(settings, sperren), pools, nullptr, &uhr);
        w->SetKampftafel(&tafel);
        w->Anzeigen();
        w->tblistenansicht->click();
        w->show();
        tafel.setGeometry(QRect(QPoint(1280, 0), tafelGroesse));
        w->chbKampftafelaktiv->click();
        tafel.resize(tafelGroesse);
        w->BtnEintragen->click();
        w->pnlSteuerung->btnUebernehmen->click();
        w->pnlSteuerung->btnHajime->click();
        Malen();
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
    tMatte m(Groesse(int(state.range(0))));
    tKampfDurchfuehrung& k = m.w->KampfDurchfuehrung();
    if (!k.KampfzeitLaeuft() || !m.tafel.isVisible()) {
        state.SkipWithError("the clock does not run or the scoreboard is hidden");
        return;
    }
    tMalflaeche flaeche;
    qint64 takte = 0;
    for (auto _ : state) {
        m.uhr.Vorruecken(1000);
        Malen();
        ++takte;
        if (k.Kampfzeit().InSekunden() <= 1) {
            state.PauseTiming();
            m.w->pnlSteuerung->btnMate->click();
            k.ResetZeit();
            m.w->pnlSteuerung->btnHajime->click();
            Malen();
            flaeche.pixel = 0;
            takte = 0;
            state.ResumeTiming();
        }
    }
    state.counters["px"] = takte ? double(flaeche.pixel) / double(takte) : 0.0;
}
BENCHMARK(BM_TaktMitAnzeige)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

void BM_LeeresFensterNeuZeichnen(benchmark::State& state) {
    QWidget fenster;
    fenster.setGeometry(QRect(QPoint(1280, 0), Groesse(int(state.range(0)))));
    fenster.setAutoFillBackground(true);
    fenster.show();
    Malen();
    for (auto _ : state) {
        fenster.update();
        Malen();
    }
}
BENCHMARK(BM_LeeresFensterNeuZeichnen)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond);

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
