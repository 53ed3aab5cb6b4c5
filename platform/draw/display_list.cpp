/*
 * Records drawing calls as a list of DrawOp values and plays them back onto another Surface. Each
 * overriding setter or draw call builds an op with makeOp and passes it through the virtual add,
 * which keeps it and calls onChanged. After that, the Surface base updates its font, width, colour
 * or position. replay turns each op back into the matching Surface call, and dump and describe
 * write the list as text.
 */
#include "platform/draw/display_list.h"

#include <cmath>
#include <sstream>

namespace draw {

namespace {
std::string num(double v) {
    // Whole values below 1e15 are written without decimals, so 150.0 becomes "150"; other values
    // use the stream's default six significant digits, so 2.5 becomes "2.5" and 1234567.5 becomes
    // "1.23457e+06".
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}
DrawOp makeOp(DrawOp::Kind kind, std::string text = {}, double number = 0, double x1 = 0,
              double y1 = 0, double x2 = 0, double y2 = 0) {
    return DrawOp{kind, std::move(text), number, x1, y1, x2, y2};
}
}  // namespace

std::string describe(const DrawOp& op) {
    using K = DrawOp::Kind;
    switch (op.kind) {
        case K::FontName: return "FontName \"" + op.text + "\"";
        case K::FontSize: return "FontSize " + num(op.number);
        case K::FontBold: return "FontBold " + num(op.number);
        case K::FontItalic: return "FontItalic " + num(op.number);
        case K::FontUnderline: return "FontUnderline " + num(op.number);
        case K::DrawWidth: return "DrawWidth " + num(op.number);
        case K::ForeColor: return "ForeColor " + num(op.number);
        case K::Text: return "Text " + num(op.x1) + "," + num(op.y1) + " \"" + op.text + "\"";
        case K::Line:
            return "Line " + num(op.x1) + "," + num(op.y1) + "-" + num(op.x2) + "," + num(op.y2);
        case K::Box:
            return "Box " + num(op.x1) + "," + num(op.y1) + "-" + num(op.x2) + "," + num(op.y2);
        case K::NewPage: return "NewPage";
        case K::EndDoc: return "EndDoc";
        case K::AbortDoc: return "AbortDoc";
    }
    // Reached only for a kind value outside the listed ones.
    return "?";
}

void DisplayList::add(DrawOp op) {
    ops_.push_back(std::move(op));
    // Called after the op is kept, so a listener that reads ops() already sees it.
    if (onChanged) onChanged();
}

void DisplayList::setFontName(const std::string& name) {
    // The op is added before the base state changes, so when add throws, as a failing recorder
    // does, the font stays as it was.
    add(makeOp(DrawOp::Kind::FontName, name));
    Surface::setFontName(name);
}
void DisplayList::setFontSize(double points) {
    add(makeOp(DrawOp::Kind::FontSize, {}, points));
    Surface::setFontSize(points);
}
void DisplayList::setFontBold(bool on) {
    add(makeOp(DrawOp::Kind::FontBold, {}, on ? 1.0 : 0.0));
    Surface::setFontBold(on);
}
void DisplayList::setFontItalic(bool on) {
    add(makeOp(DrawOp::Kind::FontItalic, {}, on ? 1.0 : 0.0));
    Surface::setFontItalic(on);
}
void DisplayList::setFontUnderline(bool on) {
    add(makeOp(DrawOp::Kind::FontUnderline, {}, on ? 1.0 : 0.0));
    Surface::setFontUnderline(on);
}
void DisplayList::setDrawWidth(int width) {
    add(makeOp(DrawOp::Kind::DrawWidth, {}, static_cast<double>(width)));
    Surface::setDrawWidth(width);
}
void DisplayList::setForeColor(std::uint32_t color) {
    // A 32-bit colour fits a double exactly, so replay casts it back unchanged.
    add(makeOp(DrawOp::Kind::ForeColor, {}, static_cast<double>(color)));
    Surface::setForeColor(color);
}
void DisplayList::drawText(double x, double y, const std::string& text) {
    // Only recorded: the current position is moved by Surface::print, which calls this.
    add(makeOp(DrawOp::Kind::Text, text, 0, x, y));
}
void DisplayList::drawLine(double x1, double y1, double x2, double y2) {
    add(makeOp(DrawOp::Kind::Line, {}, 0, x1, y1, x2, y2));
}
void DisplayList::box(double x1, double y1, double x2, double y2) {
    // Kept as one Box op instead of the four Line ops the base box would record; the position then
    // ends where the base's last line, (x1,y2)-(x2,y2), would leave it.
    add(makeOp(DrawOp::Kind::Box, {}, 0, x1, y1, x2, y2));
    setCurrentX(x2);
    setCurrentY(y2);
}
void DisplayList::newPage() { add(makeOp(DrawOp::Kind::NewPage)); }
void DisplayList::endDoc() { add(makeOp(DrawOp::Kind::EndDoc)); }
void DisplayList::abortDoc() {
    add(makeOp(DrawOp::Kind::AbortDoc));
    Surface::abortDoc();
}

void DisplayList::clear() {
    ops_.clear();
    resetState();
    // onChanged is called even when the list was already empty.
    if (onChanged) onChanged();
}

void DisplayList::replay(Surface& target) const {
    using K = DrawOp::Kind;
    for (const DrawOp& op : ops_) {
        switch (op.kind) {
            case K::FontName: target.setFontName(op.text); break;
            case K::FontSize: target.setFontSize(op.number); break;
            case K::FontBold: target.setFontBold(op.number != 0); break;
            case K::FontItalic: target.setFontItalic(op.number != 0); break;
            case K::FontUnderline: target.setFontUnderline(op.number != 0); break;
            case K::DrawWidth: target.setDrawWidth(static_cast<int>(op.number)); break;
            case K::ForeColor: target.setForeColor(static_cast<std::uint32_t>(op.number)); break;
            case K::Text: target.drawText(op.x1, op.y1, op.text); break;
            // A Line goes through the target's public line, which also moves the target's current
            // position; a Box goes through its box, which the target may draw as four lines.
            case K::Line: target.line(op.x1, op.y1, op.x2, op.y2); break;
            case K::Box: target.box(op.x1, op.y1, op.x2, op.y2); break;
            case K::NewPage: target.newPage(); break;
            case K::EndDoc: target.endDoc(); break;
            case K::AbortDoc: target.abortDoc(); break;
        }
    }
}

std::string DisplayList::dump() const {
    std::string out;
    for (const DrawOp& op : ops_) {
        out += describe(op);
        out += '\n';
    }
    return out;
}

}  // namespace draw
