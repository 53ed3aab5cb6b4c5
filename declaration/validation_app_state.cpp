/*
 * Implements the validation context by forwarding each getter and setter to the AppState field of
 * the same name, held by reference, so writes reach the rest of the program at once. The platform
 * reference passes through unchanged and also builds the inconsistency viewer.
 */
#include "declaration/validation_app_state.h"

#include "core/app_state.h"
#include "core/valida_num_doc.h"
#include "core/frm_consist.h"
#include "suite/utilitarios.h"

namespace declaration {

// Dereferences AppState's gDB, so a database must already be set there.
db::Database& AppStateValidation::gDB() { return *state().gDB; }
files::FileTable& AppStateValidation::files() { return state().files; }
std::string AppStateValidation::gPeriodo() const { return state().gPeriodo; }
std::string AppStateValidation::gFormulario() const { return state().gFormulario; }
std::string AppStateValidation::gSysPath() const { return state().gSysPath; }
void AppStateValidation::setGArchivoMens(const std::string& path) { state().gArchivoMens = path; }
void AppStateValidation::keepInconsistencyLines(std::optional<std::vector<std::string>> lines) {
    // The lines are moved, not copied; passing nullopt clears any kept lines.
    state().inconsistencyLines = std::move(lines);
}
void AppStateValidation::setGSQL(const std::string& sql) { state().gSQL = sql; }
int16_t AppStateValidation::gInconsistencia() const { return state().gInconsistencia; }
void AppStateValidation::setGInconsistencia(int16_t value) { state().gInconsistencia = value; }
std::string AppStateValidation::gMensajeRegla() const { return state().gMensajeRegla; }
void AppStateValidation::setGMensajeRegla(const std::string& m) { state().gMensajeRegla = m; }
std::string AppStateValidation::gAceptaInconsistencias() const {
    return state().gAceptaInconsistencias;
}
void AppStateValidation::setGAceptaInconsistencias(const std::string& value) {
    state().gAceptaInconsistencias = value;
}
int16_t AppStateValidation::gEstadoProceso() const { return state().gEstadoProceso; }
void AppStateValidation::setGEstadoProceso(int16_t value) { state().gEstadoProceso = value; }

bool AppStateValidation::ValidaNumDoc(std::string_view typeCode, std::string_view docNumber) {
    return core::ValidaNumDoc(typeCode, docNumber);
}

// Delegates to the utility component gUtil, which must already be set.
bool AppStateValidation::ValidaRuc(std::string_view ruc) { return state().gUtil->ValidaRuc(ruc); }

void AppStateValidation::showFrmConsist() {
    // The viewer lives on the stack, and the call returns only after the modal window closes.
    core::FrmConsist viewer(platform_);
    viewer.showModal();
}

}  // namespace declaration
