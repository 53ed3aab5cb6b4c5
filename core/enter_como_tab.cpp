#include "core/enter_como_tab.h"

#include "core/app_state.h"
#include "platform/forms/platform.h"

namespace core {

void EnterComoTab(std::string_view textValue, forms::Platform& platform) {
    if (textValue == "TAB") platform.postFocusNext();
}

void EnterComoTab(std::string_view textValue) { EnterComoTab(textValue, *app().platform); }

}  // namespace core
