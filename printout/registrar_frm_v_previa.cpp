/*
 * Installs a factory in state.formas that builds each report window on the captured state, its
 * platform and PaginasDelPrograma's pages.
 */
#include "printout/registrar_frm_v_previa.h"

#include <memory>

#include "core/app_state.h"
#include "printout/frm_v_previa.h"

namespace printout {

void RegistrarFrmVPrevia(core::AppState& state) {
    state.formas.frmVPrevia = [&state]() -> std::unique_ptr<core::FrmVPreviaContrato> {
        return std::make_unique<frmVPrevia>(*state.platform, state, PaginasDelPrograma());
    };
}

}  // namespace printout
