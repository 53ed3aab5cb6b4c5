/*
 * Copies the given RUC and name, then the state's current gFormulario and gPeriodo, into the main
 * window's status bar, and does nothing before the main window exists.
 */
#include "core/status_bar_fields.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"
#include "suite/barra_estado.h"

namespace core {

void writeStatusBarFields(const std::string& ruc, const std::string& name) {
    const AppState& s = app();
    if (!s.mdiFrm) return;
    auto& bar = s.mdiFrm->BarradeEstadoVXD1;
    bar.setNumdoc(ruc);
    bar.setRazonsocial(name);
    bar.setFormulario(s.gFormulario);
    bar.setPeriodo_ejercicio(s.gPeriodo);
}

}  // namespace core
