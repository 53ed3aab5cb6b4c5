// Page 1 painted on the screen: its display list, as the preview drew it,
// replayed onto a page-sized image through PainterSurface, beside the same
// texts and lines drawn with a bare QPainter. A page must paint within a
// frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/printout_hoja1_entorno.h"
#include "bench/printout_pintado.h"
#include "platform/draw/display_list.h"

namespace {

using bench_printout::app;

// Page 1 drawn once into the preview's first page.
const draw::DisplayList& hoja1() {
    static std::unique_ptr<printout::frmVPrevia> v = [] {
        auto w = bench_hoja1::entorno().ventana();
        w->sDestino = "Picprevia";
        w->pConsulta();
        printout::pHoja1(*w, w->job());
        return w;
    }();
    return v->picPrevia[0].drawing();
}

void BM_Hoja1PorPainterSurface(benchmark::State& state) {
    app();
    bench_printout::PintarPorPainterSurface(state, hoja1());
}
BENCHMARK(BM_Hoja1PorPainterSurface)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_PisoHoja1QPainter(benchmark::State& state) {
    app();
    bench_printout::PintarConQPainter(state, hoja1());
}
BENCHMARK(BM_PisoHoja1QPainter)->Unit(benchmark::kMillisecond);

}  // namespace
