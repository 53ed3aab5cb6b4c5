#include "platform/vb/win1252.h"

#include <cstdint>
#include <cstring>

#include "platform/vb/runtime_error.h"
#include "platform/vb/utf8.h"

namespace vb {

namespace {
// Characters of the codes 0x80 to 0x9F; the five unassigned codes keep the
// control character of the same number so that bytes survive a round trip.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int kNoCode = '?';

int codeOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return kNoCode;
}

char32_t charOf(unsigned char code) {
    return code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : code;
}
}  // namespace

bool HasWin1252Code(char32_t cp) {
    if (cp == kNoCode) return true;
    if (cp >= 0x80 && cp < 0xA0) return false;  // the unassigned codes' controls
    return codeOf(cp) != kNoCode;
}

std::string ToWin1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendWin1252(utf8, out);
    return out;
}

void AppendWin1252(std::string_view utf8, std::string& out) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Runs of plain ASCII are copied whole, found eight bytes at a time.
        std::size_t j = i;
        while (j + 8 <= utf8.size()) {
            std::uint64_t eight;
            std::memcpy(&eight, utf8.data() + j, 8);
            if (eight & 0x8080808080808080ULL) break;
            j += 8;
        }
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
        out.append(utf8.data() + i, j - i);
        i = j;
        if (i < utf8.size()) out += static_cast<char>(codeOf(decodeUtf8(utf8, i)));
    }
}

std::string FromWin1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) appendUtf8(charOf(static_cast<unsigned char>(c)), out);
    return out;
}

int Asc(std::string_view utf8) {
    if (utf8.empty()) throw RuntimeError(5);
    std::size_t i = 0;
    return codeOf(decodeUtf8(utf8, i));
}

std::string Chr(int code) {
    if (code < 0 || code > 255) throw RuntimeError(5);
    std::string out;
    appendUtf8(charOf(static_cast<unsigned char>(code)), out);
    return out;
}

}  // namespace vb
