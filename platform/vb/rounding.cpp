/*
 * Rounds a double to a count of places through Decimal, halves away from zero or to even; a
 * non-finite value or a negative count comes back unchanged.
 */
#include "platform/vb/rounding.h"

#include <cmath>

#include "platform/vb/decimal.h"

namespace vb {

namespace {
double roundDecimal(double value, int decimals, Decimal::Halves halves) {
    if (!std::isfinite(value) || decimals < 0) return value;
    Decimal d = Decimal::fromDouble(value);
    d.round(decimals, halves);
    return d.toDouble();
}
}  // namespace

double RoundHalfAway(double value, int decimals) {
    return roundDecimal(value, decimals, Decimal::Halves::AwayFromZero);
}

double RoundHalfEven(double value, int decimals) {
    return roundDecimal(value, decimals, Decimal::Halves::ToEven);
}

}  // namespace vb
