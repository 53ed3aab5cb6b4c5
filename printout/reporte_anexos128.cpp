// The annex page of the box-128 monthly payments on account.
#include <array>
#include <string>

#include "declaration/update_factor.h"
#include "platform/db/database.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "printout/reporte_anexos.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr const char* kAmountMask = "#,###,###,##0";
constexpr const char* kSumMask = "#########0";

// The whole amount a shown text stands for; a blank or empty text is 0.
double wholeOf(const std::string& shown) { return vb::Val(vb::Format(shown, kSumMask)); }

// An amount column as the page shows it: a Null column reads as the blank
// the assistant stores for an empty field.
std::string amountOf(const db::Value& column) {
    return vb::Format(column.isNull() ? std::string(" ") : column.text(), kAmountMask);
}

// The titles, then the column heads: texts at a fixed size 8 on the first
// or second line, frames two lines high.
constexpr int16_t kHeadSize = 8;
constexpr Step head(int x, int line, const char* text) {
    return textAt(x, 270 * line, text, false, kHeadSize);
}
const Step kHeads[] = {
    down(540),
    textAt(350, 0, "IV.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
           true, kHeadSize),
    frameAt(300, 0, 11000, 270),
    down(270),
    textAt(370, 0, "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2000", true, kHeadSize),
    frameAt(300, 0, 11000, 270),
    down(270),
    head(350, 0, " Mes de"),
    head(350, 1, "  Pago"),
    frameAt(300, 0, 1250, 540),
    head(1300, 0, "Utilización del"),
    head(1300, 1, "saldo a favor"),
    frameAt(1250, 0, 2900, 540),
    head(3100, 0, "Compensación"),
    head(3100, 1, "    SFMB"),
    frameAt(2900, 0, 4550, 540),
    head(4650, 0, "Otros créditos."),
    head(4650, 1, "No incluye IEAN"),
    frameAt(4550, 0, 6200, 540),
    head(6700, 0, "Monto"),
    head(6700, 1, "Pagado"),
    frameAt(6200, 0, 7750, 540),
    head(8250, 0, "Total"),
    frameAt(7750, 0, 9400, 540),
    head(9600, 0, "Actualizado"),
    head(9600, 1, "al 31/12/2000"),
    frameAt(300, 0, 11000, 540),
    down(540),
};

struct Month {
    std::array<std::string, 6> shown;   // four amounts, total, updated total
};

struct MonthRow {
    PrintJob& job;
    const Month& month;
    int k;                              // 1 to 15
};

std::string monthLabel(MonthRow& r, int) {
    return r.k <= 12 ? vb::Format(static_cast<double>(r.k), "#00") + "-2000"
                     : vb::Format(static_cast<double>(r.k - 12), "#00") + "-2001";
}
std::string shownCell(MonthRow& r, int i) {
    return r.job.util().AlineaDerecha(r.month.shown[static_cast<std::size_t>(i)], 14);
}

// A month row: its label, the six shown amounts right-aligned in 14, then
// its frames.
const RowStep<MonthRow> kMonthRow[] = {
    valueAt(400, 0, monthLabel),
    valueAt(1300, 0, shownCell, 0),
    valueAt(2950, 0, shownCell, 1),
    valueAt(4600, 0, shownCell, 2),
    valueAt(6250, 0, shownCell, 3),
    valueAt(7900, 0, shownCell, 4),
    valueAt(9500, 0, shownCell, 5),
    frameAt(300, 0, 1250, 270),
    frameAt(2900, 0, 4550, 270),
    frameAt(6200, 0, 7750, 270),
    frameAt(7750, 0, 9400, 270),
    frameAt(300, 0, 11000, 270),
    down(270),
};

}  // namespace

void ReporteAnexos(PageOutput& out, PrintJob& job, const std::string& xAnexos) {
    if (xAnexos != "128") return;
    PageCursor c(out, job, Pos16(job.iUltimaHoja) + 3);

    std::array<Month, declaration::kPaymentMonths> months{};
    double dTotalActualizado = 0;
    for (int k = 1; k <= declaration::kPaymentMonths; ++k) {
        Month& month = months[static_cast<std::size_t>(k - 1)];
        const auto key = job.declarationKey(core::RucText::AsHeld)
                             .sendingIf(job.bGl_recti, job.gCorrel);
        db::Params queryValues = key.values();
        queryValues.emplace_back(declaration::PaymentMonth(job.gPeriodo, k));
        queryValues.emplace_back("4");
        std::string sql = std::string(job.bGl_recti ? "SELECT * FROM HACTA" : "SELECT * FROM ACTA") +
                 key.where() + " AND PER_PAG=? AND TIPO_ASIST=? ORDER BY doc_id_d, Tip_doc_d, periodo,"
                 " Formulario" + (job.bGl_recti ? ", CORREL" : "");
        vb::Currency& factor = job.aFactor[static_cast<std::size_t>(k - 1)];
        const db::Recordset rs = job.query(std::move(sql), queryValues);
        if (!rs.eof()) {
            month.shown[0] = amountOf(rs["saluti"]);
            month.shown[1] = amountOf(rs["compen"]);
            month.shown[2] = amountOf(rs["otrcre"]);
            month.shown[3] = amountOf(rs["pago_r"]);
            const db::Value f = rs["FACTOR"];
            // Read as the assistant stored it: exact to four decimals.
            factor = f.isNull() ? vb::Currency() : vb::Currency::fromText(f.text());
        }
        double total = 0;
        for (int i = 0; i < 4; ++i) total += wholeOf(month.shown[static_cast<std::size_t>(i)]);
        month.shown[4] = vb::Format(total, kAmountMask);
        // Updated exactly, halves away from zero, as box 128 and its
        // assistant compute it from the same factor.
        const long long updated =
            declaration::UpdatedAmount(factor, static_cast<long long>(wholeOf(month.shown[4])));
        month.shown[5] = vb::Format(static_cast<double>(updated), kAmountMask);
        dTotalActualizado += wholeOf(month.shown[5]);
    }
    if (dTotalActualizado < 0) dTotalActualizado = 0;

    c.draw(kHeads);
    for (int k = 1; k <= declaration::kPaymentMonths; ++k) {
        MonthRow row{job, months[static_cast<std::size_t>(k - 1)], k};
        c.draw<MonthRow>(kMonthRow, row);
    }

    suite::cUtilitarios& util = job.util();
    c.text(4650, 0, util.AlineaDerecha("TOTAL IMPORTE ACTUALIZADO", 14), true);
    c.text(9000, 0, util.AlineaDerecha(vb::Format(dTotalActualizado, kAmountMask), 19), true);
    c.frame(300, 0, 11000, 270);
}

}  // namespace printout
