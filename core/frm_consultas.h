#pragma once
#include "platform/forms/command_button.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/form.h"

namespace core {

// One reference list per opening, chosen by gOpcionMenu at load: 1 banks,
// 2 countries, 3 UIT values. Read only.
class FrmConsultas : public forms::Form {
public:
    explicit FrmConsultas(forms::Platform& platform);

    forms::DataControl Dta1{*this, "Dta1"};
    forms::DataGrid grdBancos{*this, "grdBancos"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};

private:
    void Form_Load();
};

// The monthly index numbers behind the update factors. Read only.
class FrmConsFac : public forms::Form {
public:
    explicit FrmConsFac(forms::Platform& platform);

    forms::DataControl Dta1{*this, "Dta1"};
    forms::DataGrid grdBancos{*this, "grdBancos"};
    forms::CommandButton CmdSalir{*this, "CmdSalir"};

private:
    void Form_Load();
};

}  // namespace core
