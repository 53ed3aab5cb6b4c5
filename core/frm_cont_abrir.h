#pragma once
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"

namespace core {

// The registered declarations of the period and form code whose taxpayers
// belong to the user: opened again for modification (iOpcion 1) or deleted
// with all their rows (iOpcion 3).
class FrmContAbrir : public forms::Form {
public:
    explicit FrmContAbrir(forms::Platform& platform);

    // 1 modify, 3 delete; set before the dialog is shown.
    int iOpcion = 0;

    // Runs the list query and refills the grid, then makes the remembered
    // row current again.
    void pCargadatos();

    forms::Frame Frame1{*this, "Frame1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::DataControl DtaNew{*this, "DtaNew"};
    forms::DataGrid grdContrib{Frame1, "grdContrib"};
    forms::ControlArray<forms::CommandButton> CmdOpciones{*this, "CmdOpciones"};

private:
    void Form_Load();
    void CmdOpciones_Click(int index);
    void modifyDeclaration();
    void deleteDeclaration();
    void quit();
    void grdContrib_RowColChange();
    void goToRememberedRow();

    int rememberedRow_ = 0;  // the row opened last, made current at each reload
};

}  // namespace core
