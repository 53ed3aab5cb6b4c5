/*
 * Reads and writes UTF-8 under one rule. sequenceLength decides whether the bytes at an offset
 * form one well-formed character and how many bytes it takes. Decoding, counting and offsetting
 * all step by that length, and a refused byte counts as a single one-byte character. Encoding
 * writes a code point in one to four bytes by its size.
 */
#include "platform/vb/utf8.h"

namespace vb {

namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// The length of the well-formed sequence at byte `i`, or 0 when the byte
// begins none. The second byte's range depends on the first so that
// overlong forms, surrogates and code points past U+10FFFF are refused.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = at(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // After 0xE0 the second byte must be A0–BF, refusing overlong forms such as E0 80 80. After
    // 0xED it must be 80–9F, refusing surrogates. After 0xF4 it stops at 8F, refusing anything
    // past U+10FFFF. 0xC0, 0xC1 and 0xF5–0xFF begin nothing.
    if (inRange(c, 0xC2, 0xDF)) n = 2;
    else if (c == 0xE0) n = 3, low = 0xA0;
    else if (c == 0xED) n = 3, high = 0x9F;
    else if (inRange(c, 0xE1, 0xEF)) n = 3;
    else if (c == 0xF0) n = 4, low = 0x90;
    else if (c == 0xF4) n = 4, high = 0x8F;
    else if (inRange(c, 0xF1, 0xF3)) n = 4;
    else return 0;
    // The length is checked before any later byte is read, so a sequence cut short at the end of
    // `s` is refused.
    if (s.size() - i < n || !inRange(at(1), low, high)) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!inRange(at(k), 0x80, 0xBF)) return 0;
    return n;
}

}  // namespace

char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const std::size_t n = sequenceLength(s, i);
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    char32_t cp = 0;
    switch (n) {
        // A refused byte advances `i` by one only, so the next byte is read afresh; a lone
        // trailing 0xC3 gives U+FFFD.
        case 0: ++i; return kReplacementCharacter;
        case 1: cp = byte(0); break;
        case 2: cp = byte(0) & 0x1F; break;
        case 3: cp = byte(0) & 0x0F; break;
        default: cp = byte(0) & 0x07; break;
    }
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, é.
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (byte(k) & 0x3F);
    i += n;
    return cp;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) out.push_back(decodeUtf8(s, i));
    return out;
}

void appendUtf8(char32_t cp, std::string& out) {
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

std::string encodeUtf8(char32_t cp) {
    std::string out;
    appendUtf8(cp, out);
    return out;
}

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) appendUtf8(c, out);
    return out;
}

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const std::size_t len = sequenceLength(s, i);
        // A refused byte counts as one character, matching decodeUtf8.
        i += len ? len : 1;
    }
    return n;
}

std::size_t utf8Offset(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n) {
        const std::size_t len = sequenceLength(s, i);
        i += len ? len : 1;
    }
    // Stops at s.size() when `n` runs past the last character, so Left and Mid may ask for more
    // than there is.
    return i;
}

}  // namespace vb
