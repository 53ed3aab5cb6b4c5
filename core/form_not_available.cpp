/*
 * Shows an informational OK-only message saying the option is unavailable, but only when the app
 * state has a platform to show it on.
 */
#include "core/form_not_available.h"

#include "core/app_state.h"
#include "platform/forms/platform.h"

namespace core {

void FormNotAvailable() {
    if (auto* p = app().platform)
        p->msgBox("Esta opción no está disponible en esta versión del módulo.",
                  forms::vbOKOnly + forms::vbInformation, "Velmora");
}

}  // namespace core
