// The largest sheets, drawn on the screen image as the main window draws them (in bands) and on
// the recording canvas at 150 per cent, next to filling a blank image of that size: of the round robins and
// pre-pooled systems the NJV 40 system (a 15,300 x 1,065 pixel image), of the elimination systems the played
// double elimination of 128 (6,600 x 2,250). Run by hand: build/bench/bench_blatt
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include "sheets/Leinwand.h"
#include "sheets/StreifenLeinwand.h"
#include "sheets/Zeichenflaeche.h"
#include "support/BlattUmfeld.h"

namespace {

// The demo tournament's first class of the system type and size given, loaded.
tBlattUmfeld& Klasse(tBlattUmfeld& umfeld, int system, int groesse) {
    for (const auto& klasse : umfeld.Klassen) {
        umfeld.Laden(klasse);
        if (umfeld.cache->isystemNR == system && umfeld.cache->iSystemSize == groesse)
            break;
    }
    return umfeld;
}

// The sheet's texts looked up in the program's language files, as in an installation.
tBlattUmfeld& MitSprachdateien(tBlattUmfeld& umfeld) {
    umfeld.k->uebersetzer.SetTranslationPath(QStringLiteral(TURNOVA_SOURCE_DIR "/translations"));
    return umfeld;
}

tBlattUmfeld& Umfeld() {
    static tBlattUmfeld umfeld(false, 11);
    static tBlattUmfeld& geladen = Klasse(MitSprachdateien(umfeld), 9, 40);
    return geladen;
}

tBlattUmfeld& DoppelKO128() {
    static tBlattUmfeld umfeld(true, 11, QStringLiteral("1"));
    static tBlattUmfeld& geladen = Klasse(MitSprachdateien(umfeld), 1, 128);
    return geladen;
}

QSize Groesse(tBlattUmfeld& umfeld = Umfeld()) {
    const tKampfCache& k = *umfeld.cache;
    const tZeichenflaechenGroesse g =
        ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, 1.5, 1.5);
    return QSize(g.Breite, g.Hoehe);
}

void BM_LeeresBildFuellen(benchmark::State& state) {
    QImage bild(Groesse(), QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(BM_LeeresBildFuellen)->Unit(benchmark::kMillisecond);

// The sheet of the class drawn again on the screen image at 150 per cent, as after a result: the
// image holds the last drawing, which the sheet clears itself. Erstmals: with no texts kept from
// the drawing before.
void BM_AufBild(benchmark::State& state, tBlattUmfeld& (*umfeld)(), bool erstmals) {
    QImage bild(Groesse(umfeld()), QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    tKampfblatt blatt(umfeld().Quellen());
    for (auto _ : state) {
        if (erstmals) {
            state.PauseTiming();
            TextbilderVergessen();
            state.ResumeTiming();
        }
        BlattAufBildZeichnen(blatt, bild, 150);
    }
    state.counters["Breite"] = bild.width();
    state.counters["Hoehe"] = bild.height();
}
BENCHMARK_CAPTURE(BM_AufBild, Njv40, &Umfeld, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AufBild, DoppelKO128, &DoppelKO128, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AufBild, Njv40Erstmals, &Umfeld, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AufBild, DoppelKO128Erstmals, &DoppelKO128, true)->Unit(benchmark::kMillisecond);

// The same drawn call by call on the image, without bands (for comparison).
void BM_AufBildDirekt(benchmark::State& state, tBlattUmfeld& (*umfeld)()) {
    QImage bild(Groesse(umfeld()), QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    tKampfblatt blatt(umfeld().Quellen());
    for (auto _ : state) {
        QPainter painter(&bild);
        tPainterLeinwand leinwand(painter);
        blatt.KampfsystemNeuZeichnen(leinwand, 150);
    }
}
BENCHMARK_CAPTURE(BM_AufBildDirekt, Njv40, &Umfeld)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AufBildDirekt, DoppelKO128, &DoppelKO128)->Unit(benchmark::kMillisecond);

// The same on the recording canvas.
void BM_Aufgezeichnet(benchmark::State& state, tBlattUmfeld& (*umfeld)()) {
    tKampfblatt blatt(umfeld().Quellen());
    std::size_t aufrufe = 0;
    for (auto _ : state) {
        tAufzeichnungsLeinwand leinwand(Groesse(umfeld()));
        blatt.KampfsystemNeuZeichnen(leinwand, 150);
        aufrufe = leinwand.Aufrufe().size();
    }
    state.counters["Aufrufe"] = double(aufrufe);
}
BENCHMARK_CAPTURE(BM_Aufgezeichnet, Njv40, &Umfeld)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Aufgezeichnet, DoppelKO128, &DoppelKO128)->Unit(benchmark::kMillisecond);

// A class switch at 100 per cent as the main window makes it: the class read (fight cache,
// placings) and its sheet drawn on a fresh screen image. Back to a class shown before, the texts
// drawn then are kept; on a first visit (Erstmals) none are.
void BM_Klassenwechsel(benchmark::State& state, tBlattUmfeld& (*umfeld)(), bool erstmals) {
    tBlattUmfeld& u = umfeld();
    const std::pair<int, int> klasse{u.cache->AltersgruppePK, u.cache->GewichtsKlassePK};
    for (auto _ : state) {
        if (erstmals) {
            state.PauseTiming();
            TextbilderVergessen();
            state.ResumeTiming();
        }
        u.ansicht->Laden(klasse.first, klasse.second, false);
        const tKampfCache& k = *u.cache;
        const tZeichenflaechenGroesse g =
            ZeichenflaechenGroesse(k.isystemNR, k.iSystemSize, k.ianzahlTN, 1.0, 1.0);
        QImage bild(g.Breite, g.Hoehe, QImage::Format_RGB32);
        bild.setDotsPerMeterX(3780);
        bild.setDotsPerMeterY(3780);
        tKampfblatt blatt(u.Quellen());
        BlattAufBildZeichnen(blatt, bild, 100);
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK_CAPTURE(BM_Klassenwechsel, Njv40, &Umfeld, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Klassenwechsel, DoppelKO128, &DoppelKO128, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Klassenwechsel, Njv40Erstmals, &Umfeld, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Klassenwechsel, DoppelKO128Erstmals, &DoppelKO128, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Umfeld();
    DoppelKO128();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
