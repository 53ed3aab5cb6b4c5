#pragma once

namespace vb {

// Rounds to `decimals` places, halves away from zero (Format's rule).
double RoundHalfAway(double value, int decimals = 0);

// Rounds to `decimals` places, halves to even (the language's Round and CInt).
double RoundHalfEven(double value, int decimals = 0);

}  // namespace vb
