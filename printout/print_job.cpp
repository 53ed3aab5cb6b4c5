#include "printout/print_job.h"

#include <utility>

#include "core/app_state.h"
#include "platform/vb/runtime_error.h"

namespace printout {

PrintJob::PrintJob(core::AppState& state) : state_(state) {}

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

db::Recordset PrintJob::query(std::string sql, const db::Params& values) {
    state_.gSQL = std::move(sql);
    return state_.gDB->query(state_.gSQL, values);
}

suite::cUtilitarios& PrintJob::util() { return *state_.gUtil; }
const std::string& PrintJob::gPeriodo() const { return state_.gPeriodo; }
const std::string& PrintJob::gFormulario() const { return state_.gFormulario; }
const std::string& PrintJob::gCorrel() const { return state_.gCorrel; }
core::DeclarationKey PrintJob::declarationKey(core::RucText text) const {
    return core::DeclarationKey::current(state_, sRuc, text);
}

}  // namespace printout
