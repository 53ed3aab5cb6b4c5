// Page 5's register of prior-year tax losses: ten years in two columns.
#include <string>

#include "core/app_state.h"
#include "core/campo_texto.h"
#include "core/declaration_key.h"
#include "platform/db/database.h"
#include "platform/vb/format.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja5_estado.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr Stroke kTitle[] = {
    textAt(300, 0, "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", true),
    frameAt(150, 0, 11000, 270),
};

// The heads of one column; the second column draws them 4000 further right.
constexpr Stroke kHeads[] = {
    textAt(200, 0, "   Año"),
    frameAt(150, 0, 1350, 810),
    textAt(1700, 0, "Importe consignado"),
    textAt(1700, 270, "en la DDJJ anual"),
    frameAt(1350, 0, 3800, 810),
};
constexpr int kSecondColumn = 4000;
constexpr int kRowsPerColumn = 5;
constexpr int kMaxRows = 2 * kRowsPerColumn;
// From the heads line to the block's end, however many rows were drawn.
constexpr int kBlockHeight = 2170;

struct LossRow {
    frmVPrevia& v;
    const db::Recordset& rs;
};

std::string right(LossRow& r, const std::string& s, int width) {
    return r.v.estado().gUtil->AlineaDerecha(s, static_cast<int16_t>(width));
}

using K = Cell<LossRow>::Kind;
const Cell<LossRow> kRow[] = {
    {K::Text, 250, 0, [](LossRow& r) { return right(r, core::CampoTexto(r.rs["Anho"]), 8); }},
    {K::Frame, 150, 1350},
    {K::Text, 2100, 0,
     [](LossRow& r) {
         const db::Value& importe = r.rs["Importe"];
         core::CampoTexto(importe);  // a Null amount cannot be formatted
         return right(r, vb::Format(importe.number(), "###,###,###,##0"), 15);
     }},
    {K::Frame, 1350, 3800},
};

}  // namespace

void priorYearLosses(Page5State& s) {
    s.step(100);
    drawTable(s, kTitle);
    s.step(270);
    const Pos16 H = s.xLinea;
    const Pos16 HC = s.xCuadro;
    drawTable(s, kHeads);
    s.step(540);

    core::AppState& g = s.v.estado();
    const auto key = core::DeclarationKey::current(g, s.v.sRuc, core::RucText::AsHeld);
    g.gSQL = "SELECT * FROM F938PTCEA" + key.where() + " ORDER BY ANHO";
    db::Recordset rs = g.gDB->query(g.gSQL, key.values());
    Pos16 rowsRead = 0;
    int dx = 0;
    for (; !rs.eof(); rs.moveNext()) {
        rowsRead += 1;
        // Reading stops at the eleventh row: nothing shows it exists.
        if (rowsRead > kMaxRows) break;
        if (rowsRead == kRowsPerColumn + 1) {
            s.xLinea = H;
            s.xCuadro = HC;
            dx = kSecondColumn;
            drawTable(s, kHeads, dx);
            s.step(540);
        }
        s.step(270);
        LossRow row{s.v, rs};
        drawRow<LossRow>(s, kRow, row, dx);
    }

    s.xLinea = H + kBlockHeight;
    s.xCuadro = HC + kBlockHeight;
}

}  // namespace printout
