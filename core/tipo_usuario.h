#pragma once
#include <string>

namespace core {

// The kind of the current user (gUsuario) from table CLAVES: "0" sees every
// taxpayer; a user without a row counts as "1".
std::string TipoUsuario();

}  // namespace core
