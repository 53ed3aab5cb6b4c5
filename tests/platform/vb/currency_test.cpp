/*
 * Checks Currency, a value held as a 64-bit integer scaled by 10000 so that four decimals stay
 * exact. Conversion from a double or from text rounds halves to even, and sums and differences are
 * exact. Products and quotients by a double land back on four decimals. Overflow, bad text and
 * division by zero raise numbered RuntimeErrors.
 */
#include "platform/vb/currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

// Returns the number of the RuntimeError the action throws, or 0 when it throws none; other
// exceptions pass through.
int errorNumberOf(auto&& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number;
    }
    return 0;
}

TEST(Currency, FromDoubleRoundsHalvesToEven) {
    // The value times 10000 is rounded to an integer. 1.00015 gives 10001.5, which goes to the
    // even 10002, and 1.00025 gives 10002.5, which also goes to 10002. 922337203685477 is the
    // largest whole value whose scaled form fits in int64_t.
    const struct {
        double value;
        int64_t scaled;
    } cases[] = {
        {1.00005, 10000},   {1.00015, 10002},  {1.00025, 10002},   {-1.00005, -10000},
        {-1.00015, -10002}, {1.04549, 10455},  {0.1, 1000},        {12.3456, 123456},
        {0.00004, 0},       {0.00006, 1},      {-0.0, 0},
        {999999999999.0, 9999999999990000},    {-999999999999.0, -9999999999990000},
        {922337203685477.0, 9223372036854770000},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).scaled(), c.scaled) << c.value;
}

TEST(Currency, ArithmeticIsExactOnFourDecimals) {
    Currency a = Currency::fromDouble(0.1), b = Currency::fromDouble(0.2);
    EXPECT_EQ(a + b, Currency::fromDouble(0.3));
    EXPECT_EQ((b - a).scaled(), 1000);
    EXPECT_EQ((-a).scaled(), -1000);
    Currency sum;
    // A thousand additions of 0.0001 equal 0.1 exactly, which repeated double sums would not
    // guarantee.
    for (int i = 0; i < 1000; ++i) sum += Currency::fromDouble(0.0001);
    EXPECT_EQ(sum, Currency::fromDouble(0.1));
    sum -= Currency::fromDouble(0.1);
    EXPECT_EQ(sum.scaled(), 0);
    EXPECT_LT(Currency::fromDouble(-1), Currency::fromDouble(0.5));
    // products and quotients land on four decimals, halves to even
    EXPECT_EQ((Currency::fromDouble(1) * 0.00005).scaled(), 0);
    EXPECT_EQ((Currency::fromDouble(3) * 0.00005).scaled(), 2);
    EXPECT_EQ((Currency::fromDouble(1000) * 1.046).scaled(), 10460000);
    EXPECT_EQ((Currency::fromDouble(1) / 3).scaled(), 3333);
    EXPECT_EQ((Currency::fromDouble(999999999999.0) * 1.017).toText(), "1016999999998.983");
    EXPECT_EQ((Currency::fromDouble(-2.5) * 1.017).toText(), "-2.5425");
    EXPECT_EQ((Currency::fromDouble(1) * 1e-30).scaled(), 0);
    EXPECT_EQ((Currency::fromDouble(10) / -4).scaled(), -25000);
    EXPECT_EQ((Currency::fromDouble(1) / 0.0001).toText(), "10000");
    EXPECT_EQ((Currency::fromDouble(0.0003) / 2).scaled(), 2);
    EXPECT_EQ((Currency::fromDouble(0.0005) / 2).scaled(), 2);
    EXPECT_EQ((Currency::fromDouble(-0.0007) / 2).scaled(), -4);
    EXPECT_EQ((Currency::fromDouble(5) / 1e30).scaled(), 0);
    EXPECT_DOUBLE_EQ(Currency::fromDouble(12.3456).toDouble(), 12.3456);
}

TEST(Currency, Text) {
    const struct {
        int64_t scaled;
        const char* text;
    } cases[] = {
        {12340000, "1234"}, {-5000, "-0.5"}, {123456, "12.3456"}, {0, "0"}, {1, "0.0001"},
        {-10, "-0.001"},    {9999999999990000, "999999999999"},
        {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromScaled(c.scaled).toText(), c.text);
    EXPECT_EQ(Currency::fromText("(1,234.5)").scaled(), -12345000);
    // 1.04545 scales to 10454.5, which goes to the even 10454.
    EXPECT_EQ(Currency::fromText(" 1.04545 ").scaled(), 10454);
    EXPECT_EQ(errorNumberOf([] { Currency::fromText("abc"); }), 13);
}

TEST(Currency, OverflowAndDivisionByZero) {
    // The scaled range is that of int64_t, so negating the minimum overflows just as adding one to
    // the maximum does. 1e15 scales to 1e19, past the maximum of about 9.22e18.
    const Currency max = Currency::fromScaled(std::numeric_limits<int64_t>::max());
    const Currency min = Currency::fromScaled(std::numeric_limits<int64_t>::min());
    const Currency one = Currency::fromDouble(1);
    EXPECT_EQ(errorNumberOf([&] { (void)(max + one); }), 6);
    EXPECT_EQ(errorNumberOf([&] { (void)(min - one); }), 6);
    EXPECT_EQ(errorNumberOf([&] { (void)(-min); }), 6);
    EXPECT_EQ(errorNumberOf([&] { (void)(max * 2.0); }), 6);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e15); }), 6);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); }), 6);
    // Dividing by zero gives error 11, not the overflow error.
    EXPECT_EQ(errorNumberOf([&] { (void)(one / 0.0); }), 11);
}

}  // namespace
}  // namespace vb
