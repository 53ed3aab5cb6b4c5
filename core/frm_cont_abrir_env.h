#pragma once
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"

namespace core {

// The user's sent declarations of the period and form code, one row per
// sending: opened in the sent-declaration view to register the order
// number (gOpcionMenu 1) or deleted (gOpcionMenu 3). The view reads the
// current row's columns, so their order is fixed; column 7 (CORREL) is
// hidden.
class FrmContAbrirEnv : public forms::Form {
public:
    explicit FrmContAbrirEnv(forms::Platform& platform);

    forms::Frame Frame1{*this, "Frame1"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::DataControl DtaNew{*this, "DtaNew"};
    forms::DataGrid grdContrib{Frame1, "grdContrib"};
    forms::ControlArray<forms::CommandButton> CmdOpciones{*this, "CmdOpciones"};

    // False while the sent-declaration view is open over the list.
    bool listEnabled() const { return listEnabled_; }

private:
    void Form_Load();
    void Form_Activate();
    void bindListQuery();
    void CmdOpciones_Click(int index);
    void registerOrderNumber();
    void deleteSending();
    void quit();
    void grdContrib_RowColChange();
    void goToRememberedRow();

    int rememberedRow_ = 0;  // the row last opened in the view
    bool listEnabled_ = true;
};

}  // namespace core
