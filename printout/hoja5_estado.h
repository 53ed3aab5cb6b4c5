#pragma once
// What the blocks of page 5 share: the running state of one run, fixed
// tables of commands, and row patterns whose texts come from the row.
#include <span>
#include <string>

#include "printout/posicion16.h"

namespace printout {

class frmVPrevia;

// The running state of one run of page 5, fresh for every run: the text
// line and the frame line (always 50 apart: every step moves both) and the
// page index every command carries. All 16-bit: past 32767 is error 6.
struct Page5State {
    explicit Page5State(frmVPrevia& window) : v(window) {}

    frmVPrevia& v;
    Pos16 xLinea = 350;
    Pos16 xCuadro = 300;
    Pos16 iPagina = 4;

    // Moves both lines down by `d` twips.
    void step(int d);
    // A plain or bold text at (x, xLinea + dy), body size.
    void text(int x, int dy, const std::string& s, bool bold = false);
    // A frame from (x1, xCuadro + dy1) to (x2, xCuadro + dy2).
    void frame(int x1, int dy1, int x2, int dy2);
    // "pNuevaHoja".
    void newPage();
};

// One command of a fixed table, relative to the running pair.
struct Stroke {
    enum class Kind { Text, Frame } kind;
    int x;          // text X, or frame x1
    int dy;         // offset of the text from xLinea, or of y1 from xCuadro
    int x2 = 0;     // frame only
    int dy2 = 0;    // frame only
    const char* text = nullptr;
    bool bold = false;
};
constexpr Stroke textAt(int x, int dy, const char* s, bool bold = false) {
    return {Stroke::Kind::Text, x, dy, 0, 0, s, bold};
}
constexpr Stroke frameAt(int x1, int dy1, int x2, int dy2) {
    return {Stroke::Kind::Frame, x1, dy1, x2, dy2};
}

// Draws the table in order, every X moved right by `dx`.
void drawTable(Page5State& s, std::span<const Stroke> table, int dx = 0);

// One step of a row pattern: a text at xLinea whose value the row gives, a
// one-line frame, a lookup the row keeps for a later text, or a step down.
template <class Row>
struct Cell {
    enum class Kind { Text, Frame, Lookup, Step } kind;
    int x;          // text X, frame x1, or the step's twips
    int x2 = 0;     // frame only
    std::string (*value)(Row&) = nullptr;   // Text
    void (*lookup)(Row&) = nullptr;         // Lookup
};

// Draws one row by its pattern, every X moved right by `dx`. Each value is
// built as its command is issued, so a failing one leaves the commands
// before it drawn and none after.
template <class Row>
void drawRow(Page5State& s, std::span<const Cell<Row>> pattern, Row& row, int dx = 0) {
    using K = typename Cell<Row>::Kind;
    for (const Cell<Row>& c : pattern) {
        switch (c.kind) {
            case K::Text: s.text(dx + c.x, 0, c.value(row)); break;
            case K::Frame: s.frame(dx + c.x, 0, dx + c.x2, 270); break;
            case K::Lookup: c.lookup(row); break;
            case K::Step: s.step(c.x); break;
        }
    }
}

// The blocks of page 5, in the order pHoja5 runs them.
void partnersIdentification(Page5State& s);   // title, first partners' table
void partnersResidence(Page5State& s);        // second partners' table, legend title
void partnerTypesLegend(Page5State& s);       // list 978, one row each
void priorYearLosses(Page5State& s);          // F938PTCEA
void nonDomiciledExpenses(Page5State& s);     // F938NODOMIC, pages 5 to 9

}  // namespace printout
