#include "core/spool_text.h"

namespace core {

void AppendSpoolText(std::string_view text, std::string& out) {
    const std::size_t from = out.size();
    out += text;
    for (std::size_t i = from; i < out.size(); ++i) {
        char& c = out[i];
        if (c == '\r' || c == '\n' || c == '|') c = ' ';
    }
}

std::string SpoolText(std::string_view text) {
    std::string out;
    AppendSpoolText(text, out);
    return out;
}

std::string SpoolLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace core
