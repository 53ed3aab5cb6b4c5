#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "declaration/update_factor.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/textbox.h"
#include "platform/vb/currency.h"

namespace core { struct AppState; }

namespace annexes {

// The assistant of box 128: the payments on account of fifteen months
// (January 2000 to March 2001) in four columns, each month's total and its
// total updated by the month's factor, and the sum of the updated totals,
// which "&Aceptar" stores (one ACTA row a month) and hands back in dTotal.
// A sent declaration's rows are shown read-only.
class FrmAnexo128 : public forms::Form {
public:
    FrmAnexo128(forms::Platform& platform, core::AppState& state);

    std::string sRuc;
    int16_t iAccion = 0;
    std::string sCasilla481;
    std::string sCasilla483;
    double dTotal = 0;

    // Month Index's total and updated total.
    void CalcularTotal(int Index);

    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::ControlArray<forms::Label> lblA131{*this, "lblA131"};
    forms::ControlArray<forms::TextBox> TxtUtilSaldo{*this, "TxtUtilSaldo"};
    forms::ControlArray<forms::TextBox> TxtCompen{*this, "TxtCompen"};
    forms::ControlArray<forms::TextBox> TxtOtrosCred{*this, "TxtOtrosCred"};
    forms::ControlArray<forms::TextBox> TxtPagos{*this, "TxtPagos"};
    forms::ControlArray<forms::TextBox> TxtTotal{*this, "TxtTotal"};
    forms::ControlArray<forms::TextBox> TxtActual{*this, "TxtActual"};
    forms::TextBox TxtTotalImp{*this, "TxtTotalImp"};
    forms::CommandButton CmdGrabar{*this, "CmdGrabar"};
    forms::CommandButton cmdCerrar{*this, "cmdCerrar"};

    // The month factors fixed at load (index 1-15).
    vb::Currency factor(int m) const { return aFactorMes[static_cast<std::size_t>(m - 1)]; }

private:
    core::AppState& state_;
    void Form_Load();
    void Form_Activate();
    void TxtActual_Change();
    void CmdGrabar_Click();
    void cmdCerrar_Click();
    void LoadMonths();
    void SaveMonths();
    // The four input columns, left to right.
    std::array<forms::ControlArray<forms::TextBox>*, 4> inputs();

    std::array<vb::Currency, declaration::kPaymentMonths> aFactorMes{};
    std::string assistantType_;
};

}  // namespace annexes
