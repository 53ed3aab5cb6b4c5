#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Location names of a six-digit location code, from the PARAM lists of
// departments (030, first two digits), provinces (031, first four digits)
// and districts (001, the whole code); "" when the list has no such row.
std::string ParamFuncion030(std::string_view codigo);
std::string ParamFuncion031(std::string_view codigo);
std::string ParamFuncion001(std::string_view codigo);

// `length` characters of Funcion from position `start` (1-based) of the
// row of list `Numero` whose key is `Argumento`, untrimmed; "" without row.
std::string ParamFuncion(std::string_view Numero, std::string_view Argumento,
                         int16_t length, int16_t start);

}  // namespace core
