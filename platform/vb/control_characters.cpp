#include "platform/vb/control_characters.h"

#include "platform/vb/utf8.h"

namespace vb {

bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void BlankControlCharacters(std::string& text, std::size_t from) {
    // A control of two bytes (U+0080..U+009F) becomes one blank, so the rest
    // moves up behind it. A byte that begins no character reads as U+FFFD, no
    // control, and stays.
    std::size_t to = from;
    for (std::size_t at = from; at < text.size();) {
        const std::size_t begin = at;
        const char32_t cp = decodeUtf8(text, at);
        if (IsControlCharacter(cp)) {
            text[to++] = ' ';
        } else {
            for (std::size_t k = begin; k < at; ++k) text[to++] = text[k];
        }
    }
    text.resize(to);
}

}  // namespace vb
