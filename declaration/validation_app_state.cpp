#include "declaration/validation_app_state.h"

#include "core/app_state.h"
#include "core/documentos.h"
#include "core/frm_consist.h"
#include "suite/utilitarios.h"

namespace declaration {

db::Database& AppStateValidation::gDB() { return *state_.gDB; }
vb::FileTable& AppStateValidation::archivos() { return state_.archivos; }
std::string AppStateValidation::gPeriodo() const { return state_.gPeriodo; }
std::string AppStateValidation::gFormulario() const { return state_.gFormulario; }
std::string AppStateValidation::gSysPath() const { return state_.gSysPath; }
void AppStateValidation::setGArchivoMens(const std::string& path) { state_.gArchivoMens = path; }
void AppStateValidation::setGSQL(const std::string& sql) { state_.gSQL = sql; }
int16_t AppStateValidation::gInconsistencia() const { return state_.gInconsistencia; }
void AppStateValidation::setGInconsistencia(int16_t value) { state_.gInconsistencia = value; }
std::string AppStateValidation::gMensajeRegla() const { return state_.gMensajeRegla; }
void AppStateValidation::setGMensajeRegla(const std::string& m) { state_.gMensajeRegla = m; }
std::string AppStateValidation::gAceptaInconsistencias() const {
    return state_.gAceptaInconsistencias;
}
void AppStateValidation::setGAceptaInconsistencias(const std::string& value) {
    state_.gAceptaInconsistencias = value;
}
int16_t AppStateValidation::gEstadoProceso() const { return state_.gEstadoProceso; }
void AppStateValidation::setGEstadoProceso(int16_t value) { state_.gEstadoProceso = value; }

bool AppStateValidation::ValidaNumDoc(std::string_view tipo, std::string_view numero) {
    return core::ValidaNumDoc(tipo, numero);
}

bool AppStateValidation::ValidaRuc(std::string_view ruc) { return state_.gUtil->ValidaRuc(ruc); }

void AppStateValidation::showFrmConsist() {
    core::FrmConsist viewer(platform_);
    viewer.showModal();
}

}  // namespace declaration
