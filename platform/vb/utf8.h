#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vb {

// The one reading of UTF-8 text in the system: Len, Mid and the other
// string functions, the Windows-1252 conversion and every edit control's
// character count step through it. A byte that does not begin a well-formed
// sequence (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate) is one character, U+FFFD, and reading goes on at the next
// byte: the same count the windows' text widgets show.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the character at byte `i` (< s.size()) and moves `i` past it.
char32_t decodeUtf8(std::string_view s, std::size_t& i);
// Every character of `s`.
std::u32string decodeUtf8(std::string_view s);

void appendUtf8(char32_t cp, std::string& out);
std::string encodeUtf8(char32_t cp);
std::string encodeUtf8(std::u32string_view s);

// Number of characters of `s`.
std::size_t utf8Length(std::string_view s);
// Byte offset of the character with 0-based index `n`; s.size() when `s`
// has n characters or fewer.
std::size_t utf8Offset(std::string_view s, std::size_t n);

}  // namespace vb
