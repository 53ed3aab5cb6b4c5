// Page 1 painted on the screen: its display list, as the preview drew it,
// replayed onto a page-sized image through PainterSurface, beside the same
// texts and lines drawn with a bare QPainter. A page must paint within a
// frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench/printout_hoja1_entorno.h"
#include "platform/draw/display_list.h"
#include "platform/qt/painter_surface.h"

namespace {

QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "printout_hoja1_qt";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

constexpr double kDpi = 96;
// 11175 x 15900 twips at 15 twips a pixel.
constexpr int kAncho = 745, kAlto = 1060;

// Page 1 drawn once into the preview's first page.
const draw::DisplayList& hoja1() {
    static std::unique_ptr<printout::frmVPrevia> v = [] {
        auto w = bench_hoja1::entorno().ventana();
        w->sDestino = "Picprevia";
        w->pConsulta();
        printout::pHoja1(*w);
        return w;
    }();
    return v->picPrevia[0].drawing();
}

void BM_Hoja1PorPainterSurface(benchmark::State& state) {
    app();
    const draw::DisplayList& hoja = hoja1();
    QImage imagen(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        imagen.fill(QColor(0xC0, 0xFF, 0xFF));
        QPainter painter(&imagen);
        qtui::PainterSurface superficie(painter, kDpi);
        hoja.replay(superficie);
    }
    state.counters["ops"] = static_cast<double>(hoja.ops().size());
}
BENCHMARK(BM_Hoja1PorPainterSurface)->Unit(benchmark::kMillisecond);

// Floor: the page's texts and lines with one font set once.
void BM_PisoHoja1QPainter(benchmark::State& state) {
    app();
    const draw::DisplayList& hoja = hoja1();
    struct Texto {
        QPointF p;
        QString s;
    };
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
BENCHMARK(BM_PisoHoja1QPainter)->Unit(benchmark::kMillisecond);

}  // namespace
