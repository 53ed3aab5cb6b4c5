#include "platform/draw/text_metrics.h"

#include "platform/vb/utf8.h"

namespace draw {

double MonospaceMetrics::textWidth(const Font& font, std::string_view text) const {
    return static_cast<double>(vb::utf8Length(text)) * 12.0 * font.size;
}

double MonospaceMetrics::textHeight(const Font& font) const { return 24.0 * font.size; }

const TextMetrics& monospaceMetrics() {
    static const MonospaceMetrics metrics;
    return metrics;
}

}  // namespace draw
