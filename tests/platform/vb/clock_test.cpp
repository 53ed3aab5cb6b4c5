/*
 * Checks that a fixed clock returns the time it was given, both directly and through Clock, and
 * again after set(). Checks that the system clock's year agrees with localtime_r. Checks that
 * RuntimeError keeps its number beside the text given by what().
 */
#include "platform/vb/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

TEST(Clock, FixedClockGivesWhatItWasSet) {
    FixedClock clock({2001, 4, 30, 10, 15, 0});
    EXPECT_EQ(clock.now(), (DateTime{2001, 4, 30, 10, 15, 0}));
    clock.set({2001, 5, 1, 0, 0, 0});
    const Clock& asClock = clock;
    EXPECT_EQ(asClock.now(), (DateTime{2001, 5, 1, 0, 0, 0}));
    EXPECT_LT((DateTime{2001, 4, 30, 23, 59, 59}), asClock.now());
}

TEST(Clock, SystemClockIsLocalTime) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime now = systemClock().now();
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
}

TEST(RuntimeError, CarriesNumberAndDescription) {
    try {
        throw RuntimeError(3051, "No se puede abrir");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No se puede abrir");
        // A reference dynamic_cast throws if e is not a RuntimeError, so this line also checks the
        // thrown type.
        EXPECT_EQ(dynamic_cast<const RuntimeError&>(e).number, 3051);
    }
}

}  // namespace
}  // namespace vb
