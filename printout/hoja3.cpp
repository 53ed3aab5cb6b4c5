// Page 3: tax determination, credits against the tax, tax debt and payment.
#include "printout/hoja3.h"

#include <cstddef>
#include <iterator>

#include "printout/amount_cell.h"
#include "printout/amount_rows.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

namespace {

constexpr int16_t kPage = 2;

enum class Pattern {
    T,      // title: bold at size 9 in a frame across the page
    H,      // subheading: as the title, plain at the body size
    A,      // the wide one-column amount row
    A2,     // the wide row with the note on next year's credit (box 115)
    D,      // the two-column amount row
    P,      // the amount to pay: the label bold at 3300
    Balance,  // the balance block of section 4
    Payment,  // the payment line and the cheque or cash layout
};

struct Row {
    int line;  // the text line the row stands on
    Pattern pattern;
    const char* label;
    int box;
    int box2;
    int advance;  // both positions, after the row
};

constexpr Row kRows[] = {
    {350, Pattern::T, "2.-  DETERMINACION DEL IMPUESTO A LA RENTA", 0, 0, 270},
    {620, Pattern::A, "Utilidad antes del impuesto", 100, 0, 270},
    {890, Pattern::A, "Pérdida del ejercicio", 101, 0, 270},
    {1160, Pattern::A, "(+) Adiciones para determinar la renta imponible", 103, 0, 270},
    {1430, Pattern::A, "(-) Deducciones para determinar la renta imponible", 105, 0, 270},
    {1700, Pattern::A, "Renta neta del ejercicio", 106, 0, 270},
    {1970, Pattern::A, "Pérdida del ejercicio", 107, 0, 270},
    {2240, Pattern::A, "(-) Pérdida tributaria compensable de ejercicios anteriores", 108, 0, 270},
    {2510, Pattern::A, "Inversión en Sector agrario y/o en Zona de la Amazonía", 150, 0, 270},
    {2780, Pattern::A, "Renta Neta Imponible", 110, 0, 270},
    {3050, Pattern::A, "Pérdida tributaria del ejercicio", 111, 0, 270},
    {3320, Pattern::A, "Impuesto a la Renta", 113, 0, 540},
    {3860, Pattern::T,
     "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA", 0, 0,
     270},
    {4130, Pattern::A, "(-) Saldo del IEAN pagado durante 1998", 114, 0, 270},
    {4400, Pattern::A, "SUBTOTAL (Cas. 113 - 114)", 500, 0, 270},
    {4670, Pattern::A2, "(-) Saldo del IEAN pagado durante 1999", 115, 0, 270},
    {4940, Pattern::D, "SUBTOTAL (Cas. 500 - 115)", 116, 501, 270},
    {5210, Pattern::H, "Créditos sin devolución", 0, 0, 270},
    {5480, Pattern::A, "(-) Crédito por impuesto a la Renta de fuente extranjera", 123, 0, 270},
    {5750, Pattern::A, "(-) Crédito por donaciones", 124, 0, 270},
    {6020, Pattern::A, "(-) Crédito por reinversiones", 136, 0, 270},
    {6290, Pattern::A, "(-) Otros créditos sin derecho a devolución", 125, 0, 270},
    {6560, Pattern::A, "SUBTOTAL (Cas. 501 - (123+124+136+125))", 504, 0, 270},
    {6830, Pattern::H, "Créditos con devolución", 0, 0, 270},
    {7100, Pattern::A, "(-) Saldo a favor del ejercicio anterior", 127, 0, 270},
    {7370, Pattern::A, "(-) Pagos a cuenta mensuales del ejercicio", 128, 0, 270},
    {7640, Pattern::A, "(-) Otros créditos con derecho a devolución", 129, 0, 540},
    {8180, Pattern::T, "4.- DEUDA TRIBUTARIA", 0, 0, 270},
    // The block moves its own positions, 810 in all.
    {8450, Pattern::Balance, "", 137, 0, 0},
    {9260, Pattern::A, "(+) Actualización del saldo", 140, 0, 270},
    {9530, Pattern::A, "Total Deuda Tributaria (Cas. 139 + 140)", 505, 0, 270},
    {9800, Pattern::A, "(-) Saldo a favor del exportador", 141, 0, 270},
    {10070, Pattern::A, "(-) Pagos realizados antes de presentar este formulario", 144, 0, 270},
    {10340, Pattern::A, "(+) Interés moratorio", 145, 0, 270},
    {10610, Pattern::A, "SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)", 146, 0, 270},
    {10880, Pattern::P, "IMPORTE A PAGAR", 180, 0, 270},
    // The page ends here: nothing advances after the payment.
    {11150, Pattern::Payment, "Forma de Pago", 0, 0, 0},
};

// The table's text lines follow from its advances (the balance block
// moves down 810 of its own).
constexpr bool linesAgree() {
    if (kRows[0].line != 350) return false;
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        const Row& before = kRows[i - 1];
        const int own = before.pattern == Pattern::Balance ? 810 : 0;
        if (kRows[i].line != before.line + before.advance + own) return false;
    }
    return true;
}
static_assert(linesAgree());

// Between the label and the box of box 115: the note on its credit.
const Step kCreditNote[] = {
    textAt(6050, 0, "Créd. Ej. 2001"),
    frameAt(6000, 0, 8500, 270),
};

// Box 137 as stored in five characters; the bank's name of the cheque.
std::string box137(PrintJob& job, int) { return job.util().AlineaDerecha(job.aCasilla(137), 5); }
std::string bankName(PrintJob& job, int) {
    return job.util().AlineaDerecha(job.GetBanco(job.sCodBanco), 16);
}
template <std::string PrintJob::*field>
std::string alignedTo16(PrintJob& job, int) {
    return job.util().AlineaDerecha(job.*field, 16);
}

// Section 4's balance: three lines, frames 810, 540 and 270 high; boxes 137
// and 138 100 twips below the first line, box 137 from 7550 (its frame
// begins at 7600).
const RowStep<PrintJob> kBalance[] = {
    textAt(300, 0, " SALDO POR"),
    frameAt(150, 0, 1500, 810),
    textAt(1600, 0, " A FAVOR DEL"),
    frameAt(1500, 0, 3200, 540),
    textAt(3300, 0, "1.- Devolución"),
    frameAt(3200, 0, 7200, 540),
    textAt(7250, 100, "137"),
    frameAt(7200, 0, 7600, 540),
    valueAt(7550, 100, box137),
    frameAt(7600, 0, 8500, 540),
    textAt(8550, 100, "138"),
    frameAt(8500, 0, 8900, 540),
    valueAt(9000, 100, amountCell, 138),
    frameAt(8900, 0, 11000, 540),
    down(270, 0),
    textAt(300, 0, "REGULARIZAR"),
    textAt(1600, 0, "CONTRIBUYENTE"),
    textAt(3300, 0, "2.- Aplicación contra futuros pagos"),
    down(270, 540),
    textAt(1600, 0, " A FAVOR DEL FISCO"),
    frameAt(1500, 0, 8500, 270),
    textAt(8550, 0, "139"),
    frameAt(8500, 0, 8900, 270),
    valueAt(9000, 0, amountCell, 139),
    frameAt(8900, 0, 11000, 270),
    down(270),
};

// The payment line; its two mark cells are empty frames.
const Step kPaymentLine[] = {
    textAt(300, 0, "Forma de Pago"),
    frameAt(150, 0, 6000, 270),
    frameAt(6000, 0, 6400, 270),
    textAt(6500, 0, "EFECTIVO"),
    frameAt(6400, 0, 8500, 270),
    frameAt(8500, 0, 8900, 270),
    textAt(9000, 0, "CHEQUE"),
    frameAt(8900, 0, 11000, 270),
};

// A cheque: its mark, then the cheque number and the bank as held,
// right-aligned in 16. The bank's name is looked up when its text is built.
const RowStep<PrintJob> kCheque[] = {
    textAt(8550, 0, " X "),
    down(270),
    textAt(300, 0, "Número de Cheque"),
    frameAt(150, 0, 6000, 270),
    textAt(8550, 0, "012"),
    frameAt(8500, 0, 8900, 270),
    valueAt(9000, 0, alignedTo16<&PrintJob::sNroCheque>),
    frameAt(8900, 0, 11000, 270),
    down(270),
    textAt(300, 0, "Banco"),
    frameAt(150, 0, 6000, 270),
    textAt(6050, 0, "015"),
    frameAt(6000, 0, 6400, 270),
    valueAt(6500, 0, alignedTo16<&PrintJob::sCodBanco>),
    frameAt(6400, 0, 8500, 270),
    valueAt(9000, 0, bankName),
    frameAt(8500, 0, 11000, 270),
};

const Step kCash[] = {
    textAt(6050, 0, " X "),
};

// A title across the page in its frame.
void title(PageCursor& c, const Row& r, bool bold, int16_t size) {
    c.text(300, 0, r.label, bold, size);
    c.frame(150, 0, 11000, 270);
}

}  // namespace

void pHoja3(PageOutput& out, PrintJob& job) {
    PageCursor c(out, job, kPage);
    c.newPage();
    for (const Row& r : kRows) {
        switch (r.pattern) {
            case Pattern::T: title(c, r, true, 9); break;
            case Pattern::H: title(c, r, false, kBody); break;
            case Pattern::A: amountRow(c, RowForm::WideOneColumn, r.label, r.box, 0); break;
            case Pattern::A2:
                amountRow(c, RowForm::WideOneColumn, r.label, r.box, 0,
                          {.afterLabel = kCreditNote});
                break;
            case Pattern::D: amountRow(c, RowForm::TwoColumns, r.label, r.box, r.box2); break;
            case Pattern::P:
                amountRow(c, RowForm::WideOneColumn, r.label, r.box, 0,
                          {.labelX = 3300, .boldLabel = true});
                break;
            case Pattern::Balance: c.draw<PrintJob>(kBalance, job); break;
            case Pattern::Payment: {
                c.draw(kPaymentLine);
                // The mark goes on the payment line itself.
                if (job.fCargaPago())
                    c.draw<PrintJob>(kCheque, job);
                else
                    c.draw(kCash);
                break;
            }
        }
        c.down(r.advance);
    }
}

}  // namespace printout
