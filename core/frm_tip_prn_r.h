#pragma once
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"

namespace core {

// The choice of a declaration to preview or print, with or without its
// annexes: sent declarations (bEstadoContri) or registered ones. Stays open
// for further choices until "&Salir".
class FrmTipPrnR : public forms::Form {
public:
    explicit FrmTipPrnR(forms::Platform& platform);

    // True: sent declarations; false: registered ones. Set before showing.
    bool bEstadoContri = false;

    forms::Frame Frame1{*this, "Frame1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::DataControl Dta1{*this, "Dta1"};
    forms::DataGrid grdContrib{Frame1, "grdContrib"};
    forms::CheckBox ChkAnexo{*this, "ChkAnexo"};
    forms::ControlArray<forms::CommandButton> CmdImprimir{*this, "CmdImprimir"};

private:
    void Form_Load();
    void Form_Activate();
    void CmdImprimir_Click(int index);
    void printCurrent(int action);
    void grdContrib_RowColChange();

    int rememberedRow_ = 0;
};

// Opens a fresh print choice over the sent (true) or registered (false)
// declarations and drops it when it closes.
void AbrirImpresion(bool bEstadoContri);

}  // namespace core
