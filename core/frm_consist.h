#pragma once
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/textbox.h"

namespace core {

// The inconsistency viewer: shows the whole inconsistency list as the
// validation wrote it, prints it, and records with "&Aceptar" that the
// user has seen it (gAceptaInconsistencias "A").
class FrmConsist : public forms::Form {
public:
    explicit FrmConsist(forms::Platform& platform);

    forms::TextBox TxtPreliminar{*this, "TxtPreliminar"};
    forms::CommandButton cmdImprimir{*this, "cmdImprimir"};
    forms::CommandButton CmdGrabar{*this, "CmdGrabar"};

private:
    void Form_Load();
};

}  // namespace core
