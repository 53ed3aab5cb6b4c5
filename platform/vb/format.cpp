#include "platform/vb/format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <vector>

#include "platform/vb/clock.h"
#include "platform/vb/convert.h"
#include "platform/vb/decimal.h"

namespace vb {

namespace {

bool isDigitPlaceholder(char c) { return c == '0' || c == '#'; }

// One section of a numeric pattern, split at its decimal point; quoted texts
// and backslash escapes are turned into plain literals (marked by a flag).
// A key's recalculation formats dozens of boxes: the tokens go into one
// buffer sized once, the integer part first.
struct Token {
    char ch;
    bool literal;
};

using Tokens = std::span<const Token>;

struct Section {
    std::vector<Token> tokens;
    std::size_t integerEnd = 0;  // tokens before it are the integer part
    bool hasPoint = false;
    bool grouping = false;
    int fractionPlaces = 0;
    int forcedFractionPlaces = 0;  // places up to the last forced "0"
    Tokens integerPart() const { return Tokens(tokens).first(integerEnd); }
    Tokens fractionPart() const { return Tokens(tokens).subspan(integerEnd); }
};

Section parseSection(std::string_view pattern) {
    Section s;
    s.tokens.reserve(pattern.size());
    bool seenDigit = false;
    auto add = [&](char c, bool literal) {
        s.tokens.push_back({c, literal});
        if (!s.hasPoint) s.integerEnd = s.tokens.size();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            add(pattern[++i], true);
        } else if (c == '"') {
            std::size_t close = pattern.find('"', i + 1);
            if (close == std::string_view::npos) close = pattern.size();
            for (std::size_t j = i + 1; j < close; ++j) add(pattern[j], true);
            i = close;
        } else if (c == '.' && !s.hasPoint) {
            s.hasPoint = true;
        } else if (c == ',' && !s.hasPoint && seenDigit) {
            s.grouping = true;  // anywhere after a digit placeholder: group by three
        } else if (isDigitPlaceholder(c)) {
            seenDigit = true;
            add(c, false);
            if (s.hasPoint) {
                ++s.fractionPlaces;
                if (c == '0') s.forcedFractionPlaces = s.fractionPlaces;
            }
        } else {
            add(c, true);
        }
    }
    return s;
}

// The first three sections (positive, negative, zero): the only ones read.
struct Sections {
    std::array<std::string_view, 3> part;
    std::size_t count = 0;
};

Sections splitSections(std::string_view pattern) {
    Sections out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size() && out.count < out.part.size(); ++i) {
        char c = pattern[i];
        if (c == '"') quoted = !quoted;
        else if (c == '\\' && !quoted) ++i;
        else if (c == ';' && !quoted) {
            out.part[out.count++] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    if (out.count < out.part.size()) out.part[out.count++] = pattern.substr(std::min(start, pattern.size()));
    return out;
}

// The integer part, filled from the right: each placeholder takes one digit,
// the leftmost one takes every digit left over, a "0" with no digit left
// shows 0, a "#" shows nothing. Literals stay where they stand.
std::string formatInteger(Tokens part, const std::string& digits, bool grouping) {
    std::size_t leftmost = part.size();
    for (std::size_t i = 0; i < part.size(); ++i)
        if (!part[i].literal) { leftmost = i; break; }

    if (leftmost == part.size()) {  // no placeholder: the digits go before the point
        std::string out;
        for (const Token& t : part) out += t.ch;
        return out + digits;
    }
    std::string reversed;
    reversed.reserve(part.size() + digits.size() + digits.size() / 3);
    std::size_t next = digits.size();  // digits[next-1] is the next to place
    std::size_t position = 0;           // digits placed so far (for grouping)
    auto place = [&](char d) {
        if (grouping && position > 0 && position % 3 == 0) reversed += ',';
        reversed += d;
        ++position;
    };
    for (std::size_t i = part.size(); i-- > 0;) {
        const Token& t = part[i];
        if (t.literal) { reversed += t.ch; continue; }
        if (next > 0) place(digits[--next]);
        else if (t.ch == '0') place('0');
        if (i == leftmost)
            while (next > 0) place(digits[--next]);
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

std::string formatSection(const Section& s, Decimal d) {
    d.round(s.fractionPlaces, Decimal::Halves::AwayFromZero);
    std::string out = formatInteger(s.integerPart(), d.integerDigits(), s.grouping);
    if (!s.hasPoint) return out;
    out += '.';
    std::string fraction = d.fractionDigits(s.fractionPlaces);
    std::size_t shown = fraction.size();
    while (shown > static_cast<std::size_t>(s.forcedFractionPlaces) && fraction[shown - 1] == '0') --shown;
    std::size_t index = 0;
    for (const Token& t : s.fractionPart()) {
        if (t.literal) { out += t.ch; continue; }
        if (index < shown) out += fraction[index];
        ++index;
    }
    return out;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    if (pattern.empty()) return CStr(value);
    const Sections sections = splitSections(pattern);
    const Section first = parseSection(sections.part[0]);
    Decimal d = Decimal::fromDouble(value);
    // The sign is judged on the value as shown: -0.4 with no decimals is zero.
    Decimal shown = d;
    shown.round(first.fractionPlaces, Decimal::Halves::AwayFromZero);
    const bool zero = shown.isZero();
    const bool negative = !zero && shown.neg;
    d.neg = false;

    if (zero && sections.count >= 3 && !sections.part[2].empty())
        return formatSection(parseSection(sections.part[2]), Decimal{});
    if (negative && sections.count >= 2 && !sections.part[1].empty())
        return formatSection(parseSection(sections.part[1]), d);
    std::string out = formatSection(first, zero ? Decimal{} : d);
    return negative ? "-" + out : out;
}

std::string Format(std::string_view text, std::string_view pattern) {
    double value = 0;
    if (pattern.empty() || !ParseNumberText(text, value)) return std::string(text);
    return Format(value, pattern);
}

namespace {
std::string padded(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}
}  // namespace

std::string Format(const DateTime& when, std::string_view pattern) {
    auto lowerOf = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    std::string out;
    bool afterHour = false;  // "mm" right after an hour means minutes
    std::size_t i = 0;
    while (i < pattern.size()) {
        char lower = lowerOf(pattern[i]);
        if (std::string_view("dymhns").find(lower) == std::string_view::npos) {
            out += pattern[i++];
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && lowerOf(pattern[i + run]) == lower) ++run;
        int width = run >= 2 ? 2 : 1;
        switch (lower) {
        case 'd': out += padded(when.day, width); break;
        case 'y': out += run >= 3 ? padded(when.year, 4) : padded(when.year % 100, 2); break;
        case 'h': out += padded(when.hour, width); break;
        case 'n': out += padded(when.minute, width); break;
        case 's': out += padded(when.second, width); break;
        default: {  // 'm': minutes after an hour or before seconds, else the month
            bool minutes = afterHour;
            std::size_t j = i + run;
            while (j < pattern.size() && (pattern[j] == ':' || pattern[j] == ' ')) ++j;
            minutes = minutes || (j < pattern.size() && lowerOf(pattern[j]) == 's');
            out += padded(minutes ? when.minute : when.month, width);
        }
        }
        afterHour = lower == 'h';
        i += run;
    }
    return out;
}

}  // namespace vb
