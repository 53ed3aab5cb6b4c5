#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "printout/pasos.h"
#include "printout/posicion16.h"

namespace printout {

class frmVPrevia;

// The three forms of the amount row that pages 1 to 3 draw.
enum class FormaFila {
    DosColumnas,        // label, historic box and amount, adjusted box and amount
    UnaColumnaAngosta,  // label, box and amount, ending at 8500
    UnaColumnaAncha,    // label across the page, box and amount at its right end
};

// Where a row departs from its form: its label elsewhere or bold, or
// steps of its own between the label's frame and the box number.
struct EstiloFila {
    int xEtiqueta = 0;  // 0: the form's
    bool etiquetaNegrita = false;
    std::span<const Paso> trasEtiqueta = {};
};

// Draws one amount row: every text plain at the body size on line xLinea,
// every frame from xCuadro to xCuadro + 270, on page iHoja. `casilla2` is
// the adjusted box of the two-column form (unused by the others). The row
// does not move the positions: its caller advances them.
void FilaImporte(frmVPrevia& v, FormaFila forma, std::string_view etiqueta, int casilla,
                 int casilla2, Pos16 xLinea, Pos16 xCuadro, int16_t iHoja,
                 const EstiloFila& estilo = {});

// The box number as the row prints it: three digits ("028", "300").
std::string NumeroCasilla(int casilla);

// The head of a balance-sheet block (assets, liabilities, equity): the
// title and the two value columns in three cells two lines high, the dates
// on the second line. Moves the positions down by 540, to the first row.
void CabeceraBalance(frmVPrevia& v, std::string_view titulo, Pos16& xLinea, Pos16& xCuadro,
                     int16_t iHoja);

}  // namespace printout
