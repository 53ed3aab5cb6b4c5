// Page 1: the title block and the assets of the balance sheet.
#include "printout/hoja1.h"

#include <iterator>

#include "printout/comando.h"
#include "printout/filas_importe.h"
#include "printout/frm_v_previa.h"
#include "printout/pasos.h"
#include "printout/posicion16.h"

namespace printout {

namespace {

constexpr int16_t kHoja = 0;

// The fixed top of the page: the issuer box, the titles, the taxpayer, the
// copy label and the telephone. The fields are passed as they are.
const Paso kCabeceraFija[] = {
    TextoFijo(300, 350, "ZOLAN", true, 16),
    TextoFijo(300, 750, "DECLARACION", false, 8),
    TextoFijo(550, 1100, "PAGO", false, 8),
    TextoFijo(550, 1330, "938", true, 12),
    MarcoFijo(150, 300, 1700, 1640),
    TextoFijo(3000, 400, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", true, 9),
    TextoFijo(4100, 600, "TERCERA CATEGORIA", true, 11),
    TextoFijo(4300, 850, "Ejercicio gravable 2000", false, 7),
    MarcoFijo(1700, 300, 8500, 1100),
    TextoFijo(1750, 1170, "RUC", false, kCuerpo),
    CampoFijo(3500, 1170, &frmVPrevia::sRuc, true),
    MarcoFijo(1700, 1100, 3400, 1370),
    MarcoFijo(3400, 1100, 8500, 1370),
    TextoFijo(1750, 1450, "RAZON SOCIAL", false, kCuerpo),
    CampoFijo(3500, 1450, &frmVPrevia::sRaSoc, true),
    MarcoFijo(1700, 1370, 3400, 1640),
    MarcoFijo(3400, 1370, 8500, 1640),
    TextoFijo(9000, 400, "Copia para el", false, kCuerpo),
    TextoFijo(9000, 700, "Contribuyente", false, 9),
    MarcoFijo(8500, 300, 11000, 1100),
    MarcoFijo(8500, 1100, 11000, 1640),
    TextoFijo(8700, 1170, " N° DE TELEFONO", false, kCuerpo),
    CampoFijo(9000, 1450, &frmVPrevia::sTelefono, false),
    MarcoFijo(8500, 1100, 11000, 1370),
};

// A sent declaration only: its control and order numbers.
const Paso kEnviada[] = {
    Texto(300, "Nro. Control:"),
    Marco(150, 2800, 270),
    Campo(1600, &frmVPrevia::sControl, false, 10),
    Texto(8700, "Nro. Orden:"),
    Campo(9800, &frmVPrevia::sNOrden, false, 10),
    Marco(8500, 11000, 270),
};

// The section's and the balance sheet's titles.
const Paso kTitulos[] = {
    Texto(300, "1.-  ESTADOS FINANCIEROS", true, 9),
    Avanza(Marco(150, 11000, 270), 270),
    Texto(300, "I.-Balance General Ajustado "),
    Avanza(Marco(150, 11000, 270), 270),
};

struct FilaActivo {
    const char* etiqueta;
    int historico;
    int ajustado;
};

// No rows for boxes 303, 309, 312, 317, 320 and 326.
const FilaActivo kActivo[] = {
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

void pHoja1(frmVPrevia& v) {
    // The spool header carries 4 whatever the number of pages.
    v.pImpritext(cmd::Cabecera(4));
    Pos16 lineaFija = 0, cuadroFijo = 0;
    Pasos(v, kCabeceraFija, lineaFija, cuadroFijo, kHoja);

    Pos16 xLinea = 2000;
    Pos16 xCuadro = 1950;
    if (v.bGl_recti) Pasos(v, kEnviada, xLinea, xCuadro, kHoja);
    xLinea += 540;
    xCuadro += 540;
    Pasos(v, kTitulos, xLinea, xCuadro, kHoja);
    CabeceraBalance(v, "ACTIVO", xLinea, xCuadro, kHoja);

    const std::size_t ultima = std::size(kActivo) - 1;
    for (std::size_t i = 0; i <= ultima; ++i) {
        const FilaActivo& f = kActivo[i];
        FilaImporte(v, FormaFila::DosColumnas, f.etiqueta, f.historico, f.ajustado, xLinea,
                    xCuadro, kHoja);
        // A row's height between rows; a blank row before the liabilities.
        const int avance = i == ultima ? 540 : 270;
        xLinea += avance;
        xCuadro += avance;
    }
    pHoja1_1(v, xLinea, xCuadro);
}

}  // namespace printout
