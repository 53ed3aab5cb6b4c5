#include "platform/vb/currency.h"

#include <cmath>

#include "platform/vb/convert.h"
#include "platform/vb/decimal.h"
#include "platform/vb/runtime_error.h"

namespace vb {

namespace {
[[noreturn]] void overflow() { throw RuntimeError(6, "Overflow"); }

// Largest magnitude of a scaled value, as a long double bound.
constexpr long double kMaxScaled = 9223372036854775807.0L;

Currency fromScaledLong(long double scaled) {
    if (!std::isfinite(scaled)) overflow();
    long double r = std::nearbyintl(scaled);  // ties to even in the default mode
    if (r >= kMaxScaled || r < -kMaxScaled - 1) overflow();
    return Currency::fromScaled(static_cast<int64_t>(r));
}
}  // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) overflow();
    Decimal d = Decimal::fromDouble(value);
    d.round(4, Decimal::Halves::ToEven);
    if (d.isZero()) return Currency{};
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
    unsigned long long mag = neg ? 0ULL - static_cast<unsigned long long>(scaled_)
                                 : static_cast<unsigned long long>(scaled_);
    std::string out = std::to_string(mag / kScale);
    unsigned long long frac = mag % kScale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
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
    return fromScaledLong(static_cast<long double>(scaled_) * factor);
}

Currency Currency::operator/(double divisor) const {
    if (divisor == 0) throw RuntimeError(11, "Division by zero");
    return fromScaledLong(static_cast<long double>(scaled_) / divisor);
}

Currency& Currency::operator+=(Currency o) { return *this = *this + o; }
Currency& Currency::operator-=(Currency o) { return *this = *this - o; }

}  // namespace vb
