/*
 * Builds the program's page table by binding each ReportPages entry to the page procedure of the
 * same name declared in the page headers.
 */
#include "printout/hoja1.h"
#include "printout/hoja2.h"
#include "printout/hoja3.h"
#include "printout/hoja4.h"
#include "printout/hoja5.h"
#include "printout/report_pages.h"
#include "printout/reporte_anexos.h"

namespace printout {

ReportPages programPages() {
    ReportPages p;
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
