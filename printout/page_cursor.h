#pragma once
// The one vocabulary every page and annex section draws with: a cursor that
// holds the running positions, and table steps relative to them.
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "printout/command.h"
#include "printout/page_output.h"
#include "printout/pos16.h"

namespace printout {

class PrintJob;

// The size of a body text: the job's iTamaLetra when the text is drawn.
constexpr int16_t kBody = 0;

enum class StepKind {
    Text,    // at (x, xLinea + dy): `text`, or what `value` makes of the row and `arg`
    Frame,   // from (x, xCuadro + dy) to (x2, xCuadro + dy2)
    Down,    // the text line moves dy, the frame top dy2
    Lookup,  // the row looks something up for a later text
};

// A table has no row of its own.
struct NoRow {};

// One step of a table; `Row` is what its texts are made of.
template <class Row>
struct RowStep {
    StepKind kind = StepKind::Text;
    int x = 0;
    int dy = 0;
    int x2 = 0;
    int dy2 = 0;
    const char* text = "";
    std::string (*value)(Row&, int) = nullptr;
    int arg = 0;
    void (*lookup)(Row&) = nullptr;
    bool bold = false;
    int16_t size = kBody;

    constexpr RowStep() = default;
    // A step that reads no row serves in the table of any row.
    template <class Other>
        requires(std::is_same_v<Other, NoRow> && !std::is_same_v<Row, NoRow>)
    constexpr RowStep(const RowStep<Other>& s)
        : kind(s.kind), x(s.x), dy(s.dy), x2(s.x2), dy2(s.dy2), text(s.text), bold(s.bold),
          size(s.size) {}
};

// A step that reads no row.
using Step = RowStep<NoRow>;

constexpr Step textAt(int x, int dy, const char* text, bool bold = false,
                      int16_t size = kBody) {
    Step s;
    s.x = x;
    s.dy = dy;
    s.text = text;
    s.bold = bold;
    s.size = size;
    return s;
}
constexpr Step frameAt(int x1, int dy1, int x2, int dy2) {
    Step s;
    s.kind = StepKind::Frame;
    s.x = x1;
    s.dy = dy1;
    s.x2 = x2;
    s.dy2 = dy2;
    return s;
}
// Moves the text line by `line` and the frame top by `frame`.
constexpr Step down(int line, int frame) {
    Step s;
    s.kind = StepKind::Down;
    s.dy = line;
    s.dy2 = frame;
    return s;
}
constexpr Step down(int both) { return down(both, both); }

template <class Row>
constexpr RowStep<Row> valueAt(int x, int dy, std::string (*value)(Row&, int), int arg = 0) {
    RowStep<Row> s;
    s.x = x;
    s.dy = dy;
    s.value = value;
    s.arg = arg;
    return s;
}
// The same text step, bold.
template <class Row>
constexpr RowStep<Row> bold(RowStep<Row> s) {
    s.bold = true;
    return s;
}
template <class Row>
constexpr RowStep<Row> lookUp(void (*lookup)(Row&)) {
    RowStep<Row> s;
    s.kind = StepKind::Lookup;
    s.lookup = lookup;
    return s;
}

// The running positions of a page: the text line xLinea, the frame top
// xCuadro and the page index iPagina every command carries. All 16-bit:
// past 32767 is error 6.
class PageCursor {
public:
    PageCursor(PageOutput& out, PrintJob& job, Pos16 iPagina, Pos16 xLinea = 350,
               Pos16 xCuadro = 300)
        : job(job), xLinea(xLinea), xCuadro(xCuadro), iPagina(iPagina), out_(out) {}

    PrintJob& job;
    Pos16 xLinea;
    Pos16 xCuadro;
    Pos16 iPagina;

    // A text at (x, xLinea + dy).
    void text(int x, int dy, std::string s, bool bold = false, int16_t size = kBody);
    // A frame from (x1, xCuadro + dy1) to (x2, xCuadro + dy2).
    void frame(int x1, int dy1, int x2, int dy2);
    void down(int line, int frame) {
        xLinea += line;
        xCuadro += frame;
    }
    void down(int both) { down(both, both); }
    // Both positions back to a page's top.
    void top() {
        xLinea = 350;
        xCuadro = 300;
    }
    // "pNuevaHoja".
    void newPage();
    // Any other command.
    void send(const Command& c) { out_.pImpritext(c); }

    // Runs the steps in order, every X moved right by `dx`. Each text is
    // built as its command is sent, so a failing one leaves the commands
    // before it drawn and none after.
    void draw(std::span<const Step> table, int dx = 0) {
        NoRow none;
        draw<NoRow>(table, none, dx);
    }
    template <class Row>
    void draw(std::span<const RowStep<Row>> table, Row& row, int dx = 0) {
        for (const RowStep<Row>& s : table) {
            switch (s.kind) {
                case StepKind::Text:
                    text(dx + s.x, s.dy, s.value ? s.value(row, s.arg) : std::string(s.text),
                         s.bold, s.size);
                    break;
                case StepKind::Frame: frame(dx + s.x, s.dy, dx + s.x2, s.dy2); break;
                case StepKind::Down: down(s.dy, s.dy2); break;
                case StepKind::Lookup: s.lookup(row); break;
            }
        }
    }

private:
    PageOutput& out_;
};

}  // namespace printout
