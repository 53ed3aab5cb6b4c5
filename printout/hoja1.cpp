// Page 1: the title block and the assets of the balance sheet.
#include "printout/hoja1.h"

#include <iterator>

#include "printout/amount_rows.h"
#include "printout/command.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr int16_t kPage = 0;

// A field of the job as it is, or right-aligned to 10.
template <std::string PrintJob::*field>
std::string asIs(PrintJob& job, int) {
    return job.*field;
}
template <std::string PrintJob::*field>
std::string alignedTo10(PrintJob& job, int) {
    return job.util().AlineaDerecha(job.*field, 10);
}

// The fixed top of the page, at absolute positions (drawn from 0, 0): the
// issuer box, the titles, the taxpayer, the copy label and the telephone.
const RowStep<PrintJob> kFixedTop[] = {
    textAt(300, 350, "ZOLAN", true, 16),
    textAt(300, 750, "DECLARACION", false, 8),
    textAt(550, 1100, "PAGO", false, 8),
    textAt(550, 1330, "938", true, 12),
    frameAt(150, 300, 1700, 1640),
    textAt(3000, 400, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", true, 9),
    textAt(4100, 600, "TERCERA CATEGORIA", true, 11),
    textAt(4300, 850, "Ejercicio gravable 2000", false, 7),
    frameAt(1700, 300, 8500, 1100),
    textAt(1750, 1170, "RUC"),
    bold(valueAt(3500, 1170, asIs<&PrintJob::sRuc>)),
    frameAt(1700, 1100, 3400, 1370),
    frameAt(3400, 1100, 8500, 1370),
    textAt(1750, 1450, "RAZON SOCIAL"),
    bold(valueAt(3500, 1450, asIs<&PrintJob::sRaSoc>)),
    frameAt(1700, 1370, 3400, 1640),
    frameAt(3400, 1370, 8500, 1640),
    textAt(9000, 400, "Copia para el"),
    textAt(9000, 700, "Contribuyente", false, 9),
    frameAt(8500, 300, 11000, 1100),
    frameAt(8500, 1100, 11000, 1640),
    textAt(8700, 1170, " N° DE TELEFONO"),
    valueAt(9000, 1450, asIs<&PrintJob::sTelefono>),
    frameAt(8500, 1100, 11000, 1370),
};

// A sent declaration only: its control and order numbers.
const RowStep<PrintJob> kSent[] = {
    textAt(300, 0, "Nro. Control:"),
    frameAt(150, 0, 2800, 270),
    valueAt(1600, 0, alignedTo10<&PrintJob::sControl>),
    textAt(8700, 0, "Nro. Orden:"),
    valueAt(9800, 0, alignedTo10<&PrintJob::sNOrden>),
    frameAt(8500, 0, 11000, 270),
};

// The section's and the balance sheet's titles.
const Step kTitles[] = {
    textAt(300, 0, "1.-  ESTADOS FINANCIEROS", true, 9),
    frameAt(150, 0, 11000, 270),
    down(270),
    textAt(300, 0, "I.-Balance General Ajustado "),
    frameAt(150, 0, 11000, 270),
    down(270),
};

// No rows for boxes 303, 309, 312, 317, 320 and 326.
const BalanceRow kAssets[] = {
    {"Caja y Bancos", 300, 400},
    {"Clientes", 301, 401},
    {"Cuentas por cobrar accionistas y personal", 302, 402},
    {"Cuentas por cobrar diversas", 304, 404},
    {"Mercaderías", 305, 405},
    {"Productos terminados", 306, 406},
    {"Subproductos, desechos y desperdicios", 307, 407},
    {"Productos en proceso", 308, 408},
    {"Materia prima y Auxiliares", 310, 410},
    {"Envases y embalajes", 311, 411},
    {"Suministros diversos", 313, 413},
    {"Existencias por recibir", 314, 414},
    {"Otras cuentas del activo corriente", 315, 415},
    {"Valores", 316, 416},
    {"Terrenos", 318, 418},
    {"Edificios y otras construcciones", 319, 419},
    {"Maquinarias y equipos", 321, 421},
    {"Unidades de transporte", 322, 422},
    {"Muebles y enseres", 323, 423},
    {"Equipos diversos", 324, 424},
    {"Intangibles", 325, 425},
    {"Cargas Diferidas", 327, 427},
    {"Depreciación y amortización acumulada", 328, 428},
    {"Otras cuentas del activo no corriente", 329, 429},
    {"TOTAL ACTIVO NETO", 330, 430},
};

}  // namespace

void pHoja1(PageOutput& out, PrintJob& job) {
    // The spool header carries 4 whatever the number of pages.
    out.pImpritext(cmd::Cabecera(4));
    PageCursor c(out, job, kPage, 0, 0);
    c.draw<PrintJob>(kFixedTop, job);

    c.xLinea = 2000;
    c.xCuadro = 1950;
    if (job.bGl_recti) c.draw<PrintJob>(kSent, job);
    c.down(540);
    c.draw(kTitles);
    balanceHead(c, "ACTIVO");

    const std::size_t last = std::size(kAssets) - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const BalanceRow& r = kAssets[i];
        amountRow(c, RowForm::TwoColumns, r.label, r.historic, r.adjusted);
        // A row's height between rows; a blank row before the liabilities.
        c.down(i == last ? 540 : 270);
    }
    pHoja1_1(out, job, c.xLinea, c.xCuadro);
}

}  // namespace printout
