/*
 * Posts a focus move to the given platform or, in the one-argument form, to the program's own
 * platform.
 */
#include "core/enter_como_tab.h"

#include "core/app_state.h"
#include "platform/forms/platform.h"

namespace core {

void EnterComoTab(std::string_view key, forms::Platform& platform) {
    if (key == "TAB") platform.postFocusNext();
}

void EnterComoTab(std::string_view key) { EnterComoTab(key, *app().platform); }

}  // namespace core
