#pragma once
#include <string_view>

namespace forms { class Platform; }

namespace core {

// Enter as Tab: exactly "TAB" moves the focus to the next control in tab
// order once the running key handler has returned; any other text
// (lower case included) does nothing.
void EnterComoTab(std::string_view key, forms::Platform& platform);
// The same through the program's platform.
void EnterComoTab(std::string_view key);

}  // namespace core
