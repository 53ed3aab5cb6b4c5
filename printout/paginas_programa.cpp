#include "printout/comando.h"
#include "printout/frm_v_previa.h"
#include "printout/hoja4.h"
#include "printout/paginas_reporte.h"
#include "printout/reporte_anexos.h"

namespace printout {

namespace {

// Stand-ins until the pages' own procedures land.
void hoja1Provisional(frmVPrevia& v) { v.pImpritext(cmd::Cabecera(4)); }
void hojaProvisional(frmVPrevia& v) { v.pImpritext(cmd::pNuevaHoja()); }
void hoja5Provisional(frmVPrevia& v) {
    v.iUltimaHoja = 4;
    v.pImpritext(cmd::pNuevaHoja());
}

}  // namespace

PaginasReporte PaginasDelPrograma() {
    PaginasReporte p;
    p.pHoja1 = hoja1Provisional;
    p.pHoja2 = hojaProvisional;
    p.pHoja3 = hojaProvisional;
    p.pHoja4 = pHoja4;
    p.pHoja5 = hoja5Provisional;
    p.ReporteAnexos1 = ReporteAnexos1;
    p.ReporteAnexos = ReporteAnexos;
    return p;
}

}  // namespace printout
