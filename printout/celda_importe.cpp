#include "printout/celda_importe.h"

#include "core/app_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "printout/frm_v_previa.h"
#include "suite/utilitarios.h"

namespace printout {

std::string CeldaImporte(frmVPrevia& v, int n) {
    const std::string& valor = v.aCasilla(n);
    // The width follows the stored text, not the formatted one.
    const int16_t ancho = vb::Val(valor) < 0 ? 17 : 16;
    return v.estado().gUtil->AlineaDerecha(
        vb::Format(valor, "###,###,###,##0;(###,###,###,##0)"), ancho);
}

}  // namespace printout
