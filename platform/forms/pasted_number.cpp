#include "platform/forms/pasted_number.h"

namespace forms {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool looksLikeANumber(std::string_view text) {
    bool digit = false, mark = false;
    for (char c : text) {
        if (isDigit(c)) digit = true;
        else if (c == ',' || c == '.' || c == '-' || c == '+' || c == '(' || c == ')') mark = true;
        else if (!isBlank(c)) return false;
    }
    return digit && mark;
}

std::optional<PastedNumber> readPastedNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    PastedNumber n;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        n.negative = true;
        text = text.substr(1, text.size() - 2);
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        n.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t i = 0;
    // The whole part: plain digits, or groups of three after one to three.
    bool grouped = false;
    std::size_t run = 0;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            if (run == 0 || (!grouped && run > 3) || (grouped && run != 3)) return std::nullopt;
            grouped = true;
            run = 0;
            continue;
        }
        n.whole += text[i];
        ++run;
    }
    if (n.whole.empty() || (grouped && run != 3)) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) n.decimals += text[i];
    }
    if (i != text.size()) return std::nullopt;
    return n;
}

}  // namespace forms
