#pragma once
#include <string>

namespace vb { class RuntimeError; }

namespace receipt {

// The text of an error in Spanish, as this program shows it: the shared
// table's for the language's own errors, this program's for the database
// errors it meets, else the error's own description.
std::string errorText(int number, const std::string& description);
std::string errorText(const vb::RuntimeError& error);

// "Error 61: Disco lleno": an error's number and text for a message.
std::string errorLine(const vb::RuntimeError& error);

}  // namespace receipt
