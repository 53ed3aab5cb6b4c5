#pragma once
#include <cstdint>
#include <string>

namespace core {

// The text of a message of table ERROR; the code is looked up written with
// four digits (39 is "0039"). "" when the table has no such code.
std::string MensajeError(int16_t code);

}  // namespace core
