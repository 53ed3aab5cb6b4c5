#pragma once
#include <QFont>
#include <QPainter>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/draw/surface.h"
#include "platform/draw/text_metrics.h"

class QPagedPaintDevice;

namespace qtui {

// Text measured with the real font at a device's resolution, in twips.
class QtTextMetrics : public draw::TextMetrics {
public:
    // dpi 0: the screen's.
    explicit QtTextMetrics(QPaintDevice* device = nullptr) : device_(device) {}
    double textWidth(const draw::Font& font, std::string_view text) const override;
    double textHeight(const draw::Font& font) const override;

private:
    QPaintDevice* device_;
};

QFont toQFont(const draw::Font& font);

// A drawing surface over a QPainter: a preview page on the screen (the
// painter of a widget), the printer or a PDF file (a paged device: pages
// and the end of the document are the device's). Twips become device units
// at the device's resolution.
class PainterSurface : public draw::Surface {
public:
    // Draws with a painter someone else began (a widget's paint event).
    PainterSurface(QPainter& painter, double dpi);
    // Draws on a paged device; the painter begins with the first drawing
    // and the document ends with endDoc(). RuntimeError 484 when the device
    // cannot be opened. A document that fails (it cannot begin, the device
    // takes no page, its text has no face to be drawn in) stays failed:
    // every drawing after raises that failure again, and so does endDoc(),
    // which drops it; abortDoc() drops it silently. No drawing after a
    // failure begins another document.
    explicit PainterSurface(QPagedPaintDevice& device);
    ~PainterSurface() override;

    void drawText(double x, double y, const std::string& text) override;
    void box(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDoc() override;
    // Cancels the print job begun (where the device's engine can) and ends
    // the painter; documentEnded then hears that the document was dropped.
    void abortDoc() override;

    bool pageStarted() const { return started_; }
    // Whether the document begun has failed (see the constructor).
    bool failed() const { return failure_ != nullptr; }
    // Draws the next document on `device` instead (a paged device only, set
    // between documents or from documentStarting).
    void useDevice(QPagedPaintDevice& device);

    // Paged devices: called right before a document begins (to name it or
    // its file) and once it has ended (aborted true when it was dropped, or
    // when the device refused to begin it).
    std::function<void()> documentStarting;
    std::function<void(bool aborted)> documentEnded;
    // Called when the device refuses to begin or to take a page, to raise
    // its own failure where it knows it (a file on a full disk); otherwise
    // the printer is said to be not available (484).
    std::function<void()> deviceFailed;

protected:
    void drawLine(double x1, double y1, double x2, double y2) override;

private:
    QPainter& painter();
    [[noreturn]] void refused();
    // Keeps the failure being handled as the document's and raises it again.
    [[noreturn]] void documentFailed();
    // Raises the document's failure when `font` has no face of the system's
    // to draw with.
    void checkFace(const QFont& font);
    double dev(double twips) const { return twips * dpi_ / 1440.0; }
    void applyPen();
    QPainter* external_ = nullptr;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> own_;
    double dpi_ = 96;
    bool started_ = false;
    bool pageDirty_ = false;
    std::unique_ptr<QtTextMetrics> metrics_;
    std::exception_ptr failure_;
    // The last font whose face was found in this document.
    std::optional<QFont> faceFound_;
};

}  // namespace qtui
