#include "printout/hoja5.h"

#include "printout/page5_blocks.h"
#include "printout/page_cursor.h"
#include "printout/print_job.h"

namespace printout {

void pHoja5(PageOutput& out, PrintJob& job) {
    // The annex pages count from here; page 5's register raises it.
    job.iUltimaHoja = 4;
    PageCursor c(out, job, 4);
    c.newPage();
    partnersIdentification(c);
    partnersResidence(c);
    partnerTypesLegend(c);
    priorYearLosses(c);
    nonDomiciledExpenses(c);
}

}  // namespace printout
