#pragma once
#include "core/form_contracts.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/masked_edit.h"
#include "platform/forms/textbox.h"

namespace core { struct AppState; }

namespace annexes {

// The register of prior-year losses: adds one F938PTCEA row (a year and
// its loss) to the declaration in gRucReg (gModoReg "0"), or rewrites the
// amount of the year gCampo1Reg (gModoReg "1"), then closes.
class FrmPerdidaEjercAnt : public forms::Form, public core::RegisterContract {
public:
    FrmPerdidaEjercAnt(forms::Platform& platform, core::AppState& state);

    void openModal() override { showModal(); }

    forms::MaskedEdit MkeAnho{*this, "MkeAnho"};
    forms::TextBox txtImporte{*this, "txtImporte"};
    forms::ControlArray<forms::CommandButton> cmdAccion{*this, "cmdAccion"};

private:
    core::AppState& state_;
    void Form_Load();
    void Form_Activate();
    void MkeAnho_Change();
    void cmdAccion_Click(int index);
    void Accept();
    void invalidYear();
    bool editing() const;
};

}  // namespace annexes
