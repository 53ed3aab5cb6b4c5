/*
 * Installs a factory that builds each report window on the captured program state, its platform
 * and the program's page table.
 */
#include "printout/register_report_window.h"

#include <memory>

#include "core/app_state.h"
#include "printout/frm_v_previa.h"

namespace printout {

void registerReportWindow(core::AppState& state) {
    state.formFactories.frmVPrevia = [&state]() -> std::unique_ptr<core::FrmVPreviaContract> {
        return std::make_unique<frmVPrevia>(*state.platform, state, programPages());
    };
}

}  // namespace printout
