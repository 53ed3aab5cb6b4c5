#include "receipt/imprime_linea.h"

#include <string>

#include "core/app_state.h"
#include "platform/vb/strings.h"

namespace receipt {

void ImprimeLinea(std::string_view line) {
    core::AppState& g = core::app();
    if (g.gNuevaPagina) {
        g.files.PrintLine(g.gArchivoSalida, std::string(1, kPageBreakMark));
        g.gNuevaPagina = false;
    }
    // Only spaces count as blanks here; a line of tabs is copied as it is.
    if (vb::Trim(line).empty()) {
        g.files.PrintLine(g.gArchivoSalida, " ");
    } else {
        g.files.PrintLine(g.gArchivoSalida, line);
    }
}

}  // namespace receipt
