/*
 * Feeds displayed date texts, masks included, to ValidaPeriodo and ValidaPer with today fixed at
 * 15/03/2001, and checks compactDate's reordering.
 */
#include <gtest/gtest.h>

#include "declaration/valida_periodo.h"

namespace {

using declaration::ValidaPer;
using declaration::ValidaPeriodo;

struct DateCase {
    const char* text;
    bool periodo;
    bool per;
};

class DateChecks : public testing::TestWithParam<DateCase> {};

// "Today" is 15/03/2001.
TEST_P(DateChecks, AnswersOnTheDisplayedText) {
    const DateCase& c = GetParam();
    const vb::DateTime today{2001, 3, 15};
    EXPECT_EQ(ValidaPeriodo(c.text), c.periodo) << c.text;
    EXPECT_EQ(ValidaPer(c.text, today), c.per) << c.text;
}

// periodo is true only within 2000, and the table accepts 00/02/2000 and 31/02/2000 while refusing
// 00/01/2000 and 32/12/2000. per runs from 01/01/1850 through today and refuses month 00 or 13,
// 16/03/2001 and unfilled masks.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateChecks,
    testing::Values(DateCase{"__/__/____", false, false}, DateCase{"15/06/2___", false, false},
                    DateCase{"01/01/2000", true, true}, DateCase{"15/06/2000", true, true},
                    DateCase{"31/12/2000", true, true}, DateCase{"31/12/1999", false, true},
                    DateCase{"01/01/2001", false, true}, DateCase{"00/01/2000", false, true},
                    DateCase{"00/02/2000", true, true}, DateCase{"31/02/2000", true, true},
                    DateCase{"32/12/2000", false, true}, DateCase{"15/13/2000", false, false},
                    DateCase{"15/00/2000", false, false}, DateCase{"01/01/1850", false, true},
                    DateCase{"31/12/1849", false, false}, DateCase{"15/03/2001", false, true},
                    DateCase{"16/03/2001", false, false}, DateCase{"00/00/0000", false, false},
                    DateCase{"10/05/1975", false, true}));

TEST(CompactDate, OrdersYearMonthDay) {
    EXPECT_EQ(declaration::compactDate("15/06/2000"), "20000615");
    // Mask underscores are carried through unchanged.
    EXPECT_EQ(declaration::compactDate("__/__/____"), "________");
}

}  // namespace
