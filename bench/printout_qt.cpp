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
#include "bench/printout_painting.h"
#include "platform/draw/display_list.h"
#include "tests/support/test_platform.h"
#include "printout/frm_v_previa.h"

namespace {

using bench_printout::app;

// The twelve pages of the stream, drawn once by the preview's engine.
struct Pages {
    Pages() : topWindow(testPlatform, appState, {}) {
        topWindow.sDestino = "Picprevia";
        for (const auto& c : bench_printout::Stream()) topWindow.pImpritext(c);
    }
    const draw::DisplayList& page(int i) { return topWindow.picPrevia[i].drawing(); }
    forms::TestPlatform testPlatform;
    core::AppState appState;  // drawing to the preview reads none of it
    printout::frmVPrevia topWindow;
};

Pages& pages() {
    static Pages p;
    return p;
}

void BM_PageByPainterSurface(benchmark::State& state) {
    app();
    bench_printout::PaintByPainterSurface(state, pages().page(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PageByPainterSurface)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_FloorPageQPainter(benchmark::State& state) {
    app();
    bench_printout::PaintWithQPainter(state, pages().page(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FloorPageQPainter)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

}  // namespace
