/*
 * Holds one print job's data: the program's period, form and correlative taken at construction,
 * plus a request's declaration fields. aCasilla and sNombreSocio read 1-based arrays and raise
 * error 9 out of range, and the non-const forms share the const check.
 */
#include "printout/print_job.h"

#include <utility>

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"

namespace printout {

PrintJob::PrintJob(PrintQueries queries, const core::AppState& program)
    : gPeriodo(program.gPeriodo),
      gFormulario(program.gFormulario),
      gCorrel(program.gCorrel),
      queries_(queries) {}

PrintJob::PrintJob(const core::PreviewRequest& request, PrintQueries queries,
                   const core::AppState& program)
    : PrintJob(queries, program) {
    // The delegated constructor has already set the program's values and the queries; only the
    // request's fields follow.
    sRuc = request.sRuc;
    sRaSoc = request.sRaSoc;
    sPeriodo = request.sPeriodo;
    sFormulario = request.sFormulario;
    bGl_recti = request.bGl_recti;
    sCORREL = request.sCORREL;
    sControl = request.sControl;
    bAnexo = request.bAnexo;
}

const std::string& PrintJob::aCasilla(int n) const {
    if (n < 1 || n > static_cast<int>(aCasilla_.size())) throw vb::RuntimeError(9);
    return aCasilla_[static_cast<std::size_t>(n - 1)];
}

std::string& PrintJob::aCasilla(int n) {
    return const_cast<std::string&>(std::as_const(*this).aCasilla(n));
}

const std::string& PrintJob::sNombreSocio(int i) const {
    if (i < 1 || i > static_cast<int>(sNombreSocio_.size())) throw vb::RuntimeError(9);
    return sNombreSocio_[static_cast<std::size_t>(i - 1)];
}

std::string& PrintJob::sNombreSocio(int i) {
    return const_cast<std::string&>(std::as_const(*this).sNombreSocio(i));
}

core::DeclarationKey PrintJob::declarationKey(core::RucText text) const {
    // Uses the program's gPeriodo and gFormulario, not the request's sPeriodo and sFormulario.
    return core::DeclarationKey::of(sRuc, gPeriodo, gFormulario, text);
}

}  // namespace printout
