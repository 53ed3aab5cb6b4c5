/*
 * Checks the two decimal rounding helpers against tables of expected results: first each rule
 * alone, then both in the order used for the update factor.
 */
#include "platform/vb/rounding.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(Rounding, HalvesOnTheDecimalDigitsShown) {
    const struct {
        double value;
        int decimals;
        double away;
        // Half to even sends an exact half to its even neighbour, so 0.5, 2.5 and -0.5 go down
        // while 1.5 goes up; away sends every half away from zero.
        double even;
    } cases[] = {
        {0.5, 0, 1, 0},
        {1.5, 0, 2, 2},
        {2.5, 0, 3, 2},
        {-2.5, 0, -3, -2},
        {-0.5, 0, -1, 0},
        {2.4999, 0, 2, 2},
        {1.0455, 3, 1.046, 1.046},
        {1.0445, 3, 1.045, 1.044},
        {1.005, 2, 1.01, 1.0},
        {2.675, 2, 2.68, 2.68},
        {1.04549, 4, 1.0455, 1.0455},
        {1.00005, 4, 1.0001, 1.0},
        {1.00015, 4, 1.0002, 1.0002},
        {999999999999.5, 0, 1000000000000.0, 1000000000000.0},
        {999999999998.5, 0, 999999999999.0, 999999999998.0},
        {0.0004, 3, 0, 0},
        {0.0005, 3, 0.001, 0},
        {9.9995, 3, 10, 10},
        {1234, 2, 1234, 1234},
        {0, 2, 0, 0},
    };
    // 1.005 and 2.675 have no exact binary form, and the expected results treat them as the halves
    // their decimal digits show: 1.005 goes to 1.01 away and to 1.0 even.
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.value, c.decimals), c.away) << c.value << " to " << c.decimals;
        EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.even) << c.value << " to " << c.decimals;
    }
}

// The update factor: four decimals half to even, then three half away.
TEST(Rounding, UpdateFactorInTwoSteps) {
    const struct {
        double quotient;
        double fourPlaces;
        double factor;
    } cases[] = {
        {1.04549, 1.0455, 1.046},
        {1.016456, 1.0165, 1.017},
        {1.04545, 1.0454, 1.045},
        {1.04535, 1.0454, 1.045},
        {1.0, 1.0, 1.0},
        {0.99995, 1.0, 1.0},
        {1.23456789, 1.2346, 1.235},
    };
    for (const auto& c : cases) {
        // Rounding 1.04549 straight to three places would give 1.045; the first step makes it
        // 1.0455, a half, which the second step carries up to 1.046.
        double four = RoundHalfEven(c.quotient, 4);
        EXPECT_EQ(four, c.fourPlaces) << c.quotient;
        EXPECT_EQ(RoundHalfAway(four, 3), c.factor) << c.quotient;
    }
}

}  // namespace
}  // namespace vb
