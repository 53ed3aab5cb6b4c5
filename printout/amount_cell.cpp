#include "printout/amount_cell.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "printout/print_job.h"
#include "suite/utilitarios.h"

namespace printout {

std::string amountCell(PrintJob& job, int n) {
    const std::string& stored = job.aCasilla(n);
    // The width follows the stored text, not the formatted one.
    const int16_t width = vb::Val(stored) < 0 ? 17 : 16;
    return job.util().AlineaDerecha(vb::Format(stored, "###,###,###,##0;(###,###,###,##0)"),
                                    width);
}

}  // namespace printout
