/*
 * Drives the box change handler through EntryHarness, which routes each element's Change event
 * into the handler. Typing or setting a box then recomputes dependent boxes, opens or closes
 * others and raises checks. forms::type takes the user's path, while set and setText write
 * programmatically. Loading (ctx.isLoading) and the Frm938E view silence messages and tab moves
 * and leave ctx.changed unset, yet the computations still run. Expected texts use the display
 * forms, with thousands separators and with parentheses around deductions. Messages are captured
 * by the harness platform so their prompt, icon and title can be compared.
 */
#include <gtest/gtest.h>

#include "entry_harness.h"
#include "tests/support/user_actions.h"
#include "suite/ruc.h"

using namespace declaration;
using boxtest::EntryHarness;

namespace {

// Every message box is expected to carry this caption as its title.
constexpr const char* kCaption = "938 Declaración Pago Anual Impuesto a la Renta";

// A RUC with its right check digit.
std::string validRuc(const std::string& first10) {
    // suite::RucCheckDigit computes the check digit, which is appended to the ten digits to give
    // an 11-character RUC that passes the check.
    return first10 + std::to_string(suite::RucCheckDigit(first10));
}

// A domiciled taxpayer under the general rate of 30 %.
void generalRegime(EntryHarness& h) {
    // With these answers the tax in 113 is 30 % of taxable income, as the 10,000 to 3,000 trace in
    // the next test shows.
    h.ctx.amazonia = true;
    h.ctx.answers[RegimeQuestion::OptDomiciliado] = OptionChoice::Index1;
    h.ctx.answers[RegimeQuestion::OptUbicAmazonia] = OptionChoice::Index0;
    h.ctx.answers[RegimeQuestion::OptLeyAmazonia] = OptionChoice::Index0;
}

// Typing 10,000 into sales makes every income line carry 10,000 while each deduction stays (0).
// 113 becomes 3,000, which is 30 % of 10,000, and that 3,000 flows on into 500, 501, 504, 139, 505
// and 146 as the balance owed.
TEST(BoxChangeHandler, TypedSalesRippleFromTheIncomeStatementDownToTheDebt) {
    EntryHarness h(FormVariant::Frm938);
    generalRegime(h);
    forms::type(h.box(461), "10000");

    const std::pair<int, const char*> expected[] = {
        {463, "10,000"}, {466, "10,000"}, {467, "(0)"},    {470, "10,000"}, {471, "(0)"},
        {484, "10,000"}, {485, "(0)"},    {487, "10,000"}, {489, "(0)"},    {492, "10,000"},
        {493, "(0)"},    {100, "10,000"}, {101, "(0)"},    {103, "0"},      {105, "(0)"},
        {106, "10,000"}, {107, "(0)"},    {110, "10,000"}, {111, "(0)"},    {113, "3,000"},
        {500, "3,000"},  {116, "0"},      {501, "3,000"},  {504, "3,000"},  {138, "0"},
        {139, "3,000"},  {505, "3,000"},  {146, "3,000"},
    };
    for (const auto& [n, t] : expected) EXPECT_EQ(h.text(n), t) << "box " << n;
    // A balance owed: no refund mark, the debt adjustments open, no REI so 140 closed.
    EXPECT_FALSE(h.box(137).enabled());
    EXPECT_TRUE(h.box(141).enabled());
    EXPECT_TRUE(h.box(145).enabled());
    EXPECT_FALSE(h.box(140).enabled());
    EXPECT_EQ(h.box(140).backColor(), colors::Grey);
    // Net income with no investment: the investment boxes stay closed.
    EXPECT_FALSE(h.box(201).enabled());
    // A typed change marks the declaration as changed, and valid input raises no message.
    EXPECT_TRUE(h.ctx.changed);
    EXPECT_TRUE(h.platform.messages().empty());
}

TEST(BoxChangeHandler, NestedWritesRunBeforeTheWriterGoesOn) {
    EntryHarness h(FormVariant::Frm938);
    std::vector<int> order;
    // The original route is kept and called after recording, so the handler still runs while the
    // order of writes is logged.
    auto route = h.boxes.elements().Change;
    h.boxes.elements().Change = [&](int n) {
        order.push_back(n);
        route(n);
    };
    h.boxes.setText(484, "500");
    // 487 runs its own chain (492, 493) before 489 is written; 100 and 101
    // come last and run the tax determination.
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 5)),
              (std::vector<int>{484, 487, 492, 493, 489}));
    EXPECT_EQ(order[5], 100);
    // A second write of the same text is no change and runs nothing.
    order.clear();
    // Writing the same text again must not fire Change, so nothing is recorded.
    h.boxes.setText(484, "500");
    EXPECT_TRUE(order.empty());
}

TEST(BoxChangeHandler, ReiOpensBox140AndUpdatesTheMonthlyPayments) {
    EntryHarness h(FormVariant::Frm938);
    // An index of 105 for December and 103.3 for June, plus one June payment of 1,000, give 128
    // its starting (1,000).
    h.state.gIndiceDic2000 = vb::Currency::fromDouble(105);
    h.addIndex("200006", "103.3");
    h.addRecord("200006", "1000", "0", "0", "0");
    generalRegime(h);
    h.set({{461, "100000"}});  // a tax of 30,000: a balance owed
    // Running the monthly computation directly makes 139 reflect the credit: 30,000 minus 1,000 is
    // 29,000.
    h.calc.Calcular128_131(128);
    ASSERT_EQ(h.text(139), "29,000");
    ASSERT_EQ(h.text(128), "(1,000)");
    ASSERT_FALSE(h.box(140).enabled());

    // A value in 481 opens 140 and reruns 128 with the adjustment.
    forms::type(h.box(481), "5");
    EXPECT_TRUE(h.box(140).enabled());
    EXPECT_EQ(h.box(140).backColor(), colors::White);
    EXPECT_EQ(h.text(128), "(1,017)");  // June paid 1,000 at factor 1.017

    h.set({{140, "40"}});
    // Typing Backspace empties 481. 140 is then cleared, closed and greyed, and 128 returns to the
    // unadjusted (1,000).
    forms::type(h.box(481), "\b");  // no REI any more
    EXPECT_EQ(h.text(140), "");
    EXPECT_FALSE(h.box(140).enabled());
    EXPECT_EQ(h.box(140).backColor(), colors::Grey);
    EXPECT_EQ(h.text(128), "(1,000)");
}

// The same scenario runs typed and loading. A balance in favour closes 140, 141 and 145 either
// way, but only a typed change empties them and resets 505.
TEST(BoxChangeHandler, BalanceInFavourEmptiesTheDebtAdjustmentsUnlessLoading) {
    for (bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "loading" : "typed");
        EntryHarness h(FormVariant::Frm938);
        h.ctx.isLoading = loading;
        // The debt adjustments are filled first so the test can see whether they get wiped.
        h.set({{481, "100"}, {140, "40"}, {141, "10"}, {145, "5"}});
        if (loading) {
            h.set({{127, "(5,000)"}});
        } else {
            forms::type(h.box(127), "5000");
            forms::focus(h.box(144));  // 127 takes its display form (5,000)
            ASSERT_EQ(h.text(127), "(5,000)");
        }
        EXPECT_EQ(h.text(138), "(5,000)");
        EXPECT_EQ(h.text(139), "0");
        for (int n : {140, 141, 145}) {
            EXPECT_FALSE(h.box(n).enabled()) << n;
            EXPECT_EQ(h.box(n).backColor(), colors::Grey) << n;
        }
        // Box 137 offers the refund of the balance in favour.
        EXPECT_TRUE(h.box(137).enabled());
        if (loading) {
            EXPECT_EQ(h.text(140), "40");
            EXPECT_EQ(h.text(141), "10");
            EXPECT_EQ(h.text(145), "5");
            EXPECT_EQ(h.text(505), "40");
            EXPECT_FALSE(h.ctx.changed);
        } else {
            EXPECT_EQ(h.text(140), "");
            EXPECT_EQ(h.text(141), "");
            EXPECT_EQ(h.text(145), "");
            EXPECT_EQ(h.text(505), "0");
            EXPECT_TRUE(h.ctx.changed);
        }
    }
}

// Empty is not zero here: the refund mark closes only when 138 and 139 both hold "0".
TEST(BoxChangeHandler, RefundMarkClosesOnADebtOfExactlyZero) {
    EntryHarness h(FormVariant::Frm938);
    h.boxes.setText(137, "1");  // both 138 and 139 empty: open
    EXPECT_TRUE(h.box(137).enabled());
    h.boxes.setText(504, "0");  // 138 "0" and 139 "0"
    EXPECT_EQ(h.text(138), "0");
    EXPECT_EQ(h.text(139), "0");
    EXPECT_FALSE(h.box(137).enabled());
    EXPECT_EQ(h.box(137).backColor(), colors::Grey);
}

// The first amount in 180 sets the method to "E". A method picked afterwards survives later edits,
// while importe always mirrors 180's text, including the empty text after Backspace.
TEST(BoxChangeHandler, AmountToPaySetsCashAndTheAmount) {
    EntryHarness h(FormVariant::Frm938);
    forms::type(h.box(180), "0");
    EXPECT_EQ(h.ctx.paymentMethod, "E");
    EXPECT_EQ(h.ctx.importe, "0");
    h.ctx.paymentMethod = "C";  // the user picks another kind meanwhile
    forms::type(h.box(180), "\b");
    EXPECT_EQ(h.ctx.paymentMethod, "C");
    EXPECT_EQ(h.ctx.importe, "");
    forms::type(h.box(180), "25");
    EXPECT_EQ(h.ctx.paymentMethod, "C");
    EXPECT_EQ(h.ctx.importe, "25");
}

// 60 plus 41 exceeds 100, so the second entry raises one critical message and moves to main tab 5,
// complementary tab 1.
TEST(BoxChangeHandler, PartnersPercentagesWarnAboutTheirSum) {
    EntryHarness h(FormVariant::Frm938);
    forms::type(h.box(265), "60");
    forms::type(h.box(266), "41");
    ASSERT_EQ(h.platform.messages().size(), 1u);
    const auto& m = h.platform.lastMessage();
    EXPECT_EQ(m.prompt, "La suma de porcentajes no puede ser mayor a 100%.");
    EXPECT_EQ(m.icon(), forms::vbCritical);
    EXPECT_EQ(m.title, kCaption);
    EXPECT_EQ(h.ctx.mainTab, 5);
    EXPECT_EQ(h.ctx.complementaryTab, 1);
    EXPECT_EQ(h.text(266), "41");  // the check only informs

    // A stored 150 moves the tabs without a word.
    EntryHarness loading(FormVariant::Frm938);
    loading.ctx.isLoading = true;
    // While loading, a single share of 150 moves the same tabs but shows no message.
    loading.set({{267, "150"}});
    EXPECT_TRUE(loading.platform.messages().empty());
    EXPECT_EQ(loading.ctx.mainTab, 5);
    EXPECT_EQ(loading.ctx.complementaryTab, 1);
}

// Each case first types ten characters, which must raise nothing, then the eleventh, which
// triggers the check.
TEST(BoxChangeHandler, RucChecksRunAtTheEleventhCharacter) {
    const std::string taxpayer = validRuc("2010007097");
    const std::string other = validRuc("2045678901");
    // wrong adds one (modulo 10) to the valid check digit, so it differs from other only in its
    // last character.
    const std::string wrong = other.substr(0, 10) + std::to_string((other[10] - '0' + 1) % 10);
    struct Case {
        const char* name;
        std::string typed;
        std::vector<std::string> prompts;
    };
    const Case cases[] = {
        {"valid", other, {}},
        {"bad check digit", wrong, {"El RUC no es Válido."}},
        {"the taxpayer's own", taxpayer, {"El RUC no puede ser igual al RUC del Contribuyente."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryHarness h(FormVariant::Frm938);
        h.ctx.ruc = taxpayer;
        forms::type(h.box(208), c.typed.substr(0, 10));
        EXPECT_TRUE(h.platform.messages().empty());
        forms::type(h.box(208), c.typed.substr(10));
        EXPECT_EQ(h.platform.prompts(), c.prompts);
        if (!c.prompts.empty()) {
            EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbCritical);
            EXPECT_EQ(h.platform.lastMessage().title, kCaption);
            EXPECT_EQ(h.ctx.mainTab, 5);
            // After a failed check, focus is back on 208.
            EXPECT_EQ(h.focused(), 208);
        }
        // The typed text is kept whether or not the check fails.
        EXPECT_EQ(h.text(208), c.typed);
    }

    // While loading nothing is checked.
    EntryHarness h(FormVariant::Frm938);
    h.ctx.isLoading = true;
    h.set({{208, wrong.c_str()}});
    EXPECT_TRUE(h.platform.messages().empty());
}

// The check on 226 depends on its combo's document type. With a DNI type an invalid RUC passes
// silently. With the RUC type it fails, moving to main tab 5, complementary tab 0, and focusing
// 226.
TEST(BoxChangeHandler, RepresentativeRucIsCheckedOnlyForDocumentTypeRuc) {
    const std::string wrong = "20100070971";
    EntryHarness h(FormVariant::Frm938);
    // docTypes holds each combo's chosen item, keyed by the box it types.
    h.ctx.docTypes[226] = "01  -  DNI";
    h.set({{226, wrong.c_str()}});
    EXPECT_TRUE(h.platform.messages().empty());

    // 226 is emptied before the type switches so that the next write is a real change and reaches
    // the handler.
    h.set({{226, ""}});
    h.ctx.docTypes[226] = "06  -  RUC";
    h.set({{226, wrong.c_str()}});
    EXPECT_EQ(h.platform.prompts(), std::vector<std::string>{"El RUC no es válido."});
    EXPECT_EQ(h.ctx.mainTab, 5);
    EXPECT_EQ(h.ctx.complementaryTab, 0);
    EXPECT_EQ(h.focused(), 226);
}

// A kept 804 lets the tax 113 be written directly as 24,000. The message gives 1920 as the limit
// for 124, so typing 1921 warns once, at the fourth digit, since 1, 19 and 192 all stay under it.
TEST(BoxChangeHandler, DonationsOverTheLimitWarnWhenTypedNotWhenLoaded) {
    for (bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "loading" : "typed");
        EntryHarness h(FormVariant::Frm938);
        h.ctx.kept[804] = "1";  // stability agreement: the tax is typed
        h.set({{110, "80,000"}, {108, "(20,000)"}, {110, "80,000"}, {113, "24,000"}});
        ASSERT_EQ(h.text(113), "24,000");
        h.ctx.isLoading = loading;
        if (loading)
            h.set({{124, "1921"}});
        else
            forms::type(h.box(124), "1921");
        if (loading) {
            EXPECT_TRUE(h.platform.messages().empty());
        } else {
            ASSERT_EQ(h.platform.messages().size(), 1u);  // only the fourth digit exceeds
            EXPECT_EQ(h.platform.lastMessage().prompt,
                      "El monto de la casilla 124 no debe ser mayor que la tasa media del "
                      "Contribuyente: \n1920");
            EXPECT_EQ(h.ctx.mainTab, 3);
        }
        // The text stays as typed, since the warning does not undo it.
        EXPECT_EQ(h.text(124), "1921");
    }
}

// A detail row for 553 makes 150 read (1,000) whatever text is written to it. A nonzero 150 opens
// and whitens the ten investment boxes.
TEST(BoxChangeHandler, InvestmentBoxesFollowBox150AndLossesTabFollows108) {
    EntryHarness h(FormVariant::Frm938);
    h.addDetail(553, "1000");
    h.set({{150, "1"}});  // the route re-reads 150 from its rows
    EXPECT_EQ(h.text(150), "(1,000)");
    for (int n : {201, 203, 204, 205, 206, 230, 231, 232, 234, 235}) {
        EXPECT_TRUE(h.box(n).enabled()) << n;
        EXPECT_EQ(h.box(n).backColor(), colors::White) << n;
    }
    h.set({{205, "700"}, {234, "300"}});

    // Deleting the details is what brings 150 back to (0) on the next write, which closes and
    // empties the investment boxes.
    h.state.gDB->execute("DELETE FROM DET");
    h.set({{150, ""}});
    EXPECT_EQ(h.text(150), "(0)");
    for (int n : {201, 203, 204, 205, 206, 230, 231, 232, 234, 235}) {
        EXPECT_FALSE(h.box(n).enabled()) << n;
        EXPECT_EQ(h.text(n), "") << n;
    }

    // The losses tab (index 2) is shown only for a nonzero 108; both (0) and empty hide it.
    for (auto [text, shown] : {std::pair{"(1,500)", true}, {"(0)", false}, {"", false}}) {
        h.set({{108, text}});
        EXPECT_EQ(h.ctx.tabVisible[2], shown) << text;
    }
}

// 215 has no route: typing it must leave every other box's text untouched and only set
// ctx.changed.
TEST(BoxChangeHandler, UnroutedBoxOnlyMarksTheChange) {
    EntryHarness h(FormVariant::Frm938);
    std::map<int, std::string> before;
    for (int n : boxIndexes()) before[n] = h.text(n);
    forms::type(h.box(215), "7");
    for (int n : boxIndexes()) {
        if (n == 215) continue;
        EXPECT_EQ(h.text(n), before[n]) << n;
    }
    EXPECT_TRUE(h.ctx.changed);
}

// On the Frm938E view writes still recompute 128, but no check, message, tab move, payment method
// or changed mark happens, and an empty 150 leaves the investment boxes open.
TEST(BoxChangeHandler, TheViewRunsTheComputationsWithoutChecksOrMarks) {
    EntryHarness h(FormVariant::Frm938E);
    h.state.gIndiceDic2000 = vb::Currency::fromDouble(105);
    h.addIndex("200006", "103.3");
    // The record goes into HACTA, and on the view box 128 reads it from there.
    h.addRecord("200006", "1000", "0", "0", "0", "HACTA");
    h.ctx.kept[804] = "1";
    h.set({{470, "2000"}});  // the whole group re-reads box 128 on the view
    EXPECT_EQ(h.text(128), "(1,000)");
    h.set({{481, "10"}});
    EXPECT_EQ(h.text(128), "(1,017)");
    h.set({{483, "5"}});  // no exclusive pair on the view
    EXPECT_EQ(h.text(481), "10");
    h.set({{208, "20100070971"}, {265, "160"}, {124, "99999"}, {180, "0"}});
    EXPECT_TRUE(h.platform.messages().empty());
    // mainTab stays at -1, so none of the checks moved a tab.
    EXPECT_EQ(h.ctx.mainTab, -1);
    EXPECT_EQ(h.ctx.paymentMethod, "");
    // importe still follows 180, but the method is not set.
    EXPECT_EQ(h.ctx.importe, "0");
    h.set({{150, ""}});  // no investment switch
    EXPECT_TRUE(h.box(201).enabled());
    EXPECT_FALSE(h.ctx.changed);
}

}  // namespace
