/*
 * Gives the language's string functions over UTF-8 text by character rather than byte. Each
 * function turns a 1-based character position into a byte offset with utf8Offset and cuts the
 * bytes there. Where a position is returned, it counts the characters before the byte found. Case
 * mapping decodes each character, maps it through fixed Western letter ranges and a small pair
 * table, and re-encodes only what changed.
 */
#include "platform/vb/strings.h"

#include "platform/vb/runtime_error.h"
#include "platform/vb/utf8.h"

namespace vb {

namespace {
// The language's run-time error 5, raised for a start of 0 since positions begin at 1.
[[noreturn]] void invalidCall() { throw RuntimeError(5); }

// Upper and lower case pairs beyond ASCII that the Western code page knows.
struct CasePair { char32_t upper, lower; };
constexpr CasePair kExtraPairs[] = {{0x160, 0x161}, {0x152, 0x153}, {0x17D, 0x17E}, {0x178, 0xFF}};

char32_t toUpper(char32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // Latin-1 lowercase letters lie 0x20 above their capitals, so é 0xE9 gives É 0xC9. 0xF7 is
    // left out, and 0xFF reaches U+0178 through the pair table.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    for (const CasePair& p : kExtraPairs)
        if (cp == p.lower) return p.upper;
    return cp;
}

char32_t toLower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    for (const CasePair& p : kExtraPairs)
        if (cp == p.upper) return p.lower;
    return cp;
}

template <class Map>
std::string mapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        char32_t cp = decodeUtf8(s, i);
        char32_t mapped = map(cp);
        // An unchanged character keeps its original bytes, so a malformed byte read as U+FFFD is
        // copied as it was.
        if (mapped == cp) out.append(s.substr(start, i - start));
        else appendUtf8(mapped, out);
    }
    return out;
}
}  // namespace

std::size_t Len(std::string_view s) { return utf8Length(s); }

std::string Left(std::string_view s, std::size_t n) {
    return std::string(s.substr(0, utf8Offset(s, n)));
}

std::string Right(std::string_view s, std::size_t n) {
    std::size_t len = Len(s);
    if (n >= len) return std::string(s);
    // Right("Pérdida", 3) has len 7, so it cuts at character 4's byte offset, 5, giving "ida".
    return std::string(s.substr(utf8Offset(s, len - n)));
}

std::string Mid(std::string_view s, std::size_t start, std::size_t len) {
    if (start == 0) invalidCall();
    std::size_t from = utf8Offset(s, start - 1);
    if (from >= s.size()) return "";
    std::string_view rest = s.substr(from);
    if (len == std::string::npos) return std::string(rest);
    return std::string(rest.substr(0, utf8Offset(rest, len)));
}

std::string LTrim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? "" : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? "" : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) { return mapChars(s, toUpper); }
std::string LCase(std::string_view s) { return mapChars(s, toLower); }

std::string Space(std::size_t n) { return std::string(n, ' '); }
std::string String(std::size_t n, char ch) { return std::string(n, ch); }

std::size_t InStr(std::size_t start, std::string_view s, std::string_view find) {
    if (start == 0) invalidCall();
    std::size_t len = Len(s);
    if (start > len) return 0;
    // An empty `find` matches at `start` itself once `start` lies within the text.
    if (find.empty()) return start;
    std::size_t from = utf8Offset(s, start - 1);
    std::size_t at = s.find(find, from);
    if (at == std::string_view::npos) return 0;
    // Turns the byte found back into a character position: InStr(1, "Pérdida", "d") finds byte 4,
    // and three characters precede it, giving 4.
    return Len(s.substr(0, at)) + 1;
}

std::string CharAt(std::string_view s, std::size_t pos) { return Mid(s, pos, 1); }

}  // namespace vb
