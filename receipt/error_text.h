#pragma once
#include <exception>
#include <string>

#include "core/file_outcome.h"

namespace vb { class RuntimeError; }

namespace receipt {

// "Error 61: Disco lleno": an error's number and its description from the
// shared table (vb::DescribeError) for a message.
std::string errorLine(const vb::RuntimeError& error);

// A file of the run, `file`, that `failure` kept from being written as it
// should: told by the error's line, with the folder or file the error names
// where that is not the file itself (where the file waited is told by its
// fate).
core::FileOutcome NotWritten(const std::exception& failure, const std::string& file);

}  // namespace receipt
