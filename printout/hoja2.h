#pragma once
#include <vector>

namespace printout {

class PageOutput;
class PrintJob;

// Page 2 of the print-out (page index 1): the equity block of the balance
// sheet and the income statement.
void pHoja2(PageOutput& out, PrintJob& job);

// The boxes page 2 prints, in the order it prints them.
std::vector<int> page2Boxes();

}  // namespace printout
