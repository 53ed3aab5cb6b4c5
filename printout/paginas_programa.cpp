#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja1.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"
#include "printout/paginas_reporte.h"
#include "printout/reporte_anexos.h"

namespace printout {

namespace {

// Stand-ins until the pages' own procedures land.
void hojaProvisional(frmVPrevia& v) { v.pImpritext(cmd::pNuevaHoja()); }
void hoja5Provisional(frmVPrevia& v) {
    v.iUltimaHoja = 4;
    v.pImpritext(cmd::pNuevaHoja());
}

}  // namespace

PaginasReporte PaginasDelPrograma() {
    PaginasReporte p;
    p.pHoja1 = pHoja1;
    p.pHoja2 = pHoja2;
    p.pHoja3 = pHoja3;
    p.pHoja4 = hojaProvisional;
    p.pHoja5 = hoja5Provisional;
    p.ReporteAnexos1 = ReporteAnexos1;
    p.ReporteAnexos = ReporteAnexos;
    return p;
}

}  // namespace printout
