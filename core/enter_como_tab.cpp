#include "core/enter_como_tab.h"

#include "core/app_state.h"
#include "platform/forms/platform.h"

namespace core {

void EnterComoTab(std::string_view texto, forms::Platform& platform) {
    if (texto == "TAB") platform.postFocusNext();
}

void EnterComoTab(std::string_view texto) { EnterComoTab(texto, *app().platform); }

}  // namespace core
