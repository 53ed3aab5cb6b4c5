#include "platform/qt/painter_surface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

#include "platform/qt/units.h"
#include "platform/vb/runtime_error.h"

namespace qtui {

QFont toQFont(const draw::Font& font) {
    forms::Font f;
    f.name = font.name;
    f.size = font.size;
    f.bold = font.bold;
    f.italic = font.italic;
    f.underline = font.underline;
    return toQFont(f);
}

double QtTextMetrics::textWidth(const draw::Font& font, std::string_view text) const {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (device_) {
        QFontMetricsF fm(toQFont(font), device_);
        return fm.horizontalAdvance(s) * 1440.0 / device_->logicalDpiX();
    }
    QFontMetricsF fm(toQFont(font));
    return fm.horizontalAdvance(s) * 15.0;  // the screen at 96 dpi
}

double QtTextMetrics::textHeight(const draw::Font& font) const {
    if (device_) {
        QFontMetricsF fm(toQFont(font), device_);
        return fm.height() * 1440.0 / device_->logicalDpiY();
    }
    QFontMetricsF fm(toQFont(font));
    return fm.height() * 15.0;
}

PainterSurface::PainterSurface(QPainter& painter, double dpi) : external_(&painter), dpi_(dpi) {
    started_ = true;
    metrics_ = std::make_unique<QtTextMetrics>(painter.device());
    setMetrics(metrics_.get());
}

PainterSurface::PainterSurface(QPagedPaintDevice& device) { useDevice(device); }

void PainterSurface::useDevice(QPagedPaintDevice& device) {
    device_ = &device;
    dpi_ = device.logicalDpiY();
    metrics_ = std::make_unique<QtTextMetrics>(&device);
    setMetrics(metrics_.get());
}

PainterSurface::~PainterSurface() {
    if (own_ && own_->isActive()) own_->end();
}

QPainter& PainterSurface::painter() {
    if (external_) return *external_;
    if (!own_) own_ = std::make_unique<QPainter>();
    if (!own_->isActive()) {
        if (documentStarting) documentStarting();
        if (!own_->begin(device_)) {
            // Said as the device's failure, then over: the next drawing
            // begins a document of its own.
            try {
                refused();
            } catch (...) {
                if (documentEnded) documentEnded(true);
                throw;
            }
        }
        own_->setRenderHint(QPainter::Antialiasing, false);
        started_ = true;
    }
    pageDirty_ = true;
    return *own_;
}

void PainterSurface::refused() {
    if (deviceFailed) deviceFailed();
    throw vb::RuntimeError(484);
}

void PainterSurface::applyPen() {
    QPainter& p = painter();
    // DrawWidth counts screen pixels; keep a line as thick on paper.
    double width = std::max(1, drawWidth()) * (dpi_ > 150 ? dpi_ / 96.0 : 1.0);
    QPen pen(toQColor(foreColor()));
    pen.setWidthF(width);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void PainterSurface::drawText(double x, double y, const std::string& text) {
    QPainter& p = painter();
    QFont f = toQFont(font());
    // Sizes in points at the device's resolution, not the screen's.
    f.setPointSizeF(font().size);
    p.setFont(QFont(f, p.device()));
    p.setPen(toQColor(foreColor()));
    QFontMetricsF fm(p.font(), p.device());
    p.drawText(QPointF(dev(x), dev(y) + fm.ascent()), qs(text));
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2) {
    applyPen();
    painter().drawLine(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2)));
}

void PainterSurface::box(double x1, double y1, double x2, double y2) {
    applyPen();
    painter().drawRect(QRectF(QPointF(dev(x1), dev(y1)), QPointF(dev(x2), dev(y2))).normalized());
}

void PainterSurface::newPage() {
    if (!device_) return;  // a screen page has no next page
    painter();
    if (!device_->newPage()) refused();
}

void PainterSurface::endDoc() {
    if (!device_) return;
    const bool active = own_ && own_->isActive();
    if (active) own_->end();
    own_.reset();
    started_ = false;
    pageDirty_ = false;
    resetState();
    if (active && documentEnded) documentEnded(false);
}

void PainterSurface::abortDoc() {
    if (!device_) {
        resetState();
        return;
    }
    const bool active = own_ && own_->isActive();
    if (active) {
        if (auto* printer = dynamic_cast<QPrinter*>(device_)) printer->abort();
        own_->end();
    }
    own_.reset();
    started_ = false;
    pageDirty_ = false;
    resetState();
    if (active && documentEnded) documentEnded(true);
}

}  // namespace qtui
