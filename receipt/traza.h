#pragma once
#include <string>
#include <string_view>

namespace receipt {

// Appends one line to "Trace.txt" in the current folder. Nothing reads it.
// One that another name reaches too (a hard link) is not written through:
// a new file of its bytes and the line takes its name, under the write lock
// of the register (gDB), so that two receipts at once keep both lines.
void Traza(std::string_view pTexto);

// What stands at "Trace.txt" that no line is added to (a link, a pipe, a
// folder), in the user's words, looked at for a message only; "" when
// nothing of the kind.
std::string TraceInTheWay();

}  // namespace receipt
