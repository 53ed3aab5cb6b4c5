// Page 5's register of prior-year tax losses: ten years in two columns.
#include <string>

#include "core/field_text.h"
#include "platform/db/database.h"
#include "platform/vb/format.h"
#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr Step kTitle[] = {
    textAt(300, 0, "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", true),
    frameAt(150, 0, 11000, 270),
};

// The heads of one column; the second column draws them 4000 further right.
constexpr Step kHeads[] = {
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
    PrintJob& job;
    const db::Recordset& rs;
};

std::string right(LossRow& r, const std::string& s, int width) {
    return r.job.util().AlineaDerecha(s, static_cast<int16_t>(width));
}

std::string year(LossRow& r, int) { return right(r, core::FieldText(r.rs["Anho"]), 8); }
std::string amount(LossRow& r, int) {
    const db::Value& importe = r.rs["Importe"];
    core::FieldText(importe);  // a Null amount cannot be formatted
    return right(r, vb::Format(importe.number(), "###,###,###,##0"), 15);
}

// One year, a line lower than the last.
const RowStep<LossRow> kRow[] = {
    down(270),
    valueAt(250, 0, year),
    frameAt(150, 0, 1350, 270),
    valueAt(2100, 0, amount),
    frameAt(1350, 0, 3800, 270),
};

}  // namespace

void priorYearLosses(PageCursor& c) {
    c.down(100);
    c.draw(kTitle);
    c.down(270);
    const Pos16 lineTop = c.xLinea;
    const Pos16 frameTop = c.xCuadro;
    c.draw(kHeads);
    c.down(540);

    PrintJob& job = c.job;
    const auto key = job.declarationKey(core::RucText::AsHeld);
    db::Recordset rs =
        job.query("SELECT * FROM F938PTCEA" + key.where() + " ORDER BY ANHO", key.values());
    Pos16 rowsRead = 0;
    int dx = 0;
    for (; !rs.eof(); rs.moveNext()) {
        rowsRead += 1;
        // Reading stops at the eleventh row: nothing shows it exists.
        if (rowsRead > kMaxRows) break;
        if (rowsRead == kRowsPerColumn + 1) {
            c.xLinea = lineTop;
            c.xCuadro = frameTop;
            dx = kSecondColumn;
            c.draw(kHeads, dx);
            c.down(540);
        }
        LossRow row{job, rs};
        c.draw<LossRow>(kRow, row, dx);
    }

    c.xLinea = lineTop + kBlockHeight;
    c.xCuadro = frameTop + kBlockHeight;
}

}  // namespace printout
