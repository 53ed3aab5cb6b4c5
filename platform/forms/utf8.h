#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace forms::utf8 {

// Code points of a UTF-8 text (bad bytes read as themselves, Latin-1).
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
std::string encode(char32_t c);
// Number of characters.
int length(std::string_view s);

}  // namespace forms::utf8
