#include "receipt/error_text.h"

#include <string_view>

#include "platform/vb/runtime_error.h"

namespace receipt {

namespace {

struct Description {
    int number;
    std::string_view text;
};

// The database errors a receipt run can meet; the language's own errors
// come from the shared table of run-time descriptions.
constexpr Description kDescriptions[] = {
    {3021, "No hay registro activo"},
    {3024, "No se encontró el archivo de base de datos"},
    {3051, "La base de datos está bloqueada o no se tiene permiso para abrirla"},
    {3078, "El motor de base de datos no encuentra la tabla"},
    {3265, "Elemento no encontrado en esta colección"},
    {3343, "Formato de base de datos no reconocido"},
    {3421, "Error de conversión del tipo de datos"},
};

}  // namespace

std::string errorText(int number, const std::string& description) {
    if (std::string_view own = vb::ErrorText(number); !own.empty()) return std::string(own);
    for (const Description& d : kDescriptions) {
        if (d.number == number) return std::string(d.text);
    }
    return description;
}

std::string errorText(const vb::RuntimeError& error) { return errorText(error.number, error.description); }

std::string errorLine(const vb::RuntimeError& error) {
    return "Error " + std::to_string(error.number) + ": " + errorText(error);
}

}  // namespace receipt
