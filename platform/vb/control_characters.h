#pragma once
#include <cstddef>
#include <string>

namespace vb {

// Whether a character is a control: U+0000..U+001F, U+007F and U+0080..U+009F.
// A printer or viewer takes one as a command (a form feed, an escape
// sequence, an end of file), never as text.
bool IsControlCharacter(char32_t cp);

// Writes every control character of `text` from byte `from` on (a character
// boundary) as one blank, so that the text keeps its width in characters.
void BlankControlCharacters(std::string& text, std::size_t from = 0);

}  // namespace vb
