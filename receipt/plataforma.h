#pragma once
#include <string>

namespace vb { class Clock; }

namespace receipt {

// The icons this program's message boxes use.
enum class Icono { Ninguno, Critico, Informacion, Exclamacion };

// One message box with an OK button, through the program's Platform.
void Mensaje(const std::string& texto, Icono icono, const std::string& titulo);

// The clock the receipt reads "today" and "now" from (the Platform's).
const vb::Clock& Reloj();

}  // namespace receipt
