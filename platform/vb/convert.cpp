/*
 * Conversions between numbers and texts under the language's rules. Val reads a leading number
 * leniently, Str and CStr format through a Decimal rounded to fifteen significant digits, and CInt
 * and CLng round halves to even before range checking. CDbl and IsNumeric share ParseNumberText,
 * and IsDate checks a day/month/year text. Failures are RuntimeError 6 for overflow and 13 for a
 * text that is no number.
 */
#include "platform/vb/convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/vb/decimal.h"
#include "platform/vb/rounding.h"
#include "platform/vb/runtime_error.h"

namespace vb {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void overflow() { throw RuntimeError(6); }

// Rounding comes before the range check, so 32767.4 fits as 32767 while 32767.5 rounds to the even
// 32768 and overflows; NaN and infinities overflow too.
double toWhole(double value, double low, double high) {
    if (!std::isfinite(value)) overflow();
    double r = RoundHalfEven(value, 0);
    if (r < low || r > high) overflow();
    return r;
}
}  // namespace

double Val(std::string_view text) {
    // The language drops blanks, tabs and line feeds anywhere before reading.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isValBlank(c)) s += c;
    std::string clean;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') clean += '-';
        ++i;
    }
    // clean keeps only a '-' sign, digits, the point and a well-formed exponent, since
    // std::from_chars rejects a leading '+'; mantissa counts digits on both sides of the point.
    std::size_t mantissa = 0;
    while (i < s.size() && isDigit(s[i])) { clean += s[i++]; ++mantissa; }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) { clean += s[i++]; ++mantissa; }
    }
    // No digit at all, as in "abc", "-" or ".", reads 0 without looking for an exponent.
    if (mantissa == 0) return 0.0;
    // D works as an exponent letter like E, so "1.5D3" reads 1500; an exponent without digits, as
    // in "5e", is dropped and the text reads 5.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) exp += s[j++];
        std::size_t start = j;
        while (j < s.size() && isDigit(s[j])) exp += s[j++];
        if (j > start) clean += exp;
    }
    double v = 0;
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (result.ec == std::errc::result_out_of_range) overflow();
    return v + 0.0;  // "-0" reads as zero
}

std::string NumberText(double value) {
    // Without a precision, the fixed format gives the shortest digits that read back to the same
    // double; the buffer holds even the longest fixed double of about 309 digits.
    if (value == 0 || !std::isfinite(value)) return "0";
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, result.ptr);
}

namespace {
// Fifteen significant digits, exponent form for very large or very small
// numbers; `sign` is put before non-negative values.
std::string generalNumber(double value, const char* plusSign, bool zeroBeforePoint) {
    const std::string zero = std::string(plusSign) + "0";
    if (value == 0 || !std::isfinite(value)) return zero;
    Decimal d = Decimal::fromDouble(value);
    // Rounding at 15 - point decimals keeps fifteen significant digits whatever the magnitude.
    d.round(15 - d.point, Decimal::Halves::AwayFromZero);
    if (d.isZero()) return zero;
    std::string sign = d.neg ? "-" : plusSign;
    // 1e20 has point 21 and prints 1E+20; 0.0001 has point -3 and stays fixed, while 0.00001
    // (point -4) prints 1E-05.
    if (d.point > 15 || d.point < -3) {
        std::string mant = d.digits.substr(0, 1);
        if (d.digits.size() > 1) mant += "." + d.digits.substr(1);
        int exponent = d.point - 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mant + buf;
    }
    std::string whole = d.integerDigits();
    // Only CStr puts a zero before the point: CStr(0.5) is "0.5" while Str(0.5) is " .5".
    if (whole.empty() && zeroBeforePoint) whole = "0";
    int places = static_cast<int>(d.digits.size()) - d.point;
    if (places <= 0) return sign + whole;
    return sign + whole + "." + d.fractionDigits(places);
}
}  // namespace

std::string Str(double value) { return generalNumber(value, " ", false); }

std::string CStr(double value) { return generalNumber(value, "", true); }

int16_t CInt(double value) {
    return static_cast<int16_t>(toWhole(value, -32768.0, 32767.0));
}

int32_t CLng(double value) {
    return static_cast<int32_t>(toWhole(value, -2147483648.0, 2147483647.0));
}

double CDbl(std::string_view text) {
    double v = 0;
    if (!ParseNumberText(text, v)) throw RuntimeError(13);
    return v;
}

bool IsNumeric(std::string_view text) {
    double v = 0;
    return ParseNumberText(text, v);
}

bool IsDate(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Each part is capped at four digits while it is read, so its value cannot overflow;
    // afterwards day and month must have one or two digits and the year exactly four.
    int parts[3] = {0, 0, 0};
    std::size_t widths[3] = {0, 0, 0};
    int part = 0;
    for (char c : text) {
        if (c == '/') {
            if (++part > 2) return false;
        } else if (isDigit(c)) {
            parts[part] = parts[part] * 10 + (c - '0');
            if (++widths[part] > 4) return false;
        } else {
            return false;
        }
    }
    if (part != 2) return false;
    if (widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2 || widths[2] != 4) return false;
    int day = parts[0], month = parts[1], year = parts[2];
    if (year < 100 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 is leap and 1900 is not, so 29/02/1900 is rejected.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

}  // namespace vb
