#pragma once
#include <string>

namespace vb { class RuntimeError; }

namespace receipt {

// The run time's text of an error in Spanish, as this program shows it; the
// error's own description when the table has no entry for its number.
// (A shared table of run-time descriptions can take this one's place.)
std::string errorText(int number, const std::string& description);
std::string errorText(const vb::RuntimeError& error);

// "Error 61: Disco lleno": an error's number and text for a message.
std::string errorLine(const vb::RuntimeError& error);

}  // namespace receipt
