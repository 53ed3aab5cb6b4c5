#include "platform/vb/runtime_error.h"

#include <utility>

namespace vb {

namespace {

struct Text {
    int number;
    const char* text;
};

// The language's run-time errors that the program can raise, in Spanish.
constexpr Text kTexts[] = {
    {3, "Return sin GoSub"},
    {5, "Llamada a procedimiento o argumento no válido"},
    {6, "Desbordamiento"},
    {7, "Memoria insuficiente"},
    {9, "El subíndice está fuera del intervalo"},
    {11, "División por cero"},
    {13, "No coinciden los tipos"},
    {52, "Nombre o número de archivo incorrecto"},
    {53, "No se ha encontrado el archivo"},
    {54, "Modo de archivo incorrecto"},
    {55, "El archivo ya está abierto"},
    {57, "Error de E/S en el dispositivo"},
    {61, "Disco lleno"},
    {62, "La entrada pasa del final del archivo"},
    {70, "Permiso denegado"},
    {75, "Error de acceso a la ruta o al archivo"},
    {76, "No se ha encontrado la ruta de acceso"},
    {91, "Variable de tipo objeto o la variable de bloque With no está establecida"},
    {94, "Uso no válido de Null"},
    {340, "El elemento de la matriz de controles no existe"},
    {360, "El objeto ya está cargado"},
    {380, "Valor de propiedad no válido"},
    {381, "Índice de matriz de propiedades no válido"},
    {383, "La propiedad es de sólo lectura"},
    {482, "Error de impresora"},
    {484, "Problema al obtener información de la impresora desde el sistema. Asegúrese de que"
          " la impresora está instalada correctamente."},
    {35600, "Índice fuera de los límites"},
};

}  // namespace

std::string_view ErrorText(int number) {
    for (const Text& t : kTexts)
        if (t.number == number) return t.text;
    return {};
}

std::string DescribeError(const RuntimeError& error) {
    const std::string_view text = ErrorText(error.number);
    return text.empty() ? error.description : std::string(text);
}

RuntimeError::RuntimeError(int number_) : number(number_), description(ErrorText(number_)) {}

RuntimeError::RuntimeError(int number_, std::string description_)
    : number(number_), description(std::move(description_)) {}

}  // namespace vb
