#pragma once

namespace core { struct AppState; }

namespace printout {

// Makes ImprimirDeclaracion open the report window with the program's
// pages: sets state.formFactories.frmVPrevia, whose windows work on `state`.
// Called once at start-up.
void registerReportWindow(core::AppState& state);

}  // namespace printout
