#pragma once

namespace printout {

class PageOutput;
class PrintJob;

// Page 4 of the declaration print-out (page index 3): section 5,
// identification, then section 6, complementary information, drawn from
// the box values the page run loaded. A box-200 text that is no calendar
// date, a failing lookup or command ends the run at that point.
void pHoja4(PageOutput& out, PrintJob& job);

}  // namespace printout
