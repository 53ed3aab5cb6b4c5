#include "platform/vb/decimal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vb {

Decimal Decimal::fromDouble(double value) {
    Decimal d;
    // Zero, infinities and NaN all come out as the empty Decimal, which reads as zero.
    if (value == 0 || !std::isfinite(value)) return d;
    char buf[64];
    // Without a precision this is the shortest text that reads back as the same double, e.g.
    // 1.0455 gives 1.0455e+00.
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    std::size_t i = 0;
    if (text[i] == '-') { d.neg = true; ++i; }
    std::size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // A mantissa d.ddd times 10^exponent equals 0.dddd times 10^(exponent+1), so 1.0455e+00 gives
    // digits 10455 and point 1.
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

void Decimal::round(int decimals, Halves halves) {
    if (digits.empty()) return;
    long keep = static_cast<long>(point) + decimals;
    // The value already has no more digits than the places asked for, so nothing is dropped.
    if (keep >= static_cast<long>(digits.size())) return;
    // Every digit lies past the first dropped place, so the value is below a tenth of the last
    // kept place and becomes zero, e.g. 0.006 rounded to one place.
    if (keep < 0) { digits.clear(); point = 0; neg = false; return; }
    std::size_t k = static_cast<std::size_t>(keep);
    char first = digits[k];
    bool up;
    if (halves == Halves::AwayFromZero) {
        up = first >= '5';
    } else {
        bool beyond = digits.find_first_not_of('0', k + 1) != std::string::npos;
        bool lastOdd = k > 0 && ((digits[k - 1] - '0') % 2 == 1);
        // An exact half rounds up only when the kept digit before it is odd; with k == 0 that
        // digit counts as 0, which is even.
        up = first > '5' || (first == '5' && (beyond || lastOdd));
    }
    // With digits 10455, point 1 and three places, k is 4 and the dropped digit is 5, so 1045
    // becomes 1046.
    digits.resize(k);
    if (up) {
        std::size_t j = digits.size();
        while (j > 0 && digits[j - 1] == '9') { digits[j - 1] = '0'; --j; }
        // Every kept digit was 9, so 0.96 to one place becomes 10 with point 1, which trimming
        // leaves as 1.
        if (j == 0) { digits.insert(digits.begin(), '1'); ++point; }
        else ++digits[j - 1];
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) { point = 0; neg = false; }
}

std::string Decimal::integerDigits() const {
    if (digits.empty() || point <= 0) return "";
    std::string out = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(point)));
    // The digits end before the point, so digits 12 with point 4 give 1200.
    if (static_cast<int>(out.size()) < point) out.append(static_cast<std::size_t>(point) - out.size(), '0');
    return out;
}

std::string Decimal::fractionDigits(int decimals) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(decimals));
    for (int i = 0; i < decimals; ++i) {
        long idx = static_cast<long>(point) + i;  // index into digits
        // Indexes below zero are zeros right after the point, so 0.05 (digits 5, point -1) at
        // three places gives 050.
        if (idx >= 0 && idx < static_cast<long>(digits.size())) out += digits[static_cast<std::size_t>(idx)];
        else out += '0';
    }
    return out;
}

double Decimal::toDouble() const {
    if (digits.empty()) return 0.0;
    // The text 0.digits e point, e.g. 0.10455e1, needs no shifting of the point; if from_chars
    // fails, 0 is returned.
    std::string text = (neg ? "-0." : "0.") + digits + "e" + std::to_string(point);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}

bool ParseNumberText(std::string_view text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    text = text.substr(b, e - b);
    bool neg = false;
    // A parenthesised amount is negative; blanks inside are trimmed again, and a sign inside the
    // parentheses makes the text no number.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        neg = true;
        text = text.substr(1, text.size() - 2);
        b = 0; e = text.size();
        while (b < e && isBlank(text[b])) ++b;
        while (e > b && isBlank(text[e - 1])) --e;
        text = text.substr(b, e - b);
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        neg = text.front() == '-';
        // The sign is taken off here because from_chars accepts no leading plus.
        text = text.substr(1);
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    }
    std::string clean;
    std::size_t i = 0;
    int intDigits = 0, fracDigits = 0;
    // A comma counts only after a digit and is dropped wherever it stands, so 1,234 and 12,34 both
    // read as their digits alone.
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == ',' && intDigits > 0))) {
        if (text[i] != ',') { clean += text[i]; ++intDigits; }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) { clean += text[i]; ++i; ++fracDigits; }
    }
    if (intDigits + fracDigits == 0) return false;
    // A d or D exponent marker is rewritten as e for from_chars, and an exponent without digits
    // makes the text no number.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        std::size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exp += text[j++];
        if (j == start) return false;
        clean += exp;
        i = j;
    }
    // Anything left over, such as a second point or a trailing letter, rejects the whole text.
    if (i != text.size()) return false;
    double v = 0;
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    // Values out of a double's range, such as 1e400, fail here.
    if (result.ec != std::errc() || !std::isfinite(v)) return false;
    out = neg ? -v : v;
    if (out == 0) out = 0.0;  // no negative zero
    return true;
}

}  // namespace vb
