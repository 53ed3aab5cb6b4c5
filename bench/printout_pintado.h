/*
 * Same as bench/printout_painting.h under other names: app() starts the one offscreen
 * QApplication. PintarPorPainterSurface replays every op through the surface on each pass.
 * PintarConQPainter converts only Text and Line ops to pixels once, before timing, and then paints
 * them with a single font.
 */
#pragma once
// A print-out page's display list painted on a page-sized image: through
// the preview's painter surface, and the floor of the same texts and lines
// on a bare QPainter with one font set once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <vector>

#include "platform/draw/display_list.h"
#include "platform/qt/painter_surface.h"

namespace bench_printout {

inline QApplication& app() {
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "printout_qt";
        static char* argv[] = {name, nullptr};
        // Built once. The platform variable is set before construction, and argc and argv stay
        // static because QApplication keeps referring to them. The instance is never deleted.
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// 1440 twips an inch over 96 dots gives 15 twips a pixel, the scale of kAncho and kAlto.
inline constexpr double kDpi = 96;
// 11175 x 15900 twips at 15 twips a pixel.
inline constexpr int kAncho = 745, kAlto = 1060;

inline void PintarPorPainterSurface(benchmark::State& state, const draw::DisplayList& hoja) {
    QImage imagen(kAncho, kAlto, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        imagen.fill(QColor(0xC0, 0xFF, 0xFF));
        QPainter painter(&imagen);
        qtui::PainterSurface superficie(painter, kDpi);
        hoja.replay(superficie);
    }
    state.counters["ops"] = static_cast<double>(hoja.ops().size());
}

inline void PintarConQPainter(benchmark::State& state, const draw::DisplayList& hoja) {
    struct Texto {
        QPointF p;
        QString s;
    };
    std::vector<Texto> textos;
    std::vector<QLineF> lineas;
    // k is 1/15: a line from x1 = 150 to x2 = 6000 spans 10 to 400 pixels.
    const double k = kDpi / 1440.0;
    // Ops of any other kind are dropped here, so this path draws no more than texts and lines.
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
        // The ascent moves each text down from its op's point to a baseline, so that point is the
        // text's top.
        const double ascenso = painter.fontMetrics().ascent();
        for (const auto& t : textos) painter.drawText(t.p + QPointF(0, ascenso), t.s);
        painter.drawLines(lineas.data(), static_cast<int>(lineas.size()));
    }
}

}  // namespace bench_printout
