#include "annexes/annex_forms.h"

#include <memory>

#include "annexes/frm_anexo103.h"
#include "annexes/frm_anexo105.h"
#include "annexes/frm_anexo128.h"
#include "annexes/frm_anexo150.h"
#include "annexes/frm_no_domic.h"
#include "annexes/frm_perdida_ejerc_ant.h"
#include "core/app_state.h"
#include "core/form_contracts.h"

namespace annexes {

namespace {

// The opener's view of an assistant: the dialog keeps its public members
// under their own names (dTotal among them), the contract reaches them.
template <class F>
class Assistant final : public core::AssistantContract {
public:
    Assistant(forms::Platform& platform, core::AppState& state) : frm_(platform, state) {}
    // The request's members, then the dialog; returns once it has unloaded
    // itself through one of its buttons.
    void openModal(const core::AssistantRequest& request) override {
        takeRequest(frm_, request);
        frm_.showModal();
    }
    double dTotal() const override { return frm_.dTotal; }

private:
    F frm_;
};

std::unique_ptr<core::AssistantContract> create(core::AppState& state, core::Assistant which) {
    forms::Platform& p = *state.platform;
    switch (which) {
    case core::Assistant::Annex128: return std::make_unique<Assistant<FrmAnexo128>>(p, state);
    case core::Assistant::Annex150: return std::make_unique<Assistant<FrmAnexo150>>(p, state);
    case core::Assistant::Annex103: return std::make_unique<Assistant<FrmAnexo103>>(p, state);
    case core::Assistant::Annex105: return std::make_unique<Assistant<FrmAnexo105>>(p, state);
    }
    return nullptr;
}

std::unique_ptr<core::RegisterContract> createRegister(core::AppState& state, core::Register which) {
    forms::Platform& platform = *state.platform;
    if (which == core::Register::NoDomic) return std::make_unique<FrmNoDomic>(platform, state);
    return std::make_unique<FrmPerdidaEjercAnt>(platform, state);
}

}  // namespace

void RegisterAnnexForms(core::AppState& state) {
    state.formFactories.assistant = [&state](core::Assistant which) { return create(state, which); };
    state.formFactories.registration = [&state](core::Register which) { return createRegister(state, which); };
}

}  // namespace annexes
