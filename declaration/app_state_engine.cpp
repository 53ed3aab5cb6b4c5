/*
 * Adapts the shared AppState, held by reference, to the box engine's context: each getter reads
 * the global of its name, the two setters write gSQL and gMensajeRegla, the RUC check goes to the
 * utility object gUtil, and the assistant opener goes to core's free function.
 */
#include "declaration/app_state_engine.h"

#include "core/open_forms.h"
#include "core/app_state.h"
#include "suite/utilitarios.h"

namespace declaration {

// Start-up opens the database before any declaration form can open.
db::Database& AppStateEngine::gDB() { return *state_.gDB; }

// Returns a copy, so later writes to the state don't reach a value already read.
std::string AppStateEngine::gPeriodo() const { return state_.gPeriodo; }
std::string AppStateEngine::gFormulario() const { return state_.gFormulario; }
bool AppStateEngine::gEnviada() const { return state_.gEnviada; }
std::string AppStateEngine::gCorrel() const { return state_.gCorrel; }
vb::Currency AppStateEngine::gIndiceDic2000() const { return state_.gIndiceDic2000; }

void AppStateEngine::setGSQL(const std::string& sql) { state_.gSQL = sql; }
void AppStateEngine::setGMensajeRegla(const std::string& message) { state_.gMensajeRegla = message; }

bool AppStateEngine::ValidaRuc(std::string_view ruc) { return state_.gUtil->ValidaRuc(ruc); }

std::optional<double> AppStateEngine::AbrirAsistente(const std::string& sRuc, int iAccion,
                                                     const std::string& assistantName,
                                                     const std::string& sCasilla481,
                                                     const std::string& sCasilla483) {
    return core::AbrirAsistente(sRuc, iAccion, assistantName, sCasilla481, sCasilla483);
}

}  // namespace declaration
