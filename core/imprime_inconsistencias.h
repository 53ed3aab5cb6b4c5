#pragma once
#include <string>

namespace draw { class Surface; }

namespace core {

// Prints the inconsistency list (gArchivoMens) on the printer: a header on
// the first page, the lines numbered 40 to a page, the count and a frame
// on the page of the last line. A failure ends the print-out with a
// message titled "Impresión"; a missing printer prints nothing.
void ImprimeInconsistencias();

// "Courier new" at the given size and boldness, the text at (x, y).
void ImprimeTexto(draw::Surface& printer, int x, int y, const std::string& textValue,
                  bool bold, int size);
// The four sides of the rectangle, black, one pixel wide: left, right,
// top, bottom.
void DibujaRecuadro(draw::Surface& printer, int x1, int y1, int x2, int y2);

}  // namespace core
