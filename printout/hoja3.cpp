// Page 3: tax determination, credits against the tax, tax debt and payment.
#include "printout/hoja3.h"

#include <cstddef>
#include <iterator>

#include "printout/comando.h"
#include "printout/filas_importe.h"
#include "printout/frm_v_previa.h"
#include "printout/pasos.h"
#include "printout/posicion16.h"

namespace printout {

namespace {

constexpr int16_t kHoja = 2;

enum class Patron {
    T,      // title: bold at size 9 in a frame across the page
    H,      // subheading: as the title, plain at the body size
    A,      // the wide one-column amount row
    A2,     // the wide row with the note on next year's credit (box 115)
    D,      // the two-column amount row
    P,      // the amount to pay: the label bold at 3300
    Saldo,  // the balance block of section 4
    Pago,   // the payment line and the cheque or cash layout
};

struct Fila {
    int linea;  // the text line the row stands on
    Patron patron;
    const char* etiqueta;
    int casilla;
    int casilla2;
    int avance;  // both positions, after the row
};

constexpr Fila kFilas[] = {
    {350, Patron::T, "2.-  DETERMINACION DEL IMPUESTO A LA RENTA", 0, 0, 270},
    {620, Patron::A, "Utilidad antes del impuesto", 100, 0, 270},
    {890, Patron::A, "Pérdida del ejercicio", 101, 0, 270},
    {1160, Patron::A, "(+) Adiciones para determinar la renta imponible", 103, 0, 270},
    {1430, Patron::A, "(-) Deducciones para determinar la renta imponible", 105, 0, 270},
    {1700, Patron::A, "Renta neta del ejercicio", 106, 0, 270},
    {1970, Patron::A, "Pérdida del ejercicio", 107, 0, 270},
    {2240, Patron::A, "(-) Pérdida tributaria compensable de ejercicios anteriores", 108, 0, 270},
    {2510, Patron::A, "Inversión en Sector agrario y/o en Zona de la Amazonía", 150, 0, 270},
    {2780, Patron::A, "Renta Neta Imponible", 110, 0, 270},
    {3050, Patron::A, "Pérdida tributaria del ejercicio", 111, 0, 270},
    {3320, Patron::A, "Impuesto a la Renta", 113, 0, 540},
    {3860, Patron::T,
     "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA", 0, 0,
     270},
    {4130, Patron::A, "(-) Saldo del IEAN pagado durante 1998", 114, 0, 270},
    {4400, Patron::A, "SUBTOTAL (Cas. 113 - 114)", 500, 0, 270},
    {4670, Patron::A2, "(-) Saldo del IEAN pagado durante 1999", 115, 0, 270},
    {4940, Patron::D, "SUBTOTAL (Cas. 500 - 115)", 116, 501, 270},
    {5210, Patron::H, "Créditos sin devolución", 0, 0, 270},
    {5480, Patron::A, "(-) Crédito por impuesto a la Renta de fuente extranjera", 123, 0, 270},
    {5750, Patron::A, "(-) Crédito por donaciones", 124, 0, 270},
    {6020, Patron::A, "(-) Crédito por reinversiones", 136, 0, 270},
    {6290, Patron::A, "(-) Otros créditos sin derecho a devolución", 125, 0, 270},
    {6560, Patron::A, "SUBTOTAL (Cas. 501 - (123+124+136+125))", 504, 0, 270},
    {6830, Patron::H, "Créditos con devolución", 0, 0, 270},
    {7100, Patron::A, "(-) Saldo a favor del ejercicio anterior", 127, 0, 270},
    {7370, Patron::A, "(-) Pagos a cuenta mensuales del ejercicio", 128, 0, 270},
    {7640, Patron::A, "(-) Otros créditos con derecho a devolución", 129, 0, 540},
    {8180, Patron::T, "4.- DEUDA TRIBUTARIA", 0, 0, 270},
    // The block moves its own positions, 810 in all.
    {8450, Patron::Saldo, "", 137, 0, 0},
    {9260, Patron::A, "(+) Actualización del saldo", 140, 0, 270},
    {9530, Patron::A, "Total Deuda Tributaria (Cas. 139 + 140)", 505, 0, 270},
    {9800, Patron::A, "(-) Saldo a favor del exportador", 141, 0, 270},
    {10070, Patron::A, "(-) Pagos realizados antes de presentar este formulario", 144, 0, 270},
    {10340, Patron::A, "(+) Interés moratorio", 145, 0, 270},
    {10610, Patron::A, "SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)", 146, 0, 270},
    {10880, Patron::P, "IMPORTE A PAGAR", 180, 0, 270},
    // The page ends here: nothing advances after the payment.
    {11150, Patron::Pago, "Forma de Pago", 0, 0, 0},
};

// The table's text lines follow from its advances (the balance block
// moves down 810 of its own).
constexpr bool lineasCoherentes() {
    if (kFilas[0].linea != 350) return false;
    for (std::size_t i = 1; i < std::size(kFilas); ++i) {
        const Fila& antes = kFilas[i - 1];
        const int propio = antes.patron == Patron::Saldo ? 810 : 0;
        if (kFilas[i].linea != antes.linea + antes.avance + propio) return false;
    }
    return true;
}
static_assert(lineasCoherentes());

// Between the label and the box of box 115: the note on its credit.
const Paso kNotaCredito[] = {
    Texto(6050, "Créd. Ej. 2001"),
    Marco(6000, 8500, 270),
};

// Section 4's balance: three lines, frames 810, 540 and 270 high; boxes 137
// and 138 100 twips below the first line, box 137 as stored in five
// characters from 7550 (its frame begins at 7600).
const Paso kSaldo[] = {
    Texto(300, " SALDO POR"),
    Marco(150, 1500, 810),
    Texto(1600, " A FAVOR DEL"),
    Marco(1500, 3200, 540),
    Texto(3300, "1.- Devolución"),
    Marco(3200, 7200, 540),
    Abajo(Texto(7250, "137"), 100),
    Marco(7200, 7600, 540),
    Abajo(CasillaAlineada(7550, 137, 5), 100),
    Marco(7600, 8500, 540),
    Abajo(Texto(8550, "138"), 100),
    Marco(8500, 8900, 540),
    Abajo(Importe(9000, 138), 100),
    Avanza(Marco(8900, 11000, 540), 270, 0),
    Texto(300, "REGULARIZAR"),
    Texto(1600, "CONTRIBUYENTE"),
    Avanza(Texto(3300, "2.- Aplicación contra futuros pagos"), 270, 540),
    Texto(1600, " A FAVOR DEL FISCO"),
    Marco(1500, 8500, 270),
    Texto(8550, "139"),
    Marco(8500, 8900, 270),
    Importe(9000, 139),
    Avanza(Marco(8900, 11000, 270), 270),
};

// The payment line; its two mark cells are empty frames.
const Paso kLineaPago[] = {
    Texto(300, "Forma de Pago"),
    Marco(150, 6000, 270),
    Marco(6000, 6400, 270),
    Texto(6500, "EFECTIVO"),
    Marco(6400, 8500, 270),
    Marco(8500, 8900, 270),
    Texto(9000, "CHEQUE"),
    Marco(8900, 11000, 270),
};

// A cheque: its mark, then the cheque number and the bank as held,
// right-aligned in 16. The bank's name is looked up when its text is built.
const Paso kCheque[] = {
    Avanza(Texto(8550, " X "), 270),
    Texto(300, "Número de Cheque"),
    Marco(150, 6000, 270),
    Texto(8550, "012"),
    Marco(8500, 8900, 270),
    Campo(9000, &frmVPrevia::sNroCheque, false, 16),
    Avanza(Marco(8900, 11000, 270), 270),
    Texto(300, "Banco"),
    Marco(150, 6000, 270),
    Texto(6050, "015"),
    Marco(6000, 6400, 270),
    Campo(6500, &frmVPrevia::sCodBanco, false, 16),
    Marco(6400, 8500, 270),
    NombreBanco(9000),
    Marco(8500, 11000, 270),
};

const Paso kEfectivo[] = {
    Texto(6050, " X "),
};

void titulo(frmVPrevia& v, const Fila& f, bool negrita, int16_t tamano, Pos16 xLinea,
            Pos16 xCuadro) {
    const Paso pasos[] = {Texto(300, f.etiqueta, negrita, tamano), Marco(150, 11000, 270)};
    Pasos(v, pasos, xLinea, xCuadro, kHoja);
}

}  // namespace

void pHoja3(frmVPrevia& v) {
    Pos16 xLinea = 350;
    Pos16 xCuadro = 300;
    v.pImpritext(cmd::pNuevaHoja());
    for (const Fila& f : kFilas) {
        switch (f.patron) {
            case Patron::T: titulo(v, f, true, 9, xLinea, xCuadro); break;
            case Patron::H: titulo(v, f, false, kCuerpo, xLinea, xCuadro); break;
            case Patron::A:
                FilaImporte(v, FormaFila::UnaColumnaAncha, f.etiqueta, f.casilla, 0, xLinea,
                            xCuadro, kHoja);
                break;
            case Patron::A2:
                FilaImporte(v, FormaFila::UnaColumnaAncha, f.etiqueta, f.casilla, 0, xLinea,
                            xCuadro, kHoja, {.trasEtiqueta = kNotaCredito});
                break;
            case Patron::D:
                FilaImporte(v, FormaFila::DosColumnas, f.etiqueta, f.casilla, f.casilla2, xLinea,
                            xCuadro, kHoja);
                break;
            case Patron::P:
                FilaImporte(v, FormaFila::UnaColumnaAncha, f.etiqueta, f.casilla, 0, xLinea,
                            xCuadro, kHoja, {.xEtiqueta = 3300, .etiquetaNegrita = true});
                break;
            case Patron::Saldo: Pasos(v, kSaldo, xLinea, xCuadro, kHoja); break;
            case Patron::Pago: {
                Pasos(v, kLineaPago, xLinea, xCuadro, kHoja);
                // The mark goes on the payment line itself.
                if (v.fCargaPago())
                    Pasos(v, kCheque, xLinea, xCuadro, kHoja);
                else
                    Pasos(v, kEfectivo, xLinea, xCuadro, kHoja);
                break;
            }
        }
        xLinea += f.avance;
        xCuadro += f.avance;
    }
}

}  // namespace printout
