// The liabilities block of page 1.
#include "printout/amount_rows.h"
#include "printout/hoja1.h"
#include "printout/page_cursor.h"

namespace printout {

namespace {

// No row for 334/434.
const BalanceRow kLiabilities[] = {
    {"Sobregiros bancarios", 331, 431},
    {"Tributos por pagar", 332, 432},
    {"Remuneraciones y participaciones por pagar", 333, 433},
    {"Proveedores", 335, 435},
    {"Dividendos por pagar", 336, 436},
    {"Cuentas por pagar diversas", 337, 437},
    {"Beneficios sociales de los trabajadores", 338, 438},
    {"Provisiones diversas", 339, 439},
    {"Ganancias diferidas", 340, 440},
    {"Otras cuentas del pasivo", 341, 441},
    {"TOTAL PASIVO", 342, 442},
};

}  // namespace

// Starts its own cursor on page index 0 from the running positions pHoja1 hands over, so the
// liabilities head stands just below the blank row that closes the assets.
void pHoja1_1(PageOutput& out, PrintJob& job, int16_t xLinea, int16_t xCuadro) {
    PageCursor c(out, job, 0, xLinea, xCuadro);
    balanceHead(c, "PASIVO");
    bool first = true;
    for (const BalanceRow& r : kLiabilities) {
        // Each row but the first moves down first, so nothing advances after TOTAL PASIVO: the 11
        // rows take 10 advances of 270, 2700 in all.
        if (!first) c.down(270);
        first = false;
        amountRow(c, RowForm::TwoColumns, r.label, r.historic, r.adjusted);
    }
}

}  // namespace printout
