#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// Fixed point with four decimals (the language's Currency): an int64 scaled
// by 10,000. Conversion from double rounds halves to even; overflow is
// RuntimeError 6.
class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static Currency fromDouble(double value);
    static constexpr Currency fromScaled(int64_t scaled) { Currency c; c.scaled_ = scaled; return c; }
    // Reads a text as CDbl does; RuntimeError 13 when it is no number.
    static Currency fromText(std::string_view text);

    constexpr int64_t scaled() const { return scaled_; }
    double toDouble() const;
    // Plain decimal text without trailing zeros: "1234", "-0.5", "12.3456".
    std::string toText() const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);

    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t scaled_ = 0;
};

}  // namespace vb
