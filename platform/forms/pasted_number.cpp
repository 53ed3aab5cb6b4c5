#include "platform/forms/pasted_number.h"

#include <array>

#include "platform/vb/utf8.h"

namespace forms {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The digits of a thousands group.
constexpr std::size_t kGroupDigits = 3;

// The blanks an amount copied from a page or a sheet may carry: the plain
// one, the tab, the non-breaking, figure, thin and narrow non-breaking spaces.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F;
}

// The signs a word processor or a page writes for a minus.
bool isMinus(char32_t c) { return c == U'-' || c == 0x2212 || c == 0x2012 || c == 0x2013; }

void trim(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The sol's signs, the longer first: "S/." is not "S/" and a point.
constexpr std::array<std::string_view, 3> kSolSigns = {"S/.", "S/", "PEN"};

// Takes the sol's sign off the front or the back of `s`.
bool takeOffSolSign(std::string_view& s) {
    for (std::string_view sign : kSolSigns) {
        if (s.size() > sign.size() && sameLetters(s.substr(0, sign.size()), sign)) {
            s.remove_prefix(sign.size());
            return true;
        }
        if (s.size() > sign.size() && sameLetters(s.substr(s.size() - sign.size()), sign)) {
            s.remove_suffix(sign.size());
            return true;
        }
    }
    return false;
}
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
            if (run == 0 || (!grouped && run > kGroupDigits) || (grouped && run != kGroupDigits))
                return std::nullopt;
            grouped = true;
            run = 0;
            continue;
        }
        n.whole += text[i];
        ++run;
    }
    if (n.whole.empty() || (grouped && run != kGroupDigits)) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) n.decimals += text[i];
    }
    if (i != text.size()) return std::nullopt;
    // A point before exactly three digits is also how a sheet in Spanish
    // groups thousands: "1.000" may be one or a thousand, so it is neither.
    if (n.decimals.size() == kGroupDigits) return std::nullopt;
    return n;
}

std::optional<PastedNumber> readPastedAmount(std::string_view text) {
    // One line: the line ends a sheet's cell brings along, before it or
    // after it, are no part of the number; one between two numbers is.
    std::u32string chars = vb::decodeUtf8(text);
    const auto around = [](char32_t c) { return c == U'\r' || c == U'\n' || isSpace(c); };
    while (!chars.empty() && around(chars.back())) chars.pop_back();
    std::size_t first = 0;
    while (first < chars.size() && around(chars[first])) ++first;
    chars.erase(0, first);
    std::string plain;
    for (char32_t c : chars) {
        if (isSpace(c)) plain += ' ';
        else if (isMinus(c)) plain += '-';
        else if (c > U' ' && c < 0x7F) plain += static_cast<char>(c);
        else return std::nullopt;  // a line end, a control character, any other sign
    }
    std::string_view s = plain;
    bool negative = false, signTaken = false, solTaken = false;
    for (bool took = true; took;) {
        trim(s);
        took = false;
        if (s.empty()) break;
        if (!solTaken && takeOffSolSign(s)) {
            solTaken = took = true;
        } else if (!signTaken && s.size() >= 2 && s.front() == '(' && s.back() == ')') {
            s = s.substr(1, s.size() - 2);
            negative = signTaken = took = true;
        } else if (!signTaken && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
            signTaken = took = true;
        } else if (!signTaken && s.back() == '-') {
            // The trailing minus of a ledger's printout.
            s.remove_suffix(1);
            negative = signTaken = took = true;
        }
    }
    // The number itself starts with its digits: a second sign is no number.
    if (s.empty() || !isDigit(s.front())) return std::nullopt;
    std::optional<PastedNumber> n = readPastedNumber(s);
    if (n) n->negative = negative;
    return n;
}

}  // namespace forms
