#pragma once
#include <string>
#include <string_view>

namespace core {

// The short name of a bank: characters 38 to 49 of the Funcion of its row in
// PARAM list 004, blanks removed at both ends; "" when the list has no row
// for the code. Runs on gDB and leaves its statement in gSQL. Errors (a
// database failure, a Null Funcion) reach the caller. Shared by the
// print-out's payment page and the filing receipt.
std::string GetBanco(std::string_view pCodBanco);

}  // namespace core
