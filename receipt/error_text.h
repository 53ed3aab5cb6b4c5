#pragma once
#include <string>

namespace vb { class RuntimeError; }

namespace receipt {

// "Error 61: Disco lleno": an error's number and its description from the
// shared table (vb::DescribeError) for a message.
std::string errorLine(const vb::RuntimeError& error);

}  // namespace receipt
