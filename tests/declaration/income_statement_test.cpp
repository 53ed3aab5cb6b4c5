/*
 * Checks the income statement's chain of box computations. runChain calls the six Calcular steps
 * in a fixed order. Each case types boxes into a fresh boxtest::Harness for both form variants and
 * compares the formatted texts of the boxes that result. A second test records the Change events
 * to check the order in which profit, loss and the copies into 100 and 101 are written.
 */
#include <gtest/gtest.h>

#include "box_harness.h"

using namespace declaration;

namespace {

// The steps run from 463 down to 492/493, the order of the boxes they fill. In the cases below,
// 466 follows from 463, 484 from 470, 487 from 484 and 492 from 487.
void runChain(BoxComputations& c) {
    c.Calcular463();
    c.Calcular466y467();
    c.Calcular470y471();
    c.Calcular484y485();
    c.Calcular487y489();
    c.Calcular492y493();
}

struct ChainCase {
    const char* name;
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> expected;
};

TEST(IncomeStatement, ChainDownToTheResultAndTheCopiesInto100And101) {
    // A result goes to its profit box or, in parentheses, to its loss box; the other side shows
    // "0" or "(0)". In the loss case, 9,500 - 6,000 = 3,500 in 466, and 3,500 - 1,000 - 4,000 =
    // -1,500 gives 470 "0" and 471 "(1,500)". The "(4,000)" typed in 469 counts the same as
    // "4000". In the last case, 5,000 - 500 = 4,500 (487, copied to 100), and 4,500 - 1,500 =
    // 3,000 (492).
    const ChainCase cases[] = {
        {"sales alone",
         {{461, "10000"}},
         {{463, "10,000"}, {466, "10,000"}, {467, "(0)"}, {470, "10,000"}, {471, "(0)"},
          {484, "10,000"}, {485, "(0)"}, {487, "10,000"}, {489, "(0)"}, {492, "10,000"},
          {493, "(0)"}, {100, "10,000"}, {101, "(0)"}}},
        {"nothing typed: zeros, never empty",
         {},
         {{463, "0"}, {466, "0"}, {467, "(0)"}, {470, "0"}, {471, "(0)"}, {484, "0"},
          {485, "(0)"}, {487, "0"}, {489, "(0)"}, {492, "0"}, {493, "(0)"}, {100, "0"},
          {101, "(0)"}}},
        {"returns above sales give net sales 0",
         {{461, "500"}, {462, "800"}},
         {{463, "0"}, {466, "0"}, {467, "(0)"}}},
        {"operating loss carried down",
         {{461, "9,500"}, {464, "6000"}, {468, "1000"}, {469, "(4,000)"}},
         {{463, "9,500"}, {466, "3,500"}, {467, "(0)"}, {470, "0"}, {471, "(1,500)"},
          {484, "0"}, {485, "(1,500)"}, {487, "0"}, {489, "(1,500)"}, {492, "0"},
          {493, "(1,500)"}, {100, "0"}, {101, "(1,500)"}}},
        {"signs of the texts never matter",
         {{461, "1000"}, {473, "(300)"}, {472, "300"}},
         {{484, "1,000"}}},
        {"REI positive adds, negative subtracts",
         {{461, "1000"}, {481, "200"}, {483, "(50)"}},
         {{484, "1,150"}}},
        {"profit sharing and tax",
         {{461, "5000"}, {486, "(500)"}, {490, "1,500"}},
         {{487, "4,500"}, {492, "3,000"}, {493, "(0)"}, {100, "4,500"}}},
    };
    for (const ChainCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Both variants must give the same texts from the same inputs.
        for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
            boxtest::Harness h(variant);
            for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
            runChain(h.calc);
            for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
        }
    }
}

TEST(IncomeStatement, ProfitBoxIsWrittenBeforeLossBoxAnd100Before101) {
    boxtest::Harness h(FormVariant::Frm938);
    std::vector<int> order;
    h.boxes.elements().Change = [&](int n) { order.push_back(n); };
    h.set({{484, "1000"}});
    // Typing 484 through set fires Change too; only the writes of Calcular487y489 are compared.
    order.clear();
    h.calc.Calcular487y489();
    EXPECT_EQ(order, (std::vector<int>{487, 489, 100, 101}));
}

}  // namespace
