#include "platform/qt/painter_surface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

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
    // A failed document is never followed by one begun unasked.
    if (failure_) std::rethrow_exception(failure_);
    if (!own_) own_ = std::make_unique<QPainter>();
    if (!own_->isActive()) {
        try {
            if (documentStarting) documentStarting();
        } catch (...) {
            documentFailed();
        }
        if (!own_->begin(device_)) {
            // Said as the device's failure; its file goes at once.
            try {
                refused();
            } catch (...) {
                if (documentEnded) documentEnded(true);
                documentFailed();
            }
        }
        own_->setRenderHint(QPainter::Antialiasing, false);
        started_ = true;
        faceFound_.reset();
    }
    pageDirty_ = true;
    return *own_;
}

void PainterSurface::refused() {
    if (deviceFailed) deviceFailed();
    throw vb::RuntimeError(484);
}

void PainterSurface::documentFailed() {
    failure_ = std::current_exception();
    std::rethrow_exception(failure_);
}

namespace {

// The printer cannot draw what the document asks: its text has no face.
constexpr int kNoFace = 483;

// Why no face could be had, as far as the run can tell: its descriptors all
// taken (the font files cannot be opened), or the system offers none.
std::string NoFaceCause() {
    const int probe = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int err = probe < 0 ? errno : 0;
    if (probe >= 0) ::close(probe);
    if (err == EMFILE || err == ENFILE) return vb::ErrorText(vb::SystemErrorNumber(err));
    return "el sistema no ofrece ninguna que se pueda cargar";
}

}  // namespace

void PainterSurface::checkFace(const QFont& font) {
    if (faceFound_ && *faceFound_ == font) return;
    // Without a face the text would be drawn as boxes and the document kept
    // as if whole: it fails instead, saying why.
    if (!QFontInfo(font).family().isEmpty() && QFontMetricsF(font, device_).inFont(QChar(u'A'))) {
        faceFound_ = font;
        return;
    }
    try {
        throw vb::RuntimeError(kNoFace, "No se pudieron cargar las fuentes para dibujar el texto (" +
                                            font.family().toStdString() + "): " + NoFaceCause() + ".");
    } catch (...) {
        documentFailed();
    }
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
    if (device_) checkFace(p.font());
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
    if (device_->newPage()) return;
    try {
        refused();
    } catch (...) {
        documentFailed();
    }
}

void PainterSurface::endDoc() {
    if (!device_) return;
    const bool active = own_ && own_->isActive();
    if (active) own_->end();
    own_.reset();
    started_ = false;
    pageDirty_ = false;
    resetState();
    // A failed document ends dropped, its failure said.
    const std::exception_ptr failed = std::exchange(failure_, nullptr);
    if (active && documentEnded) documentEnded(failed != nullptr);
    if (failed) std::rethrow_exception(failed);
}

void PainterSurface::abortDoc() {
    failure_ = nullptr;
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
