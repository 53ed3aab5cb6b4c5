// A preview page painted on the screen: each page's kept drawing (its
// display list) replayed onto a page-sized image through PainterSurface,
// as the preview repaints a page, beside the floor of the same texts and
// lines drawn with a bare QPainter. A page must paint within a frame
// (16.7 ms); the slowest of the twelve pages is what scrolling feels like.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/printout_stream.h"
#include "core/app_state.h"
#include "bench/printout_pintado.h"
#include "platform/draw/display_list.h"
#include "tests/support/test_platform.h"
#include "printout/frm_v_previa.h"

namespace {

using bench_printout::app;

// The twelve pages of the stream, drawn once by the preview's engine.
struct Paginas {
    Paginas() : ventana(plataforma, estado, {}) {
        ventana.sDestino = "Picprevia";
        for (const auto& c : bench_printout::Flujo()) ventana.pImpritext(c);
    }
    const draw::DisplayList& hoja(int i) { return ventana.picPrevia[i].drawing(); }
    forms::TestPlatform plataforma;
    core::AppState estado;  // drawing to the preview reads none of it
    printout::frmVPrevia ventana;
};

Paginas& paginas() {
    static Paginas p;
    return p;
}

void BM_HojaPorPainterSurface(benchmark::State& state) {
    app();
    bench_printout::PintarPorPainterSurface(state, paginas().hoja(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_HojaPorPainterSurface)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_PisoHojaQPainter(benchmark::State& state) {
    app();
    bench_printout::PintarConQPainter(state, paginas().hoja(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PisoHojaQPainter)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

}  // namespace
