/*
 * Page5State's helpers send each command through pImpritext. Texts sit on xLinea and frames on
 * xCuadro, each plus an offset, and every command is stamped with iPagina. Because step moves both
 * lines, every table and row stays relative to the running pair.
 */
#include "printout/hoja5_estado.h"

#include "printout/comando.h"
#include "printout/frm_v_previa.h"

namespace printout {

void Page5State::step(int d) {
    xLinea += d;
    xCuadro += d;
}

void Page5State::text(int x, int dy, const std::string& s, bool bold) {
    v.pImpritext(cmd::pPos(x, xLinea + dy, s, bold, v.iTamaLetra, iPagina));
}

void Page5State::frame(int x1, int dy1, int x2, int dy2) {
    v.pImpritext(cmd::pCuadro(x1, xCuadro + dy1, x2, xCuadro + dy2, iPagina));
}

void Page5State::newPage() { v.pImpritext(cmd::pNuevaHoja()); }

void drawTable(Page5State& s, std::span<const Stroke> table, int dx) {
    for (const Stroke& t : table) {
        if (t.kind == Stroke::Kind::Text)
            s.text(dx + t.x, t.dy, t.text, t.bold);
        else
            s.frame(dx + t.x, t.dy, dx + t.x2, t.dy2);
    }
}

}  // namespace printout
