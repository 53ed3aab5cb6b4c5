#pragma once

namespace printout {

class PageOutput;
class PrintJob;

// Page 5 of the print-out (page index 4): the principal partners, the
// prior-year losses and the expenses with non-domiciled beneficiaries,
// which go on over page indexes 5 to 8 when the register is long. Sets
// iUltimaHoja to the last page index drawn on (4 to 8). Catches nothing:
// a failure ends the page at once and reaches the page run's handler.
void pHoja5(PageOutput& out, PrintJob& job);

}  // namespace printout
