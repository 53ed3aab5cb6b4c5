/*
 * Tests single-box computations of BoxComputations and the box 124 donation limit. Each credit
 * case names a member-function pointer and runs on a fresh harness for both form variants; inView
 * replaces the expected texts where Frm938E shows a negative result that Frm938 floors at 0. The
 * limit tests read Box124Limit directly. They then check that ValidarMax124 and CalcularMax124
 * agree: when the limit is exceeded, one critical message, a switch to main tab 3 and a rule text
 * in gMensajeRegla. When it is not, none of these happen.
 */
#include <gtest/gtest.h>

#include "box_harness.h"

using namespace declaration;

namespace {

struct CreditCase {
    const char* name;
    void (BoxComputations::*run)();
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> expected;    // on Frm938
    // Left empty when the view shows the same as Frm938. In "146 negative", 1,000 - 1,500 + 100 =
    // -400: the view shows (400), Frm938 shows 0.
    std::vector<std::pair<int, const char*>> inView;      // where Frm938E differs
};

TEST(Credits, SubtotalsAndTaxDebtOnBothForms) {
    using C = BoxComputations;
    // Empty inputs give an empty result, while any input gives at least "0". Credits are
    // subtracted by size whatever their form: 113 1,000 less 114 (200) gives 800. In "504 by
    // sizes", 10,000 - 1,000 - 2,000 - 500 - 1,500 = 5,000. In "116/501 credit exceeds", 300 - 500
    // leaves (200) in 116 and 0 in 501. An unformatted "2000" counts like "2,000".
    const CreditCase cases[] = {
        {"500 empty", &C::Calcular500, {}, {{500, ""}}, {}},
        {"500 zero", &C::Calcular500, {{113, "1,000"}, {114, "1,000"}}, {{500, "0"}}, {}},
        {"500 credit by size", &C::Calcular500, {{113, "1,000"}, {114, "(200)"}}, {{500, "800"}}, {}},
        {"500 below zero", &C::Calcular500, {{113, "100"}, {114, "(200)"}}, {{500, "0"}}, {}},
        {"116/501 empty", &C::Calcular116y501, {}, {{116, ""}, {501, ""}}, {}},
        {"116/501 credit exceeds", &C::Calcular116y501, {{500, "300"}, {115, "(500)"}},
         {{116, "(200)"}, {501, "0"}}, {}},
        {"116/501 exact", &C::Calcular116y501, {{500, "300"}, {115, "300"}},
         {{116, "0"}, {501, "0"}}, {}},
        {"116/501 balance", &C::Calcular116y501, {{500, "1,300"}, {115, "(300)"}},
         {{116, "0"}, {501, "1,000"}}, {}},
        {"504 empty", &C::Calcular504, {}, {{504, ""}}, {}},
        {"504 only 124", &C::Calcular504, {{124, "50"}}, {{504, "0"}}, {}},
        {"504 credits larger", &C::Calcular504, {{501, "1,000"}, {123, "(600)"}, {136, "(600)"}},
         {{504, "0"}}, {}},
        {"504 by sizes", &C::Calcular504,
         {{501, "10,000"}, {123, "(1,000)"}, {124, "2000"}, {125, "(500)"}, {136, "(1,500)"}},
         {{504, "5,000"}}, {}},
        {"146 empty", &C::Calcular146, {}, {{146, ""}}, {}},
        {"146 negative", &C::Calcular146, {{505, "1,000"}, {141, "(1,500)"}, {145, "100"}},
         {{146, "0"}}, {{146, "(400)"}}},
        {"146 interest added", &C::Calcular146, {{505, "1,000"}, {144, "(200)"}, {145, "50"}},
         {{146, "850"}}, {}},
        {"146 from a negative 505", &C::Calcular146, {{505, "(100)"}}, {{146, "0"}},
         {{146, "(100)"}}},
    };
    for (const CreditCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
            boxtest::Harness h(variant);
            for (const auto& [n, t] : tc.inputs) h.boxes.setText(n, t);
            (h.calc.*tc.run)();
            auto expected = tc.expected;
            // The view's expectations replace Frm938's whole list, not merged box by box.
            if (variant == FormVariant::Frm938E && !tc.inView.empty()) expected = tc.inView;
            for (const auto& [n, t] : expected) EXPECT_EQ(h.text(n), t) << "box " << n;
        }
    }
}

struct LimitCase {
    const char* b110;
    const char* b108;
    const char* b113;
    long long limit;
};

// The expected limits are whole numbers cut from the product, with no rounding. Empty or zero
// inputs give 0. The largest case shows values beyond 32 bits kept exact in the long long result.
TEST(DonationsLimit, LimitIsTheExactWholePart) {
    const LimitCase cases[] = {
        {"80,000", "(20,000)", "24,000", 1920},
        {"12,345", "(655)", "3,704", 351},
        // (43 x 0.1) x (540 / 43) is 53.999... in binary; the limit is 54.
        {"43", "", "540", 54},
        {"", "", "1,000", 0},
        {"0", "(0)", "", 0},
        {"999,999,999,999", "", "299,999,999,999", 29999999999},
    };
    for (const LimitCase& c : cases) {
        boxtest::Harness h(FormVariant::Frm938);
        h.set({{110, c.b110}, {108, c.b108}, {113, c.b113}});
        EXPECT_EQ(h.calc.Box124Limit(), c.limit) << c.b110 << " " << c.b113;
    }
}

TEST(DonationsLimit, WarningAndConsistencyRule) {
    struct Row {
        const char* b124;
        bool exceeds;
    } rows[] = {{"1,920", false}, {"1,921", true}, {"(2,000)", true}, {"", false}, {"1920", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.b124);
        boxtest::Harness h(FormVariant::Frm938);
        h.set({{110, "80,000"}, {108, "(20,000)"}, {113, "24,000"}, {124, r.b124}});
        // A marker that an accepted value must leave untouched.
        h.state.gMensajeRegla = "earlier";
        h.calc.CalcularMax124();
        EXPECT_EQ(h.calc.ValidarMax124(), !r.exceeds);
        EXPECT_EQ(h.text(124), r.b124);  // never changed
        if (!r.exceeds) {
            EXPECT_TRUE(h.platform.messages().empty());
            EXPECT_EQ(h.ctx.mainTab, -1);
            EXPECT_EQ(h.state.gMensajeRegla, "earlier");
            continue;
        }
        ASSERT_EQ(h.platform.messages().size(), 1u);
        const auto& m = h.platform.messages()[0];
        EXPECT_EQ(m.prompt,
                  "El monto de la casilla 124 no debe ser mayor que la tasa media del "
                  "Contribuyente: \n1920");
        EXPECT_EQ(m.style, forms::vbCritical | forms::vbOKOnly);
        EXPECT_EQ(m.title, "938 Declaración Pago Anual Impuesto a la Renta");
        // Exceeding switches the main tab to 3, while an accepted value leaves it at -1.
        EXPECT_EQ(h.ctx.mainTab, 3);
        EXPECT_EQ(h.state.gMensajeRegla,
                  "La cas. 124 no debe ser mayor que la tasa media del Contribuyente: 1920");
    }
}

// With no other boxes the limit is 0: a 124 of 0 passes, 1 warns, and the prompt ends with ":
// \n0".
TEST(DonationsLimit, ZeroLimitWarnsForOneUnit) {
    boxtest::Harness h(FormVariant::Frm938);
    h.set({{124, "0"}});
    h.calc.CalcularMax124();
    EXPECT_TRUE(h.platform.messages().empty());
    h.set({{124, "1"}});
    h.calc.CalcularMax124();
    ASSERT_EQ(h.platform.messages().size(), 1u);
    EXPECT_NE(h.platform.messages()[0].prompt.find(": \n0"), std::string::npos);
}

// The 53.999... product is taken as 54, so 54 in box 124 passes validation and raises no warning.
TEST(DonationsLimit, TheExactLimitIsAccepted) {
    boxtest::Harness h(FormVariant::Frm938);
    h.set({{110, "43"}, {113, "540"}, {124, "54"}});
    EXPECT_TRUE(h.calc.ValidarMax124());
    h.calc.CalcularMax124();
    EXPECT_TRUE(h.platform.messages().empty());
}

}  // namespace
