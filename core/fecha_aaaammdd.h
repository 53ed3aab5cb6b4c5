#pragma once
#include <string>
#include <string_view>

namespace core {

// A stored date "yyyymmdd" as the print-out writes it, "dd/mm/yyyy".
// An empty text comes back empty; a text that names no calendar day is
// run-time error 13 (type mismatch), which stops the print-out run.
std::string FechaDesdeAAAAMMDD(std::string_view yyyymmdd);

}  // namespace core
