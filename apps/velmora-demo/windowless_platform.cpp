/*
 * Serves the forms platform with no windows: prompts are recorded and get their style's default
 * answer, while printing and modal dialogs throw.
 */
#include "apps/velmora-demo/windowless_platform.h"

#include "platform/forms/form.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"

namespace velmora_demo {

forms::MsgBoxResult WindowlessPlatform::msgBox(const std::string& prompt, int style,
                                                  const std::string&) {
    messages_.push_back(prompt);
    return forms::msgBoxDefaultAnswer(style);
}

draw::Surface& WindowlessPlatform::printer() {
    throw vb::RuntimeError(484, "La demostración no imprime.");
}

void WindowlessPlatform::runModal(forms::Form& form) {
    // The form's name goes into the error, so the unexpected dialog can be identified.
    throw suite::ErrorSuiteDemo("Diálogo inesperado al escribir la demostración: " + form.name());
}

}  // namespace velmora_demo
