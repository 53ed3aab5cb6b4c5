/*
 * Checks the number and date conversions against fixed tables. Val reads only the leading number
 * of a text, while CDbl and IsNumeric take the whole text. Str, CStr and NumberText turn a double
 * into text in three styles. CInt and CLng round halves to even within their ranges, and IsDate
 * accepts only real day/month/year dates. Failures surface as RuntimeError, whose number the tests
 * compare.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

TEST(Val, ReadsTheLeadingNumber) {
    // Blanks anywhere are skipped, so "1 2" reads 12 and "- 5" reads -5. A comma, a second point,
    // a second sign or a parenthesis ends the number. A "d" works as an exponent like "e", so
    // "1d2" is 100. An exponent with no digits, as in "1e" or "1e+", is dropped, leaving 1.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1,234", 1},     {"06", 6},      {"abc", 0},     {" 12", 12},     {"1 2", 12},
        {"-5", -5},       {"1.5e2", 150}, {"", 0},        {"12abc", 12},   {".5", 0.5},
        {"- 5", -5},      {"+3", 3},      {"--5", 0},     {"1e", 1},       {"1e+", 1},
        {"2.5E-1", 0.25}, {"1d2", 100},   {"\t7\n", 7},   {"3.14.15", 3.14}, {"(5)", 0},
        {"-0", 0},        {"999999999999", 999999999999.0}, {"1.2.3", 1.2}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
    // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign is checked separately: Val gives a positive
    // zero for "-0".
    EXPECT_FALSE(std::signbit(Val("-0")));
}

// A number past the double range is error 6 rather than infinity, while CDbl below treats the same
// text as not numeric.
TEST(Val, NumberBeyondDoubleIsOverflow) {
    try {
        Val("1e400");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

TEST(Str, LeadingBlankForNonNegative) {
    // Non-negative values get a leading blank where a minus would stand, and no zero precedes the
    // point. Up to fifteen significant digits print plainly, so 1/3 shows fifteen threes. 0.00001
    // and 1e15 switch to E notation with a signed two-digit exponent.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {1234.5, " 1234.5"},
        {999999999999.0, " 999999999999"},
        {1.0 / 3, " .333333333333333"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {1e15, " 1E+15"},
        {999999999999999.0, " 999999999999999"},
        {-1.5e20, "-1.5E+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.expected) << c.value;
}

// CStr drops the leading blank and writes a 0 before the point, but keeps the same E notation for
// large values.
TEST(CStr, NoBlankAndAZeroBeforeThePoint) {
    EXPECT_EQ(CStr(5), "5");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(-0.5), "-0.5");
    EXPECT_EQ(CStr(-0.0), "0");
    EXPECT_EQ(CStr(1234.5), "1234.5");
    EXPECT_EQ(CStr(1e20), "1E+20");
}

// Unlike Str, no exponent is used, and as many digits appear as the double needs: 1e20 prints all
// twenty-one digits and 0.1 + 0.2 prints seventeen significant digits.
TEST(NumberText, ShortestPlainText) {
    EXPECT_EQ(NumberText(1234), "1234");
    EXPECT_EQ(NumberText(-0.5), "-0.5");
    EXPECT_EQ(NumberText(1.0455), "1.0455");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(999999999999.0), "999999999999");
    EXPECT_EQ(NumberText(1e20), "100000000000000000000");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.30000000000000004");
}

TEST(CIntCLng, HalvesToEven) {
    // Each case is checked with both functions, so every value lies inside the smaller CInt range.
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -32768.5 gives -32768. 2.5001
    // is past the half and gives 3.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0},      {1.5, 2},        {2.5, 2},        {3.5, 4},           {-2.5, -2},
        {-3.5, -4},    {2.4999, 2},     {2.5001, 3},     {32767.4, 32767},   {-32768.5, -32768},
        {-32768, -32768}, {0, 0},       {-0.4, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CLng(100000.5), 100000);
}

TEST(CIntCLng, OutOfRangeIsOverflow) {
    // CInt holds -32768 to 32767 after rounding. 32767.5 rounds to the even 32768 and fails, and
    // -32768.6 rounds to -32769 and fails. NaN and infinity fail the same way, with the same
    // number and description.
    const double tooBigForInt[] = {32767.5, 32768, -32768.6, -40000, 1e300,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()};
    for (double v : tooBigForInt) {
        try {
            CInt(v);
            ADD_FAILURE() << v << " gave no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number, 6);
            EXPECT_EQ(e.description, "Desbordamiento");
        }
    }
    // CLng fails once the rounded value leaves the 32-bit range; 2147483647.5 rounds to the even
    // 2147483648.
    EXPECT_THROW(CLng(2147483647.5), RuntimeError);
    EXPECT_THROW(CLng(-2147483649.0), RuntimeError);
}

TEST(CDblIsNumeric, WholeTextAsANumber) {
    // The whole text must be a number, though blanks around it are allowed. Commas may group
    // digits, and a value in parentheses is negative, so "(1,234)" is -1234. A sign is not allowed
    // inside the parentheses. Any text that fails IsNumeric makes CDbl throw error 13, and "1e400"
    // counts as not numeric.
    const struct {
        const char* text;
        bool numeric;
        double value;
    } cases[] = {
        {"12", true, 12},           {" 12 ", true, 12},        {"1,234", true, 1234},
        {"1,234,567.5", true, 1234567.5},                        {"(5)", true, -5},
        {"(1,234)", true, -1234},   {"-5", true, -5},           {"+5", true, 5},
        {"- 5", true, -5},          {"1.5", true, 1.5},         {".5", true, 0.5},
        {"5.", true, 5},            {"1e3", true, 1000},        {"1E-2", true, 0.01},
        {"(0)", true, 0},           {"-0", true, 0},
        {"", false, 0},             {" ", false, 0},           {"abc", false, 0},
        {"12abc", false, 0},        {"1 2", false, 0},         {".", false, 0},
        {"-", false, 0},            {"()", false, 0},          {"(-5)", false, 0},
        {",5", false, 0},           {"1e", false, 0},          {"1.2.3", false, 0},
        {"(5", false, 0},           {"5)", false, 0},          {"--5", false, 0},
        {"1e400", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
        if (c.numeric) {
            EXPECT_EQ(CDbl(c.text), c.value) << '"' << c.text << '"';
        } else {
            try {
                CDbl(c.text);
                ADD_FAILURE() << '"' << c.text << "\" read as a number";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number, 13);
            }
        }
    }
    EXPECT_FALSE(std::signbit(CDbl("-0")));
}

TEST(IsDate, RealCalendarDays) {
    // Dates are day/month/year with a four-digit year, and a one-digit day or month and outer
    // blanks are accepted. 29/02 is valid in 2000 and 2004 but not in 2001 or 1900, and the year
    // 0000 is refused.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"31/12/2000", true},  {"01/01/2001", true},  {"29/02/2000", true},  {"29/02/2004", true},
        {"29/02/2001", false}, {"29/02/1900", false}, {"30/02/2000", false}, {"31/04/2000", false},
        {"31/05/2000", true},  {"32/01/2000", false}, {"00/01/2000", false}, {"01/00/2000", false},
        {"01/13/2000", false}, {"1/2/2000", true},    {" 15/06/2000 ", true}, {"__/__/____", false},
        {"", false},           {"15/06", false},      {"15/06/00", false},   {"15-06-2000", false},
        {"15/06/2000/1", false}, {"a5/06/2000", false}, {"15/06/20000", false}, {"01/01/0000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDate(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vb
