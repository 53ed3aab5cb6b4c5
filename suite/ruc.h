#pragma once
#include <string_view>

namespace suite {

// The check digit of a RUC from its first ten digits, by the modulo-11 rule:
// the digits weighted 5,4,3,2,7,6,5,4,3,2 are added, r = 11 - sum % 11, and
// r = 10 gives 0, r = 11 gives 1. Returns -1 unless `first10` is exactly ten
// decimal digits.
int RucCheckDigit(std::string_view first10);

}  // namespace suite
