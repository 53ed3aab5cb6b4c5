/*
 * Measures text in twips in two ways, each through one shared instance. One is a monospace measure
 * that scales a character count by font size. The other is a dialog-font measure that sums
 * per-character advance widths from regular and bold tables and measures Latin-1 letters as ASCII
 * ones.
 */
#include "platform/draw/text_metrics.h"

#include "platform/vb/utf8.h"

namespace draw {

double MonospaceMetrics::textWidth(const Font& font, std::string_view text) const {
    // Example: five characters at size 10 give 5 × 12 × 10 = 600 twips.
    return static_cast<double>(vb::utf8Length(text)) * 12.0 * font.size;
}

double MonospaceMetrics::textHeight(const Font& font) const { return 24.0 * font.size; }

const TextMetrics& monospaceMetrics() {
    // Built once, on the first call; every call returns the same object.
    static const MonospaceMetrics metrics;
    return metrics;
}

}  // namespace draw

namespace draw {

namespace {

// Advance widths in thousandths of an em for ' ' to '~', regular and bold.
constexpr short kRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr short kBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// The ASCII letter whose width a Latin-1 character shares (accents, tilde).
char baseLetter(unsigned code) {
    static constexpr struct { unsigned from, to; char base; } kRanges[] = {
        {0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'},
        {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'},
        {0xE0, 0xE5, 'a'}, {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'},
        {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFF, 'y'},
        {0xA1, 0xA1, '!'}, {0xBF, 0xBF, '?'}, {0xAA, 0xAA, 'r'}, {0xBA, 0xBA, 'r'},
        {0xB0, 0xB0, 'v'}};
    for (const auto& r : kRanges)
        if (code >= r.from && code <= r.to) return r.base;
    // Any code outside these ranges, such as 0x7F, is measured as 'n'.
    return 'n';
}

}  // namespace

double DialogFontMetrics::textWidth(const Font& font, std::string_view text) const {
    const short* widths = font.bold ? kBold : kRegular;
    double units = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        std::size_t step = 1;
        // A two-byte sequence is decoded: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which baseLetter
        // maps to 'e'. A lead byte at the very end of the text counts as a code by itself.
        if (c >= 0xC0 && c < 0xE0 && i + 1 < text.size()) {
            code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            step = 2;
        } else if (c >= 0xE0) {
            // Longer sequences are skipped whole, but code keeps the lead byte, so they take
            // whatever width baseLetter gives it: a lead 0xE2 is measured as 'a'.
            step = c >= 0xF0 ? 4 : 3;
        }
        i += step;
        // Control characters add no width.
        if (code < 0x20) continue;
        char ascii = code < 0x7F ? static_cast<char>(code) : baseLetter(code);
        // Example, regular at size 10: "Hi" sums 722 + 222 = 944 units, and 944 / 1000 × 10 × 20
        // gives 188.8 twips.
        units += widths[ascii - 0x20];
    }
    // Twips: a point is 20 twips.
    return units / 1000.0 * font.size * 20.0;
}

// At size 10: 1.15 × 10 × 20 = 230 twips.
double DialogFontMetrics::textHeight(const Font& font) const { return 1.15 * font.size * 20.0; }

const TextMetrics& dialogFontMetrics() {
    static const DialogFontMetrics metrics;
    return metrics;
}

}  // namespace draw
