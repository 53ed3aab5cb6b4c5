/*
 * Builds the program's table of page procedures, binding each PaginasReporte entry to the routine
 * of the same name: pages 1 to 5 and both annex procedures.
 */
#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja1.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"
#include "printout/hoja4.h"
#include "printout/hoja5.h"
#include "printout/paginas_reporte.h"
#include "printout/reporte_anexos.h"

namespace printout {

PaginasReporte PaginasDelPrograma() {
    PaginasReporte p;
    p.pHoja1 = pHoja1;
    p.pHoja2 = pHoja2;
    p.pHoja3 = pHoja3;
    p.pHoja4 = pHoja4;
    p.pHoja5 = pHoja5;
    p.ReporteAnexos1 = ReporteAnexos1;
    p.ReporteAnexos = ReporteAnexos;
    return p;
}

}  // namespace printout
