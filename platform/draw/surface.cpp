/*
 * Holds the drawing state that every surface shares, and builds print, line and box on the
 * drawText and drawLine that each surface supplies.
 */
#include "platform/draw/surface.h"

#include "platform/vb/control_characters.h"

namespace draw {

void Surface::setFontName(const std::string& name) { font_.name = name; }
void Surface::setFontSize(double points) { font_.size = points; }
void Surface::setFontBold(bool on) { font_.bold = on; }
void Surface::setFontItalic(bool on) { font_.italic = on; }
void Surface::setFontUnderline(bool on) { font_.underline = on; }
void Surface::setDrawWidth(int width) { drawWidth_ = width; }
void Surface::setForeColor(std::uint32_t color) { foreColor_ = color; }

void Surface::print(const std::string& text, bool newLine) {
    // A text may hold the user's data: a control character in it is drawn
    // as a blank, never handed to the printer or the PDF as a command.
    std::string shown(text);
    vb::BlankControlCharacters(shown);
    drawText(x_, y_, shown);
    if (newLine) {
        x_ = 0;
        y_ += textHeight();
    } else {
        // Measures the shown text, so each blanked control character counts as a blank.
        x_ += textWidth(shown);
    }
}

void Surface::line(double x1, double y1, double x2, double y2) {
    drawLine(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void Surface::box(double x1, double y1, double x2, double y2) {
    line(x1, y1, x1, y2);
    line(x2, y1, x2, y2);
    line(x1, y1, x2, y1);
    // The last line ends at (x2, y2), so the current position is left there.
    line(x1, y2, x2, y2);
}

double Surface::textWidth(const std::string& text) const { return metrics().textWidth(font_, text); }
double Surface::textHeight() const { return metrics().textHeight(font_); }

const TextMetrics& Surface::metrics() const {
    // Without metrics set, the shared monospaced measuring is used.
    return metrics_ ? *metrics_ : monospaceMetrics();
}

void Surface::abortDoc() { resetState(); }

void Surface::resetState() {
    // Back to the values the members start with: width 1, colour 0, position 0,0.
    font_ = Font{};
    drawWidth_ = 1;
    foreColor_ = 0;
    x_ = y_ = 0;
}

}  // namespace draw
