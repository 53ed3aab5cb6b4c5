/*
 * Lets forms run with no screen. Each message box's prompt is kept in mensajes_ and answered with
 * the default button for its style, while a printer request or a modal dialog throws and stops the
 * demo.
 */
#include "apps/velmora-demo/plataforma_sin_ventanas.h"

#include "platform/forms/form.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"

namespace velmora_demo {

forms::MsgBoxResult PlataformaSinVentanas::msgBox(const std::string& prompt, int style,
                                                  const std::string&) {
    mensajes_.push_back(prompt);
    return forms::msgBoxDefaultAnswer(style);
}

draw::Surface& PlataformaSinVentanas::printer() {
    throw vb::RuntimeError(484, "La demostración no imprime.");
}

void PlataformaSinVentanas::runModal(forms::Form& form) {
    throw suite::ErrorSuiteDemo("Diálogo inesperado al escribir la demostración: " + form.name());
}

}  // namespace velmora_demo
