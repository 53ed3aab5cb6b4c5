#pragma once
#include <cstdint>
#include <string>

#include "platform/draw/text_metrics.h"

namespace draw {

// A page to draw on, in twips from the top-left corner: the printer, a
// preview page, a PDF file, a recording. It keeps the font, the line
// width, the colour and the current position as the original's printer
// and picture boxes did. Failures are vb::RuntimeErrors (482 a failing printer,
// 484 no printer or printer not available).
class Surface {
public:
    virtual ~Surface() = default;

    virtual void setFontName(const std::string& name);
    virtual void setFontSize(double points);
    virtual void setFontBold(bool on);
    virtual void setFontItalic(bool on);
    virtual void setFontUnderline(bool on);
    // Line width in pixels (DrawWidth).
    virtual void setDrawWidth(int width);
    // Colour of text and lines, 0x00BBGGRR.
    virtual void setForeColor(std::uint32_t color);
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    const Font& font() const { return font_; }
    int drawWidth() const { return drawWidth_; }
    std::uint32_t foreColor() const { return foreColor_; }
    double currentX() const { return x_; }
    double currentY() const { return y_; }

    // The original's Print: the text with its top-left corner at the
    // current position; with newLine the position then moves to the start
    // of the next line (x 0, y + one line), else just after the text. Each
    // control character of the text is drawn as a blank.
    void print(const std::string& text, bool newLine = true);
    // A text with its top-left corner at (x, y) in the current font.
    virtual void drawText(double x, double y, const std::string& text) = 0;
    // A straight line; the current position becomes its end.
    void line(double x1, double y1, double x2, double y2);
    // The outline of a rectangle (corners as given, not reordered).
    virtual void box(double x1, double y1, double x2, double y2);
    // Ends the page and starts the next one.
    virtual void newPage() = 0;
    // Ends the document (the printer then prints it).
    virtual void endDoc() = 0;
    // Drops the document begun (the printer's job is cancelled, a file
    // being written is removed); the next drawing begins a new one. A
    // surface without documents only forgets its font and position.
    virtual void abortDoc();

    // Size of a text in the current font, in twips.
    double textWidth(const std::string& text) const;
    double textHeight() const;
    // The measuring of this surface; monospaced unless set. Not owned.
    void setMetrics(const TextMetrics* metrics) { metrics_ = metrics; }
    const TextMetrics& metrics() const;

protected:
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    void resetState();

private:
    Font font_;
    int drawWidth_ = 1;
    std::uint32_t foreColor_ = 0;
    double x_ = 0, y_ = 0;
    const TextMetrics* metrics_ = nullptr;
};

}  // namespace draw
