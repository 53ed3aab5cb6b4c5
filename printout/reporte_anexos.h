#pragma once
#include <string>

namespace printout {

class PageOutput;
class PrintJob;

// The two annex pages of the box-103, 105 and 150 assistants, on page
// indexes iUltimaHoja + 1 and + 2: each section reads its assistant's rows
// again and prints its own total, not the stored box.
void ReporteAnexos1(PageOutput& out, PrintJob& job);

// The annex page of the box-128 monthly payments on iUltimaHoja + 3, drawn
// only when xAnexos is exactly "128".
void ReporteAnexos(PageOutput& out, PrintJob& job, const std::string& xAnexos);

}  // namespace printout
