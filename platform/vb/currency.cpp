/*
 * Currency arithmetic on an int64 count of ten-thousandths, with every overflow raised as
 * RuntimeError 6. Doubles enter through their shortest decimal digits rather than their binary
 * value, so conversions and factors like 1.017 stay exact until a final half-even rounding.
 * Products and quotients are formed in 128-bit integers, then narrowed back with a range check.
 */
#include "platform/vb/currency.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/vb/convert.h"
#include "platform/vb/decimal.h"
#include "platform/vb/runtime_error.h"

namespace vb {

namespace {
[[noreturn]] void overflow() { throw RuntimeError(6); }

__extension__ typedef __int128 Wide;

// Power of ten as a wide integer; false when it does not fit.
bool powerOfTen(int n, Wide& out) {
    out = 1;
    for (int i = 0; i < n; ++i)
        if (__builtin_mul_overflow(out, Wide(10), &out)) return false;
    return true;
}

// n / d rounded half to even; d > 0.
Wide divideHalfEven(Wide n, Wide d) {
    // Division truncates toward zero, so the remainder's doubled magnitude decides: 25/10 stays 2
    // (a tie, q even), 35/10 becomes 4 and -35/10 becomes -4.
    Wide q = n / d, r = n % d;
    Wide twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
    return q;
}

Currency fromWide(Wide scaled) {
    if (scaled > std::numeric_limits<int64_t>::max() || scaled < std::numeric_limits<int64_t>::min()) overflow();
    return Currency::fromScaled(static_cast<int64_t>(scaled));
}

// A factor as integer digits times a power of ten, read from its shortest
// decimal text, so that 1.017 is exactly 1017e-3 and amounts multiply exactly.
struct ExactFactor {
    Wide digits = 0;
    int exponent = 0;
};

ExactFactor exactFactor(double value) {
    if (!std::isfinite(value)) overflow();
    Decimal d = Decimal::fromDouble(value);
    ExactFactor f;
    for (char c : d.digits) f.digits = f.digits * 10 + (c - '0');
    if (d.neg) f.digits = -f.digits;
    f.exponent = d.point - static_cast<int>(d.digits.size());
    return f;
}
}  // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) overflow();
    Decimal d = Decimal::fromDouble(value);
    // Half-even at four decimals: 0.00005 becomes 0 and 0.00015 becomes 0.0002.
    d.round(4, Decimal::Halves::ToEven);
    if (d.isZero()) return Currency{};
    // The int64 bound is about 9.2e14 whole units, so more than fifteen integer digits never fits.
    if (d.point > 15) overflow();
    std::string digits = d.integerDigits() + d.fractionDigits(4);
    // At most 19 digits here; the int64 bound is checked on the way.
    unsigned long long scaled = 0;
    for (char c : digits) {
        unsigned long long next = scaled * 10 + static_cast<unsigned>(c - '0');
        if (next / 10 != scaled) overflow();
        scaled = next;
    }
    if (d.neg) {
        // A magnitude of 2^63 is allowed only on the negative side, where it maps straight to
        // INT64_MIN instead of negating an out-of-range value.
        if (scaled > 9223372036854775808ULL) overflow();
        return fromScaled(scaled == 9223372036854775808ULL ? INT64_MIN : -static_cast<int64_t>(scaled));
    }
    if (scaled > 9223372036854775807ULL) overflow();
    return fromScaled(static_cast<int64_t>(scaled));
}

Currency Currency::fromText(std::string_view text) {
    return fromDouble(CDbl(text));
}

double Currency::toDouble() const {
    return static_cast<double>(scaled_) / kScale;
}

std::string Currency::toText() const {
    bool neg = scaled_ < 0;
    // Unsigned negation takes INT64_MIN's magnitude without signed overflow.
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(scaled_)
                                 : static_cast<unsigned long long>(scaled_);
    std::string out = std::to_string(mag / kScale);
    unsigned long long frac = mag % kScale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        // A scaled 10050 gives fraction 50, padded to "0050" and trimmed to "005", so the text is
        // "1.005".
        f.insert(f.begin(), 4 - f.size(), '0');
        while (f.back() == '0') f.pop_back();
        out += "." + f;
    }
    return neg ? "-" + out : out;
}

Currency Currency::operator+(Currency o) const {
    int64_t r;
    if (__builtin_add_overflow(scaled_, o.scaled_, &r)) overflow();
    return fromScaled(r);
}

Currency Currency::operator-(Currency o) const {
    int64_t r;
    if (__builtin_sub_overflow(scaled_, o.scaled_, &r)) overflow();
    return fromScaled(r);
}

Currency Currency::operator-() const {
    if (scaled_ == INT64_MIN) overflow();
    return fromScaled(-scaled_);
}

Currency Currency::operator*(double factor) const {
    ExactFactor f = exactFactor(factor);
    Wide product;
    // 0.01 (100 units) times 1.017 (1017e-3) is 101700, and 101700 divided half-even by 1000 gives
    // 102 units, or 0.0102.
    if (f.digits == 0 || scaled_ == 0) return Currency{};
    if (__builtin_mul_overflow(Wide(scaled_), f.digits, &product)) overflow();
    Wide scale;
    if (f.exponent >= 0) {
        if (!powerOfTen(f.exponent, scale) || __builtin_mul_overflow(product, scale, &product)) overflow();
        return fromWide(product);
    }
    if (!powerOfTen(-f.exponent, scale)) return Currency{};  // far below the last decimal
    return fromWide(divideHalfEven(product, scale));
}

Currency Currency::operator/(double divisor) const {
    if (divisor == 0) throw RuntimeError(11);
    ExactFactor f = exactFactor(divisor);
    if (scaled_ == 0) return Currency{};
    Wide numerator = scaled_, denominator = f.digits, scale;
    // divideHalfEven needs a positive denominator, so the divisor's sign moves to the numerator; a
    // negative exponent scales the numerator instead, so 1 unit / 0.5 becomes 10 / 5, giving 2
    // units.
    if (denominator < 0) { denominator = -denominator; numerator = -numerator; }
    if (f.exponent < 0) {
        if (!powerOfTen(-f.exponent, scale) || __builtin_mul_overflow(numerator, scale, &numerator)) overflow();
    } else if (!powerOfTen(f.exponent, scale) || __builtin_mul_overflow(denominator, scale, &denominator)) {
        return Currency{};  // far below the last decimal
    }
    return fromWide(divideHalfEven(numerator, denominator));
}

Currency& Currency::operator+=(Currency o) { return *this = *this + o; }
Currency& Currency::operator-=(Currency o) { return *this = *this - o; }

}  // namespace vb
