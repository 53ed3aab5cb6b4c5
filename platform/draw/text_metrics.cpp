#include "platform/draw/text_metrics.h"

namespace draw {

namespace {
std::size_t characters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

double MonospaceMetrics::textWidth(const Font& font, std::string_view text) const {
    return static_cast<double>(characters(text)) * 12.0 * font.size;
}

double MonospaceMetrics::textHeight(const Font& font) const { return 24.0 * font.size; }

const TextMetrics& monospaceMetrics() {
    static const MonospaceMetrics metrics;
    return metrics;
}

}  // namespace draw
