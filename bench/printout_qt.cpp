// A preview page painted on the screen: each page's kept drawing (its
// display list) replayed onto a page-sized image through PainterSurface,
// as the preview repaints a page, beside the floor of the same texts and
// lines drawn with a bare QPainter. A page must paint within a frame
// (16.7 ms); the slowest of the twelve pages is what scrolling feels like.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/printout_stream.h"
#include "core/app_state.h"
#include "platform/draw/display_list.h"
#include "tests/support/test_platform.h"
#include "platform/qt/painter_surface.h"
#include "printout/frm_v_previa.h"

namespace {

QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "printout_qt";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

constexpr double kDpi = 96;
// 11175 x 15900 twips at 15 twips a pixel.
constexpr int kAncho = 745, kAlto = 1060;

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
    const draw::DisplayList& hoja = paginas().hoja(static_cast<int>(state.range(0)));
    QImage imagen(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        imagen.fill(QColor(0xC0, 0xFF, 0xFF));
        QPainter painter(&imagen);
        qtui::PainterSurface superficie(painter, kDpi);
        hoja.replay(superficie);
    }
    state.counters["ops"] = static_cast<double>(hoja.ops().size());
}
BENCHMARK(BM_HojaPorPainterSurface)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_PisoHojaQPainter(benchmark::State& state) {
    app();
    const draw::DisplayList& hoja = paginas().hoja(static_cast<int>(state.range(0)));
    struct Texto { QPointF p; QString s; };
    std::vector<Texto> textos;
    std::vector<QLineF> lineas;
    const double k = kDpi / 1440.0;
    for (const auto& op : hoja.ops()) {
        if (op.kind == draw::DrawOp::Kind::Text)
            textos.push_back({QPointF(op.x1 * k, op.y1 * k), QString::fromStdString(op.text)});
        if (op.kind == draw::DrawOp::Kind::Line)
            lineas.emplace_back(op.x1 * k, op.y1 * k, op.x2 * k, op.y2 * k);
    }
    QImage imagen(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    QFont fuente(QStringLiteral("Liberation Mono"));
    fuente.setPointSizeF(8);
    for (auto _ : state) {
        imagen.fill(QColor(0xC0, 0xFF, 0xFF));
        QPainter painter(&imagen);
        painter.setFont(fuente);
        const double ascenso = painter.fontMetrics().ascent();
        for (const auto& t : textos) painter.drawText(t.p + QPointF(0, ascenso), t.s);
        painter.drawLines(lineas.data(), static_cast<int>(lineas.size()));
    }
}
BENCHMARK(BM_PisoHojaQPainter)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

}  // namespace
