#pragma once
#include <functional>
#include <string>

namespace printout {

class PageOutput;
class PrintJob;

// A page procedure: it draws through `out` what the job holds.
using PageProcedure = std::function<void(PageOutput& out, PrintJob& job)>;

// The page procedures that the page run calls, in its order. Each page
// names its procedure in the program's table; tests pass their own. An
// empty entry draws nothing.
struct ReportPages {
    PageProcedure pHoja1;
    PageProcedure pHoja2;
    PageProcedure pHoja3;
    PageProcedure pHoja4;
    PageProcedure pHoja5;
    PageProcedure ReporteAnexos1;
    std::function<void(PageOutput& out, PrintJob& job, const std::string& xAnexos)> ReporteAnexos;
};

// The program's pages, pages 1 to 5 and the annex pages.
ReportPages programPages();

}  // namespace printout
