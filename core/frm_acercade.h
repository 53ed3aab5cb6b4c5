#pragma once

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace core {

// The About box: the product picture, the family name, the module's title
// over a rule, the version and "&Aceptar", the only way to close it. The
// picture, the names and the rule are design rows only.
class frmAcercade : public forms::Form {
public:
    explicit frmAcercade(forms::Platform& platform);

    forms::TextBox txtVersion{*this, "txtVersion"};
    forms::CommandButton cmdAceptar{*this, "cmdAceptar"};

private:
    void Form_Load();
};

}  // namespace core
