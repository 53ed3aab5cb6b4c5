// Page 1 painted on the screen: its display list, as the preview drew it,
// replayed onto a page-sized image through PainterSurface, beside the same
// texts and lines drawn with a bare QPainter. A page must paint within a
// frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/printout_hoja1_environment.h"
#include "bench/printout_painting.h"
#include "platform/draw/display_list.h"

namespace {

using bench_printout::app;

// Page 1 drawn once into the preview's first page.
const draw::DisplayList& page1() {
    static std::unique_ptr<printout::frmVPrevia> v = [] {
        auto w = bench_page1::environment().topWindow();
        w->sDestino = "Picprevia";
        w->pConsulta();
        printout::pHoja1(*w, w->job());
        return w;
    }();
    return v->picPrevia[0].drawing();
}

void BM_Page1ByPainterSurface(benchmark::State& state) {
    app();
    bench_printout::PaintByPainterSurface(state, page1());
}
BENCHMARK(BM_Page1ByPainterSurface)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_FloorPage1QPainter(benchmark::State& state) {
    app();
    bench_printout::PaintWithQPainter(state, page1());
}
BENCHMARK(BM_FloorPage1QPainter)->Unit(benchmark::kMillisecond);

}  // namespace
