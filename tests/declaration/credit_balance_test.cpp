/*
 * Checks Calcular505_138y139 from a table of cases: each case types box texts into a fresh
 * harness, runs the routine once and compares the resulting texts. On Frm938 the test also checks
 * whether the adjustment boxes 140, 141 and 145 end up open (enabled, white) or closed (disabled,
 * grey). The same table then runs on Frm938E, where those boxes must stay enabled, locked and grey
 * in every case. Two more tests show that the stability answer has no effect and that nested runs
 * started from change events agree with a single run.
 */
#include <gtest/gtest.h>

#include "box_harness.h"

using namespace declaration;

namespace {

struct BalanceCase {
    const char* name;
    // Copied into h.ctx.isLoading. With a balance in favour it decides whether typed 140, 141 and
    // 145 are emptied or kept. When they are kept, 505 takes the 40 of box 140 instead of 0.
    bool loading;
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> expected;
    // The state the routine must leave. The Frm938 test first sets the opposite state, so a
    // routine that writes nothing fails.
    bool adjustmentsOpen;  // 140, 141 and 145 enabled and white on Frm938
};

// Worked numbers: in "balance owed", 1,000 less credits 300 and 200 gives 500 in 139 and 505. With
// 128 at (1,750), 1,000 - 300 - 1,750 = -1,050, shown (1,050) in 138, with 139 and 505 at 0. A
// typed 140 survives only when 483 holds a value, then adds to 505: 2,000 + 75 = 2,075. A credit
// typed "300" without parentheses adds (1,300); "(300)" subtracts (700).
const BalanceCase kCases[] = {
    {"all empty", false, {}, {{138, "0"}, {139, "0"}, {505, "0"}}, true},
    {"balance owed", false,
     {{504, "1,000"}, {127, "(300)"}, {128, "(200)"}, {481, "5,000"}},
     {{138, "0"}, {139, "500"}, {505, "500"}}, true},
    {"balance owed plus update", false,
     {{504, "1,000"}, {127, "(300)"}, {128, "(200)"}, {481, "5,000"}, {140, "40"}},
     {{138, "0"}, {139, "500"}, {140, "40"}, {505, "540"}}, true},
    {"balance in favour", false,
     {{504, "1,000"}, {127, "(300)"}, {128, "(1,750)"}, {481, "5,000"}, {140, "40"},
      {141, "(10)"}, {145, "5"}},
     {{138, "(1,050)"}, {139, "0"}, {140, ""}, {141, ""}, {145, ""}, {505, "0"}}, false},
    {"balance in favour while loading", true,
     {{504, "1,000"}, {127, "(300)"}, {128, "(1,750)"}, {481, "5,000"}, {140, "40"},
      {141, "(10)"}, {145, "5"}},
     {{138, "(1,050)"}, {139, "0"}, {140, "40"}, {141, "(10)"}, {145, "5"}, {505, "40"}}, false},
    {"no REI empties 140 even while loading", true,
     {{504, "2,000"}, {140, "75"}},
     {{139, "2,000"}, {140, ""}, {505, "2,000"}}, true},
    {"no REI empties 140", false,
     {{504, "2,000"}, {140, "75"}},
     {{139, "2,000"}, {140, ""}, {505, "2,000"}}, true},
    {"negative REI counts by size", false,
     {{504, "2,000"}, {483, "(10)"}, {140, "75"}},
     {{139, "2,000"}, {140, "75"}, {505, "2,075"}}, true},
    {"credit in edit form counts positive", false,
     {{504, "1,000"}, {127, "300"}},
     {{139, "1,300"}, {505, "1,300"}}, true},
    {"credit in display form counts negative", false,
     {{504, "1,000"}, {127, "(300)"}},
     {{139, "700"}, {505, "700"}}, true},
};

TEST(CreditBalance, BoxesAndAdjustmentsOnTheDeclarationForm) {
    for (const BalanceCase& tc : kCases) {
        SCOPED_TRACE(tc.name);
        boxtest::Harness h(FormVariant::Frm938);
        for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
        // Start from the opposite state to see the routine set it.
        for (int n : {140, 141, 145}) {
            h.boxes.setEnabled(n, !tc.adjustmentsOpen);
            h.boxes.setBackColor(n, tc.adjustmentsOpen ? colors::Grey : colors::White);
        }
        // Set after the inputs are typed, so typing them is not treated as loading.
        h.ctx.isLoading = tc.loading;
        h.calc.Calcular505_138y139();
        for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
        for (int n : {140, 141, 145}) {
            EXPECT_EQ(h.boxes(n).enabled(), tc.adjustmentsOpen) << n;
            EXPECT_EQ(h.boxes(n).backColor(), tc.adjustmentsOpen ? colors::White : colors::Grey);
        }
    }
}

TEST(CreditBalance, TheViewComputesTheSameTextsAndTouchesNoState) {
    for (const BalanceCase& tc : kCases) {
        SCOPED_TRACE(tc.name);
        boxtest::Harness h(FormVariant::Frm938E);
        for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
        h.ctx.isLoading = tc.loading;
        h.calc.Calcular505_138y139();
        for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
        // Every case, including the balance-in-favour ones, expects the same locked grey state
        // here, so the view never opens or closes the adjustment boxes.
        for (int n : {140, 141, 145}) {
            EXPECT_TRUE(h.boxes(n).enabled());
            EXPECT_TRUE(h.boxes(n).locked());
            EXPECT_EQ(h.boxes(n).backColor(), colors::Grey);
        }
    }
}

TEST(CreditBalance, StabilityAnswerDoesNotMatter) {
    std::string texts[2];
    int i = 0;
    // Both answers start from the same boxes, and the texts of 138, 139 and 505 are joined into
    // one string per answer. Equal strings mean OptConvEstab takes no part in the result.
    for (auto answer : {OptionChoice::Index0, OptionChoice::Index1}) {
        boxtest::Harness h(FormVariant::Frm938);
        h.ctx.answers[RegimeQuestion::OptConvEstab] = answer;
        h.set({{504, "1,000"}, {128, "(1,750)"}});
        h.calc.Calcular505_138y139();
        texts[i++] = h.text(138) + "|" + h.text(139) + "|" + h.text(505);
    }
    EXPECT_EQ(texts[0], texts[1]);
}

// A stand-in for the recalculation: boxes 139, 140, 141 and 145 route back
// into the routine, so nested runs happen inside its writes.
TEST(CreditBalance, NestedRunsLeave505EqualTo139PlusFinal140) {
    boxtest::Harness h(FormVariant::Frm938);
    h.set({{504, "1,000"}, {127, "(300)"}, {128, "(1,750)"}, {481, "5,000"}, {140, "40"}});
    int runs = 0;
    h.boxes.elements().Change = [&](int n) {
        if (n == 139 || n == 140 || n == 141 || n == 145) {
            ++runs;
            h.calc.Calcular505_138y139();
        }
    };
    h.calc.Calcular505_138y139();
    // A non-zero count proves at least one nested run happened. The final texts match the
    // non-nested "balance in favour" case: 140 is emptied and 505 is 0.
    EXPECT_GT(runs, 0);
    EXPECT_EQ(h.text(138), "(1,050)");
    EXPECT_EQ(h.text(139), "0");
    EXPECT_EQ(h.text(140), "");
    EXPECT_EQ(h.text(505), "0");
}

}  // namespace
