#pragma once
#include <string>
#include <string_view>

namespace vb {

// A number as decimal digits: value = (neg ? -1 : 1) * 0.digits * 10^point.
// Built from the shortest text that reads back as the same double, so that
// rounding works on the digits a user sees (1.0455 rounds to 1.046).
struct Decimal {
    bool neg = false;
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;       // digits before the decimal point

    static Decimal fromDouble(double value);
    bool isZero() const { return digits.empty(); }

    enum class Halves { AwayFromZero, ToEven };
    // Rounds to `decimals` places (a negative count rounds left of the point).
    void round(int decimals, Halves halves);

    // Integer digits ("" for a value below one) and exactly `decimals`
    // fraction digits, zero-padded; call after round(decimals, ...).
    std::string integerDigits() const;
    std::string fractionDigits(int decimals) const;

    double toDouble() const;
};

// Reads a whole text as a number the way CDbl does: blanks around, a
// leading sign, grouping commas, one decimal point, an exponent, or an
// amount in parentheses meaning negative. False when it is no number.
bool ParseNumberText(std::string_view text, double& out);

}  // namespace vb
