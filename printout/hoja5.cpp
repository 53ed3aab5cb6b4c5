#include "printout/hoja5.h"

#include "printout/frm_v_previa.h"
#include "printout/hoja5_estado.h"

namespace printout {

void pHoja5(frmVPrevia& v) {
    // The annex pages count from here; page 5's register raises it.
    v.iUltimaHoja = 4;
    Page5State s(v);
    s.newPage();
    partnersIdentification(s);
    partnersResidence(s);
    partnerTypesLegend(s);
    priorYearLosses(s);
    nonDomiciledExpenses(s);
}

}  // namespace printout
