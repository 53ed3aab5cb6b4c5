/*
 * Connects the four box assistants and the two registers to the program by storing factory lambdas
 * in state.formas. Each lambda captures state by reference, so state must outlive the stored
 * factories. crear wraps the chosen dialog in Asistente, whose setters copy the opener's values
 * into the dialog's public members. MostrarModal then runs the dialog, and dTotal reads back its
 * result.
 */
#include "annexes/formularios_anexos.h"

#include <memory>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo105.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_anexo150.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "core/contratos_formularios.h"

namespace annexes {

namespace {

// The opener's view of an assistant: the dialog keeps its public members
// under their own names (dTotal among them), the contract reaches them.
template <class F>
class Asistente final : public core::AsistenteContrato {
public:
    Asistente(forms::Platform& platform, core::AppState& state) : frm_(platform, state) {}
    void setSRuc(const std::string& s) override { frm_.sRuc = s; }
    // The cast narrows the int to 16 bits to fit the dialog's iAccion.
    void setIAccion(int iAccion) override { frm_.iAccion = static_cast<int16_t>(iAccion); }
    void setSCasilla481(const std::string& s) override { frm_.sCasilla481 = s; }
    void setSCasilla483(const std::string& s) override { frm_.sCasilla483 = s; }
    // Returns once the dialog has unloaded itself through one of its buttons.
    void MostrarModal() override { frm_.showModal(); }
    // For the box 103 and 105 dialogs, this changes only after a successful "&Aceptar"; a cancel
    // or a failed save leaves it as it was.
    double dTotal() const override { return frm_.dTotal; }

private:
    F frm_;
};

std::unique_ptr<core::AsistenteContrato> crear(core::AppState& state, core::Asistente cual) {
    forms::Platform& p = *state.platform;
    switch (cual) {
    case core::Asistente::Anexo128: return std::make_unique<Asistente<FrmAnexo128>>(p, state);
    case core::Asistente::Anexo150: return std::make_unique<Asistente<FrmAnexo150>>(p, state);
    case core::Asistente::Anexo103: return std::make_unique<Asistente<FrmAnexo103>>(p, state);
    case core::Asistente::Anexo105: return std::make_unique<Asistente<FrmAnexo105>>(p, state);
    }
    // An Asistente value outside the four cases gets nullptr.
    return nullptr;
}

std::unique_ptr<core::RegistroContrato> crearRegistro(core::AppState& state, core::Registro cual) {
    forms::Platform& platform = *state.platform;
    if (cual == core::Registro::NoDomic) return std::make_unique<FrmNoDomic>(platform, state);
    // Every Registro other than NoDomic opens FrmPerdidaEjercAnt.
    return std::make_unique<FrmPerdidaEjercAnt>(platform, state);
}

}  // namespace

void RegistrarFormulariosAnexos(core::AppState& state) {
    state.formas.asistente = [&state](core::Asistente cual) { return crear(state, cual); };
    state.formas.registro = [&state](core::Registro cual) { return crearRegistro(state, cual); };
}

}  // namespace annexes
