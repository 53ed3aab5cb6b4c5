// Page 2: equity and the income statement.
#include "printout/hoja2.h"

#include <iterator>

#include "printout/comando.h"
#include "printout/filas_importe.h"
#include "printout/frm_v_previa.h"
#include "printout/pasos.h"
#include "printout/posicion16.h"

namespace printout {

namespace {

struct FilaPatrimonio {
    const char* etiqueta;
    int historico;   // the adjusted box is 100 higher
    int avance;      // after the row
};

// No row for 357/457; a blank row after the last, before the statement.
const FilaPatrimonio kPatrimonio[] = {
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
const Paso kCabeceraResultados[] = {
    Texto(300, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"),
    Avanza(Marco(150, 8500, 270), 270),
    Texto(6900, "Importe"),
    Marco(150, 6000, 540),
    Avanza(Marco(6000, 8500, 540), 270),
    Avanza(Texto(6250, "Al 31 Dic. de 2000"), 270),
};

struct FilaResultados {
    const char* etiqueta;
    int casilla;
};

// The second word of a pair of rows stands from the 38th character. No
// rows for 465, 474, 479, 482, 488 and 491.
const FilaResultados kResultados[] = {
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

void pHoja2(frmVPrevia& v) {
    const int16_t iHoja = 1;
    Pos16 xLinea = 350;
    Pos16 xCuadro = 300;
    v.pImpritext(cmd::pNuevaHoja());

    CabeceraBalance(v, "PATRIMONIO", xLinea, xCuadro, iHoja);
    for (const FilaPatrimonio& f : kPatrimonio) {
        FilaImporte(v, FormaFila::DosColumnas, f.etiqueta, f.historico, f.historico + 100, xLinea,
                    xCuadro, iHoja);
        xLinea += f.avance;
        xCuadro += f.avance;
    }

    Pasos(v, kCabeceraResultados, xLinea, xCuadro, iHoja);
    const FilaResultados* const ultima = std::end(kResultados) - 1;
    for (const FilaResultados& f : kResultados) {
        FilaImporte(v, FormaFila::UnaColumnaAngosta, f.etiqueta, f.casilla, 0, xLinea, xCuadro,
                    iHoja);
        // The page ends with the last row.
        if (&f == ultima) break;
        xLinea += 270;
        xCuadro += 270;
    }
}

}  // namespace printout
