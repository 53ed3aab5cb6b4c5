#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms { class ComboBox; }

namespace core {

// The first item of a combo that offers "no choice": 75 blanks.
std::string BlankItem();

// Parameter item: the key padded to 12 characters, five blanks, then the
// field; the field is left out when its first 15 characters are blank.
std::string ItemParam(std::string_view argument, std::string_view field);

// Document-type item: the two-digit type code, "  -  ", the name padded to 60
// characters, then the trimmed length, data-type code and length rule
// separated by blanks (so the length stands at characters 68-69 and the
// data-type code at 71 when the length has two digits).
std::string DocTypeItem(std::string_view codigo, std::string_view docType,
                        std::string_view lenDoc, std::string_view dataType,
                        std::string_view lengthType);

// The items of list `Numero` whose key matches `pattern` (wildcards "*" and
// "?"), field = `length` characters of Funcion from `start`, ordered by
// the field text.
std::vector<std::string> ItemsParam(std::string_view Numero, std::string_view pattern,
                                    int16_t length, int16_t start);
// The document types of list 044 with "1" at `position` of Funcion, in the
// order of their sort field; short names, or long names when `longNames`.
std::vector<std::string> DocTypeItems(int16_t position, bool longNames);

// Refill a combo with `items`, after a blank item when `blank`.
void FillCombo(forms::ComboBox& combo, const std::vector<std::string>& items, bool blank);
// Refill a combo with the items above, after a blank item when `blank`.
void LlenaComboParam(forms::ComboBox& combo, std::string_view Numero, std::string_view pattern,
                     int16_t length, int16_t start, bool blank);
void LlenaComboTipoDoc(forms::ComboBox& combo, int16_t position, bool blank);
void LlenaComboTipoDocLargo(forms::ComboBox& combo, int16_t position, bool blank);

}  // namespace core
