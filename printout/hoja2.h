#pragma once

namespace printout {

class frmVPrevia;

// Page 2 of the print-out (page index 1): the equity block of the balance
// sheet and the income statement.
void pHoja2(frmVPrevia& v);

}  // namespace printout
