#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vb {

// String functions counting characters of UTF-8 text, not bytes:
// Len("Pérdida") = 7. Positions are 1-based as in the language.
std::size_t Len(std::string_view s);
std::string Left(std::string_view s, std::size_t n);
std::string Right(std::string_view s, std::size_t n);
// Mid(s, start) to the end; Mid(s, start, len). A start past the end gives "".
std::string Mid(std::string_view s, std::size_t start, std::size_t len = std::string::npos);
std::string Trim(std::string_view s);   // blanks only, as the language trims
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string UCase(std::string_view s);  // also accented Latin-1 letters and ñ
std::string LCase(std::string_view s);
std::string Space(std::size_t n);
std::string String(std::size_t n, char ch);
// 1-based position of `find` in `s` from `start`, in characters; 0 when absent.
std::size_t InStr(std::size_t start, std::string_view s, std::string_view find);
// The n-th character (1-based) as UTF-8 text.
std::string CharAt(std::string_view s, std::size_t pos);

}  // namespace vb
