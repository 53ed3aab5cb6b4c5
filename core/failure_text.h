#pragma once
#include <exception>
#include <string>

namespace vb { class RuntimeError; }

namespace core {

// "Error Técnico : (" with the number (a leading blank), ") " and the
// error's text: how the inconsistency list's viewer and print tell a failure.
std::string TechnicalError(const vb::RuntimeError& failure);

// `prompt` followed by the file or folder a failure is about, where it
// knows one: ": " and its path; a file whose placing failed is said by its
// fate, on a line of its own.
std::string NamingItsFile(std::string prompt, const std::exception& failure);

}  // namespace core
