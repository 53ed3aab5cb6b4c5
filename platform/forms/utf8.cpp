/*
 * Converts between UTF-8 bytes and code points. decode reads each lead byte's sequence length and
 * checks the continuation bytes that follow. A byte that does not begin a complete sequence
 * becomes a code point of its own value, and decoding goes on from the next byte. encode writes
 * each code point in one to four bytes, chosen by its size. length counts what decode yields.
 */
#include "platform/forms/utf8.h"

namespace forms::utf8 {

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // This is the number of continuation bytes after the lead byte. For example, 0xC3 >> 5 ==
        // 6 gives 1, while a lone continuation byte such as 0x9F gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = c;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        if (ok && extra > 0) {
            // Only the lead's payload bits are kept: 0x3F >> 1 is 0x1F for a two-byte lead. For C3
            // A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
            cp = c & (0x3F >> extra);
            for (int k = 1; k <= extra && ok; ++k) {
                unsigned char d = static_cast<unsigned char>(s[i + k]);
                ok = (d & 0xC0) == 0x80;
                cp = (cp << 6) | (d & 0x3F);
            }
        }
        if (!ok) {  // a stray byte stands for itself
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += encode(c);
    return out;
}

int length(std::string_view s) { return static_cast<int>(decode(s).size()); }

}  // namespace forms::utf8
