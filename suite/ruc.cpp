/*
 * Computes a RUC check digit, returning -1 for anything but ten ASCII digits.
 */
#include "suite/ruc.h"

namespace suite {

int RucCheckDigit(std::string_view first10) {
    static constexpr int kPesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    if (first10.size() != 10) return -1;
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        char c = first10[i];
        if (c < '0' || c > '9') return -1;
        sum += (c - '0') * kPesos[i];
    }
    // For example, "1234567890" sums to 195, 195 % 11 is 8, so r is 3.
    int r = 11 - sum % 11;
    if (r == 10) return 0;
    if (r == 11) return 1;
    return r;
}

}  // namespace suite
