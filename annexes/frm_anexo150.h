#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"
#include "platform/vb/currency.h"

namespace core { struct AppState; }

namespace annexes {

// The assistant of box 150: the investment in the agrarian sector (box 553)
// and in the Amazon region (box 554). "&Aceptar" refuses a total above 20 %
// of |box 106| - |box 108| (passed in sCasilla481 and sCasilla483) and
// otherwise stores the two DET rows; dTotal holds the last total checked.
class FrmAnexo150 : public forms::Form {
public:
    FrmAnexo150(forms::Platform& platform, core::AppState& state);

    std::string sRuc;
    int16_t iAccion = 0;
    double dTotal = 0;
    std::string sCasilla481;   // the text of box 106
    std::string sCasilla483;   // the text of box 108

    forms::ControlArray<forms::TextBox> TxtMonto{*this, "TxtMonto"};
    forms::TextBox TxtTotal150{*this, "TxtTotal150"};
    forms::CommandButton CmdGrabar{*this, "CmdGrabar"};
    forms::CommandButton CmdCancelar{*this, "CmdCancelar"};

    // What the last "&Aceptar" read: boxes 106 and 108 and the limit.
    const std::string& box106() const { return box106_; }
    const std::string& box108() const { return box108_; }
    vb::Currency limit() const { return limit_; }

private:
    core::AppState& state_;
    void Form_Load();
    void TxtMonto_GotFocus(int index);
    void TxtMonto_KeyPress(int& keyAscii);
    void CalcularTotal();
    void CmdGrabar_Click();
    void CmdCancelar_Click();
    void SaveRows();

    std::string box106_, box108_;
    vb::Currency limit_;
};

}  // namespace annexes
