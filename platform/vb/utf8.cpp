#include "platform/vb/utf8.h"

namespace vb {

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    constexpr char32_t kReplacement = 0xFFFD;
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : c >= 0x80 ? -1 : 0;
    if (extra < 0) { ++i; return kReplacement; }
    if (extra == 0) { ++i; return c; }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        char next = s[i + static_cast<std::size_t>(k)];
        if (!IsUtf8Continuation(next)) { ++i; return kReplacement; }
        cp = (cp << 6) | (static_cast<unsigned char>(next) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace vb
