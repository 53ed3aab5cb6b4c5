#include "receipt/error_text.h"

#include <string_view>

#include "platform/vb/runtime_error.h"

namespace receipt {

namespace {

struct Description {
    int number;
    std::string_view text;
};

// The errors a receipt run can meet: files, conversions and the database.
constexpr Description kDescriptions[] = {
    {5, "Llamada a procedimiento o argumento no válidos"},
    {6, "Desbordamiento"},
    {13, "No coinciden los tipos"},
    {52, "Nombre o número de archivo incorrecto"},
    {53, "No se encontró el archivo"},
    {54, "Modo de archivo incorrecto"},
    {55, "El archivo ya está abierto"},
    {57, "Error de E/S en el dispositivo"},
    {61, "Disco lleno"},
    {62, "La entrada sobrepasa el final del archivo"},
    {70, "Permiso denegado"},
    {75, "Error de acceso a la ruta o al archivo"},
    {76, "No se encontró la ruta de acceso"},
    {94, "Uso no válido de Null"},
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
