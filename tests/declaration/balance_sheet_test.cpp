/*
 * Checks the balance-sheet totals of both columns, 330 to 358 and 430 to 458, on the form and on
 * the view. The checks type texts into boxes and run the eight totals in recalculation order.
 * Deduction boxes subtract by size whether they are typed plain or in parentheses. A total with no
 * input stays empty, while 356 and 358 show "0".
 */
#include <gtest/gtest.h>

#include "box_harness.h"

using namespace declaration;

namespace {

// One table row: the box texts to type, then the texts expected afterwards. Boxes left out of the
// expected list go unchecked.
struct TotalsCase {
    const char* name;
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> expected;
};

// Runs the eight totals as the recalculation orders them.
void runTotals(BoxComputations& c) {
    c.Calcular330();
    c.Calcular342();
    c.Calcular356();
    c.Calcular358();
    c.Calcular430();
    c.Calcular442();
    c.Calcular456();
    c.Calcular458();
}

TEST(BalanceSheet, TotalsOfBothColumns) {
    // Worked example for "equity deductions by size": 10000-2000-500 gives 7,500. For "negative
    // equity", 358 = 1,000-1,500 = (500). For the adjusted column, 700-200 gives 500, and 458 =
    // 50+25 gives 75.
    const TotalsCase cases[] = {
        {"new declaration", {}, {{330, ""}, {342, ""}, {356, "0"}, {358, "0"}, {430, ""}, {442, ""}}},
        {"one asset", {{300, "1000"}}, {{330, "1,000"}, {430, ""}}},
        {"a zero is not empty", {{300, "0"}}, {{330, "0"}}},
        {"depreciation alone, edit form", {{328, "5000"}}, {{330, "(5,000)"}}},
        {"depreciation alone, display form", {{328, "(5,000)"}}, {{330, "(5,000)"}}},
        {"assets less depreciation", {{300, "3000"}, {328, "(5,000)"}}, {{330, "(2,000)"}}},
        {"signed asset counts with its sign", {{301, "-500"}, {302, "2,000"}}, {{330, "1,500"}}},
        {"equity deductions by size", {{344, "10000"}, {353, "(2,000)"}, {355, "500"}},
         {{342, ""}, {356, "7,500"}, {358, "7,500"}}},
        {"negative equity lowers 358", {{331, "1,000"}, {355, "1500"}},
         {{342, "1,000"}, {356, "(1,500)"}, {358, "(500)"}}},
        {"negative liabilities show a minus", {{331, "-1234"}}, {{342, "-1,234"}, {358, "(1,234)"}}},
        {"adjusted column alone", {{400, "700"}, {428, "(200)"}, {431, "50"}, {444, "25"}},
         {{330, ""}, {430, "500"}, {442, "50"}, {456, "25"}, {458, "75"}, {358, "0"}}},
    };
    for (const TotalsCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case runs on a fresh harness of each variant, so the view must total exactly as the
        // form does.
        for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
            boxtest::Harness h(variant);
            for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
            runTotals(h.calc);
            for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
        }
    }
}

TEST(BalanceSheet, ClearingTheLastAssetEmptiesTheTotal) {
    boxtest::Harness h(FormVariant::Frm938);
    h.set({{300, "1000"}});
    h.calc.Calcular330();
    EXPECT_EQ(h.text(330), "1,000");
    // Emptying the only input returns 330 to empty rather than to "0".
    h.set({{300, ""}});
    h.calc.Calcular330();
    EXPECT_EQ(h.text(330), "");
}

}  // namespace
