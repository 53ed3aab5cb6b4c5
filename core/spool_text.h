#pragma once
#include <string>
#include <string_view>

namespace core {

// A text as one field of a report spool line: a line break (which would
// split the line) and the field separator "|" (which would shift the
// fields after it) are written as blanks.
void AppendSpoolText(std::string_view text, std::string& out);
std::string SpoolText(std::string_view text);
// A text as one whole line of a report file: line breaks as blanks.
std::string SpoolLine(std::string_view text);

}  // namespace core
