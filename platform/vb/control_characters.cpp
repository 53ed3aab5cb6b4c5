#include "platform/vb/control_characters.h"

namespace vb {

bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void BlankControlCharacters(std::string& text, std::size_t from) {
    // U+0080..U+009F are the two bytes C2 80..C2 9F: the blank takes one
    // byte less, so the rest moves up behind it.
    std::size_t to = from;
    for (std::size_t at = from; at < text.size(); ++at, ++to) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x20 || c == 0x7F) {
            text[to] = ' ';
        } else if (c == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
            text[to] = ' ';
            ++at;
        } else {
            text[to] = static_cast<char>(c);
        }
    }
    text.resize(to);
}

}  // namespace vb
