#pragma once
#include <string>

namespace vb { class Clock; }

namespace receipt {

// The title of this program's message boxes.
inline constexpr const char* kReceiptTitle = "Presentación Telemática";

// The icons this program's message boxes use.
enum class Icon { None, Critical, Information, Exclamation };

// One message box with an OK button, through the program's message service
// (core::AppState::messages()); on standard error when there is none.
void showMessage(const std::string& text, Icon icon, const std::string& title);

// The clock the receipt reads "today" and "now" from (core::AppState::clock()).
const vb::Clock& programClock();

}  // namespace receipt
