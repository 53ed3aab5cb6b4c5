#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms { class ComboBox; }

namespace core {

// The first item of a combo that offers "no choice": 75 blanks.
std::string ItemBlanco();

// Parameter item: the key padded to 12 characters, five blanks, then the
// field; the field is left out when its first 15 characters are blank.
std::string ItemParam(std::string_view argumento, std::string_view campo);

// Document-type item: the two-digit type code, "  -  ", the name padded to 60
// characters, then the trimmed length, data-type code and length rule
// separated by blanks (so the length stands at characters 68-69 and the
// data-type code at 71 when the length has two digits).
std::string ItemTipoDoc(std::string_view codigo, std::string_view tipoDoc,
                        std::string_view lenDoc, std::string_view tipoDato,
                        std::string_view tipoLongitud);

// The items of list `Numero` whose key matches `patron` (wildcards "*" and
// "?"), field = `longitud` characters of Funcion from `inicio`, ordered by
// the field text.
std::vector<std::string> ItemsParam(std::string_view Numero, std::string_view patron,
                                    int16_t longitud, int16_t inicio);
// The document types of list 044 with "1" at `posicion` of Funcion, in the
// order of their sort field; short names, or long names when `largo`.
std::vector<std::string> ItemsTipoDoc(int16_t posicion, bool largo);

// Refill a combo with those items, after a blank item when `blanco`.
void LlenaComboParam(forms::ComboBox& combo, std::string_view Numero, std::string_view patron,
                     int16_t longitud, int16_t inicio, bool blanco);
void LlenaComboTipoDoc(forms::ComboBox& combo, int16_t posicion, bool blanco);
void LlenaComboTipoDocLargo(forms::ComboBox& combo, int16_t posicion, bool blanco);

}  // namespace core
