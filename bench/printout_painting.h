/*
 * Both painters need the one offscreen QApplication that app() starts, so each benchmark calls it
 * before any QImage, QFont or QPainter work. PaintByPainterSurface replays the whole display list
 * through qtui::PainterSurface on every iteration. PaintWithQPainter first turns only the Text and
 * Line ops into pixel positions, outside the timed loop, and then draws just those. Both use the
 * same image size and background, so their times can be set side by side.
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
    // The lambda runs once. The platform variable is set before the QApplication is built so that
    // it takes effect, and argc and argv are static because QApplication keeps referring to them.
    // The instance is never deleted.
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "printout_qt";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

// 96 dots per inch against 1440 twips per inch gives the 15 twips a pixel used for the page size
// below.
inline constexpr double kDpi = 96;
// 11175 x 15900 twips at 15 twips a pixel.
inline constexpr int kWidth = 745, kHeight = 1060;

inline void PaintByPainterSurface(benchmark::State& state, const draw::DisplayList& page) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(QColor(0xC0, 0xFF, 0xFF));
        // A new painter each iteration, ended when it goes out of scope, so every timed pass
        // includes beginning and ending the painter.
        QPainter painter(&image);
        qtui::PainterSurface surface(painter, kDpi);
        page.replay(surface);
    }
    state.counters["ops"] = static_cast<double>(page.ops().size());
}

inline void PaintWithQPainter(benchmark::State& state, const draw::DisplayList& page) {
    struct TextItem {
        QPointF p;
        QString s;
    };
    std::vector<TextItem> textList;
    std::vector<QLineF> lines;
    // One pixel per 15 twips: a text at x1 = 300 lands at x = 20.
    const double k = kDpi / 1440.0;
    for (const auto& op : page.ops()) {
        if (op.kind == draw::DrawOp::Kind::Text)
            textList.push_back({QPointF(op.x1 * k, op.y1 * k), QString::fromStdString(op.text)});
        if (op.kind == draw::DrawOp::Kind::Line)
            lines.emplace_back(op.x1 * k, op.y1 * k, op.x2 * k, op.y2 * k);
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(8);
    for (auto _ : state) {
        image.fill(QColor(0xC0, 0xFF, 0xFF));
        QPainter painter(&image);
        painter.setFont(font);
        // drawText takes a baseline, so each text is moved down by the font's ascent and its op's
        // point becomes the top of the text.
        const double rise = painter.fontMetrics().ascent();
        for (const auto& t : textList) painter.drawText(t.p + QPointF(0, rise), t.s);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace bench_printout
