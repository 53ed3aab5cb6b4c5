#pragma once
#include <functional>
#include <string>

namespace printout {

class frmVPrevia;

// The page procedures that the page run calls, in its order. Each page
// issue names its procedure in the program's table; tests pass their own.
// An empty entry draws nothing.
struct PaginasReporte {
    std::function<void(frmVPrevia&)> pHoja1;
    std::function<void(frmVPrevia&)> pHoja2;
    std::function<void(frmVPrevia&)> pHoja3;
    std::function<void(frmVPrevia&)> pHoja4;
    std::function<void(frmVPrevia&)> pHoja5;
    std::function<void(frmVPrevia&)> ReporteAnexos1;
    std::function<void(frmVPrevia&, const std::string& xAnexos)> ReporteAnexos;
};

// The program's pages, pages 1 to 5 and the annex pages.
PaginasReporte PaginasDelPrograma();

}  // namespace printout
