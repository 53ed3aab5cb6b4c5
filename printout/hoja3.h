#pragma once

namespace printout {

class frmVPrevia;

// Page 3 of the print-out (page index 2): the tax determination, the
// credits, the tax debt and the payment.
void pHoja3(frmVPrevia& v);

}  // namespace printout
