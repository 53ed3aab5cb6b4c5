#pragma once
#include <string>
#include <string_view>

namespace core {

// A text as one field of a report spool line: a control character (a line
// break would split the line; a form feed, an escape or the others a
// printer or viewer takes for a command), the field separator "|" (which
// would shift the fields after it) and the "<!" that opens a tag (which
// makes a reader take the whole line for a tag: "<!np!>" a page break) are
// written as blanks, the "<" of a tag's opening only, so that the text
// keeps its width.
void AppendSpoolText(std::string_view text, std::string& out);
std::string SpoolText(std::string_view text);
// A text as one whole line of a report file: control characters and the
// "<" of each "<!" as blanks.
std::string SpoolLine(std::string_view text);

}  // namespace core
