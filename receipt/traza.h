#pragma once
#include <string_view>

namespace receipt {

// Appends one line to "Trace.txt" in the current folder. Nothing reads it.
void Traza(std::string_view pTexto);

}  // namespace receipt
