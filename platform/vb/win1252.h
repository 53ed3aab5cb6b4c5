#pragma once
#include <string>
#include <string_view>

namespace vb {

// UTF-8 text to Windows-1252 bytes; characters with no code become "?".
std::string ToWin1252(std::string_view utf8);
// The same, appended to `out` (no allocation when `out` has room).
void AppendWin1252(std::string_view utf8, std::string& out);
// Whether a character has a code of its own in Windows-1252 (the five
// unassigned codes and every character beyond the page have none).
bool HasWin1252Code(char32_t cp);
// Windows-1252 bytes to UTF-8 text.
std::string FromWin1252(std::string_view bytes);
// Windows-1252 code of the first character of a UTF-8 text (the language's
// Asc); 63 ("?") for a character with no code, RuntimeError 5 for "".
int Asc(std::string_view utf8);
// UTF-8 text of one Windows-1252 code (the language's Chr).
std::string Chr(int code);

}  // namespace vb
