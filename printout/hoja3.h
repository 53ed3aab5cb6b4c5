#pragma once

namespace printout {

class PageOutput;
class PrintJob;

// Page 3 of the print-out (page index 2): the tax determination, the
// credits, the tax debt and the payment.
void pHoja3(PageOutput& out, PrintJob& job);

}  // namespace printout
