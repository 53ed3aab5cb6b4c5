/*
 * Turns error numbers into the user's Spanish texts from one fixed table, and turns system
 * failures and exceptions into those numbers. A table text may hold one "{}" place. ErrorText
 * fills that place with a name, or drops it together with its quote or bracket and the blank
 * before it. DescribeError keeps a raised error's own words only when they fit its number's text
 * in that way, and otherwise shows the table's text.
 */
#include "platform/vb/runtime_error.h"

#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

namespace vb {

namespace {

struct Text {
    int number;
    const char* text;
};

// Every error the program can show, in Spanish, written once: the
// language's run-time errors and the database engine's. "{}" is the place
// of the name an error is about; without a name it drops out together with
// its quotes or brackets and the blank before them.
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
    {58, "El archivo ya existe"},
    {61, "Disco lleno"},
    {62, "La entrada pasa del final del archivo"},
    {67, "Demasiados archivos abiertos"},
    {70, "Permiso denegado"},
    {75, "Error de acceso a la ruta o al archivo"},
    {76, "No se ha encontrado la ruta de acceso"},
    {91, "Variable de tipo objeto o la variable de bloque With no está establecida"},
    {94, "Uso no válido de Null"},
    {340, "El elemento '{}' de la matriz de controles no existe"},
    {360, "El objeto ya está cargado"},
    {380, "Valor de propiedad no válido"},
    {381, "Índice de matriz de propiedades no válido"},
    {383, "La propiedad '{}' es de sólo lectura"},
    {482, "Error de impresora"},
    {484, "Problema al obtener información de la impresora desde el sistema. Asegúrese de que"
          " la impresora está instalada correctamente."},
    // The database engine.
    {3000, "Error del motor de base de datos ({})."},
    {3010, "La tabla '{}' ya existe."},
    {3021, "No hay un registro activo."},
    {3022, "No se realizaron los cambios: crearían valores duplicados en un índice o una clave principal de la"
           " tabla."},
    {3024, "No se encuentra el archivo '{}'."},
    {3026, "No hay suficiente espacio en el disco."},
    {3027, "No se puede actualizar: la base de datos es de sólo lectura."},
    {3043, "Error del disco al leer o escribir la base de datos."},
    {3049, "El archivo de base de datos '{}' está dañado."},
    {3051, "No se puede abrir el archivo '{}': está en uso por otro usuario o no tiene permiso para leerlo o"
           " escribir en él."},
    {3061, "La sentencia SQL no recibió el número de valores que espera ({})."},
    {3070, "No se reconoce '{}' como nombre de campo o expresión válidos."},
    {3075, "Error de sintaxis en la sentencia SQL cerca de '{}'."},
    {3078, "No se encuentra la tabla o consulta '{}'."},
    {3085, "La función '{}' no está definida en la expresión."},
    {3125, "El nombre '{}' no es válido."},
    {3129, "Sentencia SQL no válida: debe haber una y solo una sentencia."},
    {3167, "El registro ha sido eliminado por otro usuario."},
    {3204, "La base de datos '{}' ya existe."},
    {3218, "No se pudo completar la operación: la base de datos está bloqueada por otro usuario."},
    {3265, "No se encuentra el elemento '{}' en esta colección."},
    {3314, "El campo '{}' no puede contener un valor Null."},
    {3317, "Uno o más valores no cumplen una regla de validación de la tabla ({})."},
    {3326, "No se puede actualizar '{}': es una consulta, no una tabla."},
    {3343, "Formato de base de datos no reconocido '{}'."},
    {3420, "El objeto no es válido o ya no está establecido."},
    {3421, "Error de conversión del tipo de datos."},
    {6148, "Índice de columna no válido"},
    {35600, "Índice fuera de los límites"},
};

// A linear scan of the table; nullptr for a number it does not hold, which callers read as having
// no text.
const char* find(int number) {
    for (const Text& t : kTexts)
        if (t.number == number) return t.text;
    return nullptr;
}

// The place of the name: where "{}" starts, and the span that drops out
// with it when there is no name.
struct Place {
    // at stays npos when the text has no place; the span that drops out runs from dropFrom up to,
    // but not including, dropTo.
    std::size_t at = std::string_view::npos, dropFrom = 0, dropTo = 0;
};

// For "La tabla '{}' ya existe." the span starts at the quote before "{}", steps back over the
// blank before it and ends past the closing quote, so dropping it leaves "La tabla ya existe.";
// each side checks only its own character, so a quote on one side and a bracket on the other still
// widen it.
Place placeOf(std::string_view text) {
    Place p;
    p.at = text.find("{}");
    if (p.at == std::string_view::npos) return p;
    p.dropFrom = p.at;
    p.dropTo = p.at + 2;
    if (p.dropFrom > 0 && (text[p.dropFrom - 1] == '\'' || text[p.dropFrom - 1] == '(')) --p.dropFrom;
    if (p.dropTo < text.size() && (text[p.dropTo] == '\'' || text[p.dropTo] == ')')) ++p.dropTo;
    if (p.dropFrom > 0 && text[p.dropFrom - 1] == ' ') --p.dropFrom;
    return p;
}

// Whether a description is the table's text with some name in its place.
bool fitsTemplate(std::string_view description, std::string_view text) {
    // Two forms fit: exactly the text with the drop span left out, or the text's head and tail
    // around any name, an empty one included; the size check keeps head and tail from overlapping,
    // so "La tabla '" and "' ya existe." need a description of at least 22 characters.
    const Place p = placeOf(text);
    if (p.at == std::string_view::npos) return description == text;
    const std::string_view head = text.substr(0, p.at), tail = text.substr(p.at + 2);
    const std::string_view shortHead = text.substr(0, p.dropFrom), shortTail = text.substr(p.dropTo);
    if (description.size() == shortHead.size() + shortTail.size() && description.starts_with(shortHead) &&
        description.ends_with(shortTail))
        return true;
    return description.size() >= head.size() + tail.size() && description.starts_with(head) &&
           description.ends_with(tail);
}

// The run-time number of a system failure.
int systemErrorNumber(const std::error_code& code) {
    // A code of any other category, such as the iostream one, is not read as an errno and becomes
    // 57.
    if (code.category() != std::generic_category() && code.category() != std::system_category()) return 57;
    return SystemErrorNumber(code.value());
}

}  // namespace

int SystemErrorNumber(int err, bool missingIsFolder) {
    // Only ENOENT depends on missingIsFolder; ENOTDIR always gives 76, and any errno not listed
    // gives 75.
    switch (err) {
    case ENOSPC:
    case EDQUOT: return 61;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOENT: return missingIsFolder ? 76 : 53;
    case ENOTDIR: return 76;
    case EEXIST: return 58;
    case EIO: return 57;
    case ENOMEM: return 7;
    // The run's (or the system's) descriptors are all taken: nothing is
    // wrong with the file itself.
    case EMFILE:
    case ENFILE: return 67;
    default: return 75;
    }
}

// Only the first "{}" is filled: ErrorText(3078, "CAB") gives "No se encuentra la tabla o consulta
// 'CAB'.", and with no name it gives "No se encuentra la tabla o consulta."
std::string ErrorText(int number, std::string_view name) {
    const char* found = find(number);
    if (!found) return {};
    std::string text(found);
    const Place p = placeOf(text);
    if (p.at == std::string::npos) return text;
    if (name.empty()) return text.erase(p.dropFrom, p.dropTo - p.dropFrom);
    return text.replace(p.at, 2, name);
}

std::string DescribeError(const RuntimeError& error) {
    const char* text = find(error.number);
    // A number the table lacks, or a description that fits its text, keeps its own words, so a
    // name already filled in stays; any other words give way to the table's text without a name.
    // The detail follows after one blank.
    std::string described = !text || fitsTemplate(error.description, text) ? error.description : ErrorText(error.number);
    if (!error.detail.empty()) described += " " + error.detail;
    return described;
}

std::string DescribeError(const std::exception& error) {
    // Checked first, since a RuntimeError is also a std::exception and its description follows its
    // own rules.
    if (const auto* own = dynamic_cast<const RuntimeError*>(&error)) return DescribeError(*own);
    const int number = ErrorNumber(error);
    // what() is shown only for failures that ErrorNumber gives no number.
    return number ? ErrorText(number) : std::string(error.what());
}

int ErrorNumber(const std::exception& error) {
    // A RuntimeError keeps its own number; std::bad_alloc and std::system_error are told apart by
    // type, and anything else is 0.
    if (const auto* own = dynamic_cast<const RuntimeError*>(&error)) return own->number;
    if (dynamic_cast<const std::bad_alloc*>(&error)) return 7;
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) return systemErrorNumber(system->code());
    return 0;
}

// A number the table does not hold gets an empty description, as ErrorText gives one.
RuntimeError::RuntimeError(int number_) : number(number_), description(ErrorText(number_)) {}

RuntimeError::RuntimeError(int number_, std::string description_)
    : number(number_), description(std::move(description_)) {}

// The description is built once, with the name filled in, or its place dropped when the name is
// empty.
RuntimeError RuntimeError::naming(int number, std::string_view name) {
    return RuntimeError(number, ErrorText(number, name));
}

}  // namespace vb
