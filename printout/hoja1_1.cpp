// The liabilities block of page 1.
#include "printout/filas_importe.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja1.h"
#include "printout/posicion16.h"

namespace printout {

namespace {

struct FilaPasivo {
    const char* etiqueta;
    int historico;
    int ajustado;
};

// No row for 334/434.
const FilaPasivo kPasivo[] = {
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

void pHoja1_1(frmVPrevia& v, int16_t xLinea, int16_t xCuadro) {
    const int16_t iHoja = 0;
    Pos16 linea = xLinea;
    Pos16 cuadro = xCuadro;
    CabeceraBalance(v, "PASIVO", linea, cuadro, iHoja);
    bool primera = true;
    for (const FilaPasivo& f : kPasivo) {
        if (!primera) {
            linea += 270;
            cuadro += 270;
        }
        primera = false;
        FilaImporte(v, FormaFila::DosColumnas, f.etiqueta, f.historico, f.ajustado, linea, cuadro,
                    iHoja);
    }
}

}  // namespace printout
