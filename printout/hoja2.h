#pragma once

namespace printout {

class PageOutput;
class PrintJob;

// Page 2 of the print-out (page index 1): the equity block of the balance
// sheet and the income statement.
void pHoja2(PageOutput& out, PrintJob& job);

}  // namespace printout
