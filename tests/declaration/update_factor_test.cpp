/*
 * Checks the update-factor arithmetic. MonthFactor divides a December index by a month's index and
 * rounds twice. UpdatedAmount applies a factor to an amount and rounds halves away from zero.
 * PaymentMonth turns a year and a month count into yyyymm text. UpdateFactors and
 * December2000Index read index rows that the harness stores in its database.
 */
#include <gtest/gtest.h>

#include "box_harness.h"
#include "declaration/update_factor.h"

using namespace declaration;

namespace {

vb::Currency cur(double v) { return vb::Currency::fromDouble(v); }

// Worked row: 105 / 103.3 = 1.016456, which rounds to 1.0165 and then to 1.017, so scaled() is
// 10170. A zero on either side gives 0 rather than failing.
TEST(UpdateFactor, RoundsToFourDecimalsThenThree) {
    struct Row {
        double december, month;
        long long scaled;
    } rows[] = {
        {105, 103.3, 10170},      // 1.016456 -> 1.0165 -> 1.017
        {104.549, 100, 10460},    // 1.04549 -> 1.0455 -> 1.046
        {100, 100, 10000},
        {100.0, 104.5, 9570},     // 0.956938 -> 0.9569 -> 0.957
        {0, 103.3, 0},            // December index missing
        {105, 0, 0},              // an index of 0 cannot divide
    };
    for (const Row& r : rows)
        EXPECT_EQ(MonthFactor(cur(r.december), r.month).scaled(), r.scaled) << r.december << "/" << r.month;
}

// 1.0050 × 100 is 100.5 and becomes 101, while −100.5 becomes −101, so halves go away from zero
// rather than up.
TEST(UpdateFactor, UpdatedAmountRoundsHalvesAway) {
    EXPECT_EQ(UpdatedAmount(vb::Currency::fromScaled(10170), 1000), 1017);
    EXPECT_EQ(UpdatedAmount(vb::Currency::fromScaled(10230), 1000), 1023);
    EXPECT_EQ(UpdatedAmount(vb::Currency::fromScaled(10050), 100), 101);    // 100.5
    EXPECT_EQ(UpdatedAmount(vb::Currency::fromScaled(10050), -100), -101);
    EXPECT_EQ(UpdatedAmount(vb::Currency::fromScaled(0), 5000), 0);
}

// Counts past 12 roll into the next year: 13 gives 200101 and 15 gives 200103.
TEST(UpdateFactor, PaymentMonths) {
    EXPECT_EQ(PaymentMonth("2000", 1), "200001");
    EXPECT_EQ(PaymentMonth("2000", 12), "200012");
    EXPECT_EQ(PaymentMonth("2000", 13), "200101");
    EXPECT_EQ(PaymentMonth("2000", 15), "200103");
}

// Rows " 100 ", "0" and "abc" show that blanks are trimmed and that a zero or unreadable index
// counts as missing.
TEST(UpdateFactor, FifteenFactorsFromList975) {
    boxtest::Harness h(FormVariant::Frm938);
    h.addIndex("200001", " 100 ");
    h.addIndex("200002", "0");       // cannot divide: as a missing month
    h.addIndex("200003", "abc");
    h.addIndex("200012", "105");
    h.addIndex("200101", "1");       // months of 2001 are never looked up
    db::Database& db = *h.state.gDB;

    // With the flag false, every factor is 1.0000 (10000), whatever the December index is.
    const auto none = UpdateFactors(db, cur(105), false);
    for (const auto& f : none) EXPECT_EQ(f.scaled(), 10000);

    // January is 105 / 100 = 1.05 (10500) and December is 105 / 105 = 1. Entries 12 to 14 stay
    // 10000 instead of 105 / 1, which would read 1050000.
    const auto f = UpdateFactors(db, December2000Index(db), true);
    EXPECT_EQ(f[0].scaled(), 10500);
    EXPECT_EQ(f[1].scaled(), 0);
    EXPECT_EQ(f[2].scaled(), 0);
    EXPECT_EQ(f[3].scaled(), 0);      // no row
    EXPECT_EQ(f[11].scaled(), 10000);
    for (int i = 12; i < 15; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)].scaled(), 10000);

    EXPECT_EQ(MonthIndex(db, "200001"), 100.0);
    EXPECT_FALSE(MonthIndex(db, "200002").has_value());
    EXPECT_FALSE(MonthIndex(db, "200004").has_value());
}

TEST(UpdateFactor, DecemberIndex) {
    boxtest::Harness h(FormVariant::Frm938);
    // An empty database gives 0. Blanks around " 105.25 " are trimmed before it is read.
    EXPECT_EQ(December2000Index(*h.state.gDB).scaled(), 0);
    h.addIndex("200012", " 105.25 ");
    EXPECT_EQ(December2000Index(*h.state.gDB).scaled(), 1052500);
}

}  // namespace
