#pragma once
#include "core/form_contracts.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"

namespace core { struct AppState; }

namespace annexes {

// The register of expenses with non-domiciled beneficiaries: adds one
// F938NODOMIC row of the declaration in gRucReg (gModoReg "0") or rewrites
// the row of document gCampo1Reg / gCampo2Reg (gModoReg "1"), then closes.
class FrmNoDomic : public forms::Form, public core::RegisterContract {
public:
    FrmNoDomic(forms::Platform& platform, core::AppState& state);

    void openModal() override { showModal(); }

    // True when all eight fields are filled; otherwise the first empty one
    // is reported and focused.
    bool Valida();

    forms::TextBox TxtBeneficiario{*this, "TxtBeneficiario"};
    forms::ComboBox cboPais{*this, "cboPais"};
    forms::Label lblPais{*this, "lblPais"};
    forms::TextBox txtDireccion{*this, "txtDireccion"};
    forms::TextBox txtTipoDoc{*this, "txtTipoDoc"};
    forms::TextBox txtNumDoc{*this, "txtNumDoc"};
    forms::TextBox txtSinRetencion{*this, "txtSinRetencion"};
    forms::TextBox txtConRetencion{*this, "txtConRetencion"};
    forms::TextBox txtMontoRetenido{*this, "txtMontoRetenido"};
    forms::ControlArray<forms::CommandButton> cmdAccion{*this, "cmdAccion"};

private:
    core::AppState& state_;
    void Form_Load();
    void Form_Activate();
    void cboPais_Click();
    void cmdAccion_Click(int index);
    void Accept();
    bool editing() const;
};

}  // namespace annexes
