#pragma once
#include <string_view>

namespace receipt {

// The text file's page-break marker: a line holding this character alone.
inline constexpr char kPageBreakMark = '\x0F';

// Writes one line to the file numbered gArchivoSalida: first the page-break
// marker (a line holding character 15) when one is pending, then the line,
// or a single blank when the line is empty or only spaces. Errors reach the
// caller.
void ImprimeLinea(std::string_view line);

}  // namespace receipt
