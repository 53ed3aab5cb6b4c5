/*
 * Checks RucCheckDigit against hand-worked sums of the first ten digits, each digit weighted:
 * modulo 11, eleven minus the remainder, with 10 folded to 0 and 11 to 1. Anything that is not
 * exactly ten digits gives -1.
 */
#include "suite/ruc.h"

#include <gtest/gtest.h>

namespace {

TEST(RucCheckDigit, ModuloElevenWithItsTwoFoldedRemainders) {
    struct Case {
        const char* first10;
        int digit;
    } cases[] = {
        {"2000100000", 5},  // 2*5 + 1*7 = 17, 11 - 6
        {"1000211000", 3},  // 5 + 14 + 6 + 5 = 30, 11 - 8
        {"2054321098", 7},  // 114, 11 - 4
        {"2000000000", 1},  // 10, 11 - 10
        {"0000000006", 0},  // 12, 11 - 1 = 10 folds to 0
        {"0000000000", 1},  // 0, 11 - 0 = 11 folds to 1
        {"200010000", -1},
        {"20001000001", -1},
        {"20001O0000", -1},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(suite::RucCheckDigit(c.first10), c.digit) << c.first10;
}

}  // namespace
