/*
 * Checks the 938 form's box calculations through a test harness that holds the boxes, the regime
 * answers and the calculator. Calcular106y107 and Calcular110y111 get typed boxes and their result
 * boxes are compared as displayed text, so thousands commas and the parentheses around losses are
 * part of each expected value. Calcular113 runs over a decision table of answers, kept answers and
 * the Amazonia flag, checking box 113's text and, on Frm938 only, whether it ends locked grey,
 * open white or as it was. Each case builds its own harness, so no box carries over between cases.
 */
#include <gtest/gtest.h>

#include "box_harness.h"

using namespace declaration;

namespace {

using Q = RegimeQuestion;
// The first and second option of a regime question stand for the answers No and Yes.
constexpr auto No = OptionChoice::Index0;
constexpr auto Yes = OptionChoice::Index1;

// Inputs are typed into boxes before the calculation, and expected texts are read from boxes after
// it.
struct BoxCase {
    const char* name;
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> expected;
};

// Profit case: 1,000 + 200 − 300 gives 900 in 106 and "(0)" in 107. The loss case gives 500 − 800
// = −300, so 106 shows "0" and 107 shows "(300)", whether 101 is typed with parentheses or
// without.
TEST(TaxableIncome, NetIncomeAndTaxableIncomePairs) {
    const BoxCase cases[] = {
        {"106/107 all empty", {}, {{106, ""}, {107, ""}}},
        {"106/107 profit", {{100, "1,000"}, {103, "200"}, {105, "(300)"}}, {{106, "900"}, {107, "(0)"}}},
        {"106/107 loss by size", {{100, "500"}, {101, "(800)"}}, {{106, "0"}, {107, "(300)"}}},
        {"106/107 loss in edit form", {{100, "500"}, {101, "800"}}, {{106, "0"}, {107, "(300)"}}},
        {"106/107 zero counts as profit", {{100, "0"}}, {{106, "0"}, {107, "(0)"}}},
    };
    for (const BoxCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A harness per case keeps one case's boxes out of the next.
        boxtest::Harness h(FormVariant::Frm938);
        for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
        h.calc.Calcular106y107();
        for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
    }

    // Example: 106 = 100 less offset losses of 300 gives −200, so 110 shows "0" and 111 shows
    // "(200)". An investment of 1,000 taken from 5,000 leaves 4,000 in 110. Box 110 stays empty
    // when only 107 is filled.
    const BoxCase taxable[] = {
        {"offset losses larger than income", {{106, "100"}, {108, "(300)"}, {107, "(0)"}},
         {{110, "0"}, {111, "(200)"}}},
        {"a loss of the year", {{106, "0"}, {107, "(500)"}}, {{110, "0"}, {111, "(500)"}, {113, "0"}}},
        {"all empty", {}, {{110, ""}, {111, ""}, {113, "0"}}},
        {"investment deducted", {{106, "5,000"}, {107, "(0)"}, {150, "(1,000)"}},
         {{110, "4,000"}, {111, "(0)"}}},
        {"only 107 filled", {{107, "(0)"}}, {{110, ""}, {111, "(0)"}}},
    };
    for (const BoxCase& tc : taxable) {
        SCOPED_TRACE(tc.name);
        boxtest::Harness h(FormVariant::Frm938);
        for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
        h.calc.Calcular110y111();
        for (const auto& [n, t] : tc.expected) EXPECT_EQ(h.text(n), t) << "box " << n;
    }
}

// How Calcular113 should leave box 113's lock and colour.
enum class Look { Unchanged, LockedGrey, OpenWhite };

struct RateCase {
    const char* name;
    std::map<Q, OptionChoice> answers;
    std::map<int, std::string> kept;
    // False stands for the Amazonia tab hidden, as in the case named for it.
    bool amazonia;
    const char* box110;
    const char* box111;
    const char* expected113;  // with 113 holding "777" before
    Look look;
};

TEST(IncomeTax, RateDecisionTable) {
    // The baseline answers are domiciled, not exonerated, no stability agreement and not agrarian.
    // Cases that list their answers directly start from an empty map instead.
    const std::map<Q, OptionChoice> domiciledThreeNo = {
        {Q::OptDomiciliado, Yes}, {Q::OptTipoCont, No}, {Q::OptConvEstab, No}, {Q::OptAgraria, No}};
    // Each extra answer overrides the baseline's answer to the same question.
    auto with = [&](std::map<Q, OptionChoice> extra) {
        auto m = domiciledThreeNo;
        for (auto& [k, v] : extra) m[k] = v;
        return m;
    };
    // Worked rates: 30% of 1,234,567 is 370,370.1, shown "370,370". 10% of 5 is 0.5, which rounds
    // up to 1. 5% of 10,000 is 500, and 15% agrarian of 1,000 is 150. A tax loss in 111 or any
    // unanswered needed question gives "0".
    const RateCase cases[] = {
        {"exonerated", {{Q::OptTipoCont, Yes}}, {}, false, "1,000", "(0)", "0", Look::LockedGrey},
        {"exoneration beats agrarian", {{Q::OptTipoCont, Yes}, {Q::OptAgraria, Yes}}, {}, false,
         "1,000", "(0)", "0", Look::LockedGrey},
        {"exonerated by the kept answer alone", {}, {{803, "1"}}, false, "1,000", "(0)", "0",
         Look::LockedGrey},
        {"stability: typed tax kept", {{Q::OptConvEstab, Yes}}, {}, false, "1,000", "(0)", "777",
         Look::OpenWhite},
        {"stability by kept answer", {}, {{804, "1"}}, false, "1,000", "(0)", "777", Look::OpenWhite},
        {"not domiciled", {{Q::OptDomiciliado, No}}, {}, false, "1,000", "(0)", "777", Look::OpenWhite},
        {"not domiciled by kept answer", {}, {{807, "0"}}, false, "1,000", "(0)", "777",
         Look::OpenWhite},
        {"agrarian 15 %", {{Q::OptAgraria, Yes}}, {}, false, "1,000", "(0)", "150", Look::LockedGrey},
        {"agrarian by kept answer", {}, {{802, "1"}}, false, "1,000", "(0)", "150", Look::LockedGrey},
        {"agrarian with a tax loss", {{Q::OptAgraria, Yes}}, {}, false, "1,000", "(10)", "0",
         Look::LockedGrey},
        {"Amazonia tab hidden: no rate", domiciledThreeNo, {}, false, "1,000", "(0)", "0", Look::Unchanged},
        {"Amazonia unanswered: no rate", domiciledThreeNo, {}, true, "1,000", "(0)", "0", Look::Unchanged},
        {"general 30 %",
         with({{Q::OptUbicAmazonia, No}, {Q::OptLeyAmazonia, No}}), {}, true, "1,234,567", "(0)",
         "370,370", Look::LockedGrey},
        {"Amazonia zone 1: 10 % rounds 0.5 up",
         with({{Q::OptUbicAmazonia, Yes}, {Q::OptDomFiscal, Yes}, {Q::OptZona, No}}), {}, true, "5",
         "(0)", "1", Look::LockedGrey},
        {"Amazonia zone 2: 5 %",
         with({{Q::OptUbicAmazonia, Yes}, {Q::OptDomFiscal, Yes}, {Q::OptZona, Yes}}), {}, true,
         "10,000", "(0)", "500", Look::LockedGrey},
        {"Amazonia, zone not chosen",
         with({{Q::OptUbicAmazonia, Yes}, {Q::OptDomFiscal, Yes}}), {}, true, "10,000", "(0)", "0",
         Look::Unchanged},
        {"Amazonia law, domicile elsewhere: 30 %",
         with({{Q::OptUbicAmazonia, No}, {Q::OptLeyAmazonia, Yes}, {Q::OptDomFiscal, No}}), {},
         true, "10,000", "(0)", "3,000", Look::LockedGrey},
        {"Amazonia law, domicile unanswered",
         with({{Q::OptLeyAmazonia, Yes}}), {}, true, "10,000", "(0)", "0", Look::Unchanged},
    };
    for (const RateCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        // Both variants must compute the same text. Only Frm938 may change the box's look.
        for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
            boxtest::Harness h(variant);
            h.ctx.answers = rc.answers;
            h.ctx.kept = rc.kept;
            h.ctx.amazonia = rc.amazonia;
            // The preset "777" shows whether a case keeps the typed tax or replaces it.
            h.set({{110, rc.box110}, {111, rc.box111}, {113, "777"}});
            // An earlier look the outcome may keep.
            forms::TextBox& b = h.boxes(113);
            // The look is recorded first so Unchanged cases can be compared against it.
            const bool lockedBefore = b.locked();
            const uint32_t colourBefore = b.backColor();
            h.calc.Calcular113();
            EXPECT_EQ(h.text(113), rc.expected113);
            if (variant == FormVariant::Frm938E || rc.look == Look::Unchanged) {
                EXPECT_EQ(b.locked(), lockedBefore);
                EXPECT_EQ(b.backColor(), colourBefore);
            } else {
                const bool locked = rc.look == Look::LockedGrey;
                EXPECT_EQ(b.locked(), locked);
                EXPECT_EQ(b.backColor(), locked ? colors::Grey : colors::White);
                // Locked or open, the box stays enabled.
                EXPECT_TRUE(b.enabled());
            }
        }
    }
}

TEST(IncomeTax, NoRateKeepsAnEarlierLockedLook) {
    boxtest::Harness h(FormVariant::Frm938);
    h.ctx.answers = {{Q::OptAgraria, Yes}};
    h.set({{110, "1,000"}, {111, "(0)"}});
    h.calc.Calcular113();
    EXPECT_TRUE(h.boxes(113).locked());
    // These answers leave the stability and Amazonia questions unanswered, so no rate applies. The
    // grey lock set by the agrarian run stays.
    h.ctx.answers = {{Q::OptAgraria, No}, {Q::OptDomiciliado, Yes}};
    h.calc.Calcular113();
    EXPECT_EQ(h.text(113), "0");
    EXPECT_TRUE(h.boxes(113).locked());
    EXPECT_EQ(h.boxes(113).backColor(), colors::Grey);
}

}  // namespace
