// Page 2: equity and the income statement.
#include "printout/hoja2.h"

#include <iterator>

#include "printout/amount_rows.h"
#include "printout/page_cursor.h"

namespace printout {

namespace {

struct EquityRow {
    const char* label;
    int historic;    // the adjusted box is 100 higher
    int advance;     // after the row
};

// No row for 357/457; a blank row after the last, before the statement.
const EquityRow kEquity[] = {
    {"Capital", 344, 270},
    {"Accionariado laboral", 345, 270},
    {"Capital adicional", 346, 270},
    {"Excedente de revaluación", 347, 270},
    {"Reservas", 349, 270},
    {"Otras cuentas del patrimonio", 350, 270},
    {"Resultados acumulados positivo", 352, 270},
    {"Resultados acumulados negativo", 353, 270},
    {"Utilidad de ejercicio", 354, 270},
    {"Pérdida del ejercicio", 355, 270},
    {"TOTAL PATRIMONIO", 356, 270},
    {"TOTAL PASIVO Y PATRIMONIO", 358, 540},
};

// The statement's title in one cell, its head in two cells two lines high
// with "Importe" over the date. The title is plain at the body size.
const Step kStatementHead[] = {
    textAt(300, 0, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"),
    frameAt(150, 0, 8500, 270),
    down(270),
    textAt(6900, 0, "Importe"),
    frameAt(150, 0, 6000, 540),
    frameAt(6000, 0, 8500, 540),
    down(270),
    textAt(6250, 0, "Al 31 Dic. de 2000"),
    down(270),
};

struct StatementRow {
    const char* label;
    int box;
};

// The second word of a pair of rows stands from the 38th character. No
// rows for 465, 474, 479, 482, 488 and 491.
const StatementRow kStatement[] = {
    {"Ventas Netas o ingresos por servicios", 461},
    {"(-) Descuentos, rebajas y bonificaciones concedidas", 462},
    {"Ventas Netas", 463},
    {"(-) Costo de Ventas", 464},
    {"Resultado Bruto                      Utilidad", 466},
    {"                                     Pérdida", 467},
    {"(-) Gastos de venta", 468},
    {"(-) Gastos de administración", 469},
    {"Resultado de operación               Utilidad", 470},
    {"                                     Pérdida", 471},
    {"(-) Gastos financieros", 472},
    {"(+) Ingresos financieros gravados", 473},
    {"(+) Otros ingresos gravados", 475},
    {"(+) Otros ingresos no gravados", 476},
    {"(+) Enajenación de valores y bienes del activo fijo", 477},
    {"(-) Costo enajenación de valores y bienes activo fijo", 478},
    {"(-) Gastos diversos", 480},
    {"REI del ejercicio                    Positivo", 481},
    {"                                     Negativo", 483},
    {"Resultado antes de participaciones   Utilidad", 484},
    {"                                     Pérdida", 485},
    {"(-) Distribución legal de la renta", 486},
    {"Resultado antes del impuesto         Utilidad", 487},
    {"                                     Pérdida", 489},
    {"(-) Impuesto a la Renta", 490},
    {"Resultado del ejercicio              Utilidad", 492},
    {"                                     Pérdida", 493},
};

}  // namespace

std::vector<int> page2Boxes() {
    std::vector<int> out;
    for (const EquityRow& r : kEquity) {
        out.push_back(r.historic);
        out.push_back(r.historic + 100);
    }
    for (const StatementRow& r : kStatement) out.push_back(r.box);
    return out;
}

void pHoja2(PageOutput& out, PrintJob& job) {
    PageCursor c(out, job, 1);
    c.newPage();

    balanceHead(c, "PATRIMONIO");
    for (const EquityRow& r : kEquity) {
        amountRow(c, RowForm::TwoColumns, r.label, r.historic, r.historic + 100);
        c.down(r.advance);
    }

    c.draw(kStatementHead);
    const StatementRow* const last = std::end(kStatement) - 1;
    for (const StatementRow& r : kStatement) {
        amountRow(c, RowForm::NarrowOneColumn, r.label, r.box, 0);
        // The page ends with the last row.
        if (&r == last) break;
        c.down(270);
    }
}

}  // namespace printout
