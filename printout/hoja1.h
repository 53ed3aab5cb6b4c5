#pragma once
#include <cstdint>

namespace printout {

class PageOutput;
class PrintJob;

// Page 1 of the print-out (page index 0): "Cabecera", the title block, the
// assets of the balance sheet, then the liabilities through pHoja1_1.
void pHoja1(PageOutput& out, PrintJob& job);

// The liabilities at the foot of page 1, from the running positions page 1
// hands over (read once: the caller's own never change).
void pHoja1_1(PageOutput& out, PrintJob& job, int16_t xLinea, int16_t xCuadro);

}  // namespace printout
