/*
 * Tests how keys reach the box array. The first two tests call FilterBoxKey and
 * DocumentAcceptsLetters directly, with document-type items built by docItem. The rest drive an
 * EntryHarness on Frm938 or on the Frm938E view through simulated typing and key presses. They
 * then check box texts, focus, the messages the test platform recorded, the assistant calls and
 * the fake form's flags. Answers to message boxes are queued on the platform before the key that
 * raises them. Most cases build a fresh harness so that no text or message carries over.
 */
#include <gtest/gtest.h>

#include "declaration/box_key_filters.h"
#include "entry_harness.h"
#include "tests/support/user_actions.h"

using namespace declaration;
using boxtest::EntryHarness;

namespace {

// Expected title of every message box; it must equal the caption the harness's form reports, or
// the title checks fail.
constexpr const char* kCaption = "938 Declaración Pago Anual Impuesto a la Renta";
// Compared character for character with the prompt shown when Enter leaves a monetary item.
constexpr const char* kAdjustQuestion =
    "Recuerde que sólo son materias de ajuste por inflación las partidas no monetarias. "
    "¿Está seguro de ajustar en esta casilla?";
constexpr const char* kAdjustedWarning =
    "El 'valor ajustado' debe ser mayor al 'valor histórico'. Verificar.";

// A document-type item as the combos build it: code, "  -  ", the name
// padded to 60, then length, data-type code and length rule.
std::string docItem(const std::string& code, const std::string& name, const std::string& len,
                    const std::string& dataType) {
    // Layout by 0-based index, for a two-digit length such as "08": code at 0-1, separator at 2-6,
    // name at 7-66, length at 67-68, a blank at 69, data-type code at 70, a blank, then the rule
    // at 72. The name must be at most 60 characters.
    return code + "  -  " + name + std::string(60 - name.size(), ' ') + len + " " + dataType +
           " 1";
}

// Each box class keeps its own keys: 300 takes digits and Backspace, 211 uppercases letters and
// keeps - . / and space, and 250 follows the chosen document type's data-type code.
TEST(BoxKeyFilters, EachBoxClassKeepsItsOwnCharacters) {
    const std::string numeric = docItem("01", "DOC. NACIONAL DE IDENTIDAD", "08", "1");
    const std::string letters = docItem("07", "PASAPORTE", "12", "0");
    struct Case {
        int box;
        std::string item;
        std::u32string typed;  // one key each
        std::u32string kept;   // what the filter hands on, "_" for dropped
    };
    const Case cases[] = {
        {300, "", U"7a-,. \b\r", U"7_____\b_"},
        {137, "", U"1230\b", U"12__\b"},
        {211, "", U"abc-1./ ñé\r#", U"ABC-1./ ____"},
        {225, "", U"z9", U"Z9"},
        {250, numeric, U"a1B\b", U"_1_\b"},
        {250, letters, U"a1B", U"A1B"},
        {226, "", U"x5", U"X5"},  // no document type chosen: letters pass
        {226, std::string(75, ' '), U"x", U"X"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        for (char32_t ch : c.typed) {
            // FilterBoxKey returns 0 for a dropped key; otherwise it returns the key to hand on,
            // which may differ, since lowercase letters come back uppercase.
            const int k = FilterBoxKey(c.box, static_cast<int>(ch), c.item);
            got += k == 0 ? U'_' : static_cast<char32_t>(k);
        }
        // The case's index comes from its address, so a failure names which row of the table
        // broke.
        EXPECT_TRUE(got == c.kept) << "box " << c.box << " case " << (&c - cases);
    }
}

TEST(BoxKeyFilters, OneDigitLengthDoesNotShiftTheDataTypeCode) {
    // Character 71 of a one-digit-length item is the blank before the
    // length rule; the code itself stands at 70.
    const std::string numericLen8 = docItem("01", "DNI", "8", "1");
    // Guards the layout itself: with a one-digit length, index 70 is a blank, so a filter reading
    // the code there would see no code.
    ASSERT_EQ(numericLen8.substr(70, 1), " ");
    EXPECT_FALSE(DocumentAcceptsLetters(numericLen8));
    // Box 251 reads the data-type code as 250 does: a numeric type drops letters.
    EXPECT_EQ(FilterBoxKey(251, 'a', numericLen8), 0);
    EXPECT_TRUE(DocumentAcceptsLetters(docItem("07", "PASAPORTE", "9", "0")));
    EXPECT_FALSE(DocumentAcceptsLetters(docItem("01", "DNI", "11", "1")));
    // An empty item accepts letters, as box 226 does with no document type chosen.
    EXPECT_TRUE(DocumentAcceptsLetters(""));
}

TEST(BoxKeys, TypingIntoAnAmountBoxKeepsDigitsAndMarksTheChange) {
    EntryHarness h(FormVariant::Frm938);
    // Letters and punctuation are dropped one by one, so "1a-2,.3" leaves "123".
    forms::type(h.box(300), "1a-2,.3");
    EXPECT_EQ(h.text(300), "123");
    EXPECT_TRUE(h.ctx.changed);
    forms::type(h.box(300), "\b");
    EXPECT_EQ(h.text(300), "12");

    EntryHarness dropped(FormVariant::Frm938);
    forms::type(dropped.box(300), "x");
    EXPECT_EQ(dropped.text(300), "");
    // A box with an empty text still sets the form's changed flag.
    EXPECT_TRUE(dropped.ctx.changed);  // counts as a change anyway
}

// Keys typed ahead while box 128's assistant was open close the form in
// the DoEvents that follow it: no focus moves on, in that form or any other.
TEST(BoxKeys, AFormClosedByKeysTypedAheadOfItsAssistantIsLeftAlone) {
    EntryHarness h(FormVariant::Frm938);
    h.form.load();
    forms::Form other(h.platform, "other");
    forms::TextBox first(other, "first"), second(other, "second");
    first.setTabIndex(0);
    second.setTabIndex(1);
    other.load();
    first.setFocus();
    // The unload is posted, not run, so it happens in the platform's event pump while the
    // assistant for box 128 is still in progress.
    h.assistantStores = [&] { h.platform.post([&] { h.form.unload(); }); };
    forms::type(h.box(128), "1");
    ASSERT_EQ(h.assistantCalls.size(), 1u);
    EXPECT_FALSE(h.form.isLoaded());
    EXPECT_EQ(h.form.activeControl(), nullptr) << "no focus moved in the closed form";
    EXPECT_TRUE(first.hasFocus()) << "no focus moved on";
    // Nothing stays queued: the posted unload ran during the key's handling.
    EXPECT_FALSE(h.platform.hasPosted());
}

TEST(BoxKeys, EnterInAMonetaryItemAsksBeforeMovingOn) {
    struct Case {
        const char* name;
        int enterIn;
        forms::MsgBoxResult answer;
        double value300;
        int focusAfter;  // -2: moved on to another control
    };
    // Enter in 300 or 400 asks the same question. No always empties the historical box 300 and
    // returns focus there, while 400 keeps 1200.
    const Case cases[] = {
        {"Yes moves on", 300, forms::vbYes, 1000, -2},
        {"No empties the historical box", 300, forms::vbNo, 0, 300},
        {"No from the adjusted box also empties 300", 400, forms::vbNo, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryHarness h(FormVariant::Frm938);
        h.set({{300, "1000"}, {400, "1200"}});
        h.platform.answerNext(c.answer);
        forms::pressKey(h.box(c.enterIn), forms::vbKeyReturn);
        ASSERT_EQ(h.platform.messages().size(), 1u);
        const auto& m = h.platform.lastMessage();
        EXPECT_EQ(m.prompt, kAdjustQuestion);
        EXPECT_EQ(m.buttons(), forms::vbYesNo);
        EXPECT_EQ(m.icon(), forms::vbQuestion);
        EXPECT_EQ(m.title, kCaption);
        EXPECT_EQ(h.boxes.value(300), c.value300);
        // The box shows an empty text exactly when its value is zero.
        EXPECT_EQ(h.text(300).empty(), c.value300 == 0);
        EXPECT_EQ(h.boxes.value(400), 1200);
        if (c.focusAfter == -2)
            EXPECT_NE(h.focused(), c.enterIn);
        else
            EXPECT_EQ(h.focused(), c.focusAfter);
    }
}

TEST(BoxKeys, EnterWarnsWhenTheAdjustedValueIsSmaller) {
    // With 405 at 900 under 1000 the warning shows; equal or empty values show nothing, and 305
    // raises no adjustment question.
    for (auto [adjusted, warned] : {std::pair{"900", true}, {"1000", false}, {"", false}}) {
        EntryHarness h(FormVariant::Frm938);
        h.set({{305, "1000"}, {405, adjusted}});
        forms::pressKey(h.box(305), forms::vbKeyReturn);
        if (warned) {
            ASSERT_EQ(h.platform.messages().size(), 1u);
            EXPECT_EQ(h.platform.lastMessage().prompt, kAdjustedWarning);
            EXPECT_EQ(h.platform.lastMessage().icon(), forms::vbExclamation);
        } else {
            EXPECT_TRUE(h.platform.messages().empty()) << adjusted;
        }
        EXPECT_NE(h.focused(), 305);  // moved on either way
        // Enter is never written into the text as a line break.
        EXPECT_EQ(h.text(305).find('\n'), std::string::npos);
    }
}

TEST(BoxKeys, EnterInTheLastBoxOfAPanelJumpsToTheOtherPanel) {
    struct Case {
        int box, bar, value, target;
    };
    // Each last box scrolls its panel's bar and focuses a box there; for example, 415 sets bar 1
    // to 15 and lands on 316.
    for (const Case& c : {Case{415, 1, 15, 316}, {429, 1, 1, 300}, {441, 2, 15, 344},
                          {455, 2, 1, 331}}) {
        EntryHarness h(FormVariant::Frm938);
        forms::pressKey(h.box(c.box), forms::vbKeyReturn);
        EXPECT_EQ(h.ctx.scroll[c.bar], c.value) << c.box;
        EXPECT_EQ(h.focused(), c.target) << c.box;
    }

    // The monetary-item question comes first; No stops the jump.
    EntryHarness h(FormVariant::Frm938);
    h.set({{315, "100"}, {415, "200"}});
    // No empties 315 and keeps focus on it, so no scroll value is ever written.
    h.platform.answerNext(forms::vbNo);
    forms::pressKey(h.box(415), forms::vbKeyReturn);
    EXPECT_TRUE(h.ctx.scroll.empty());
    EXPECT_EQ(h.focused(), 315);
    // 315 must be refilled because the previous No emptied it; Yes then lets the jump happen.
    h.set({{315, "100"}});
    h.platform.answerNext(forms::vbYes);
    forms::pressKey(h.box(415), forms::vbKeyReturn);
    EXPECT_EQ(h.ctx.scroll[1], 15);
    EXPECT_EQ(h.focused(), 316);
}

TEST(BoxKeys, EnterInBox113StaysPut) {
    EntryHarness h(FormVariant::Frm938);
    forms::pressKey(h.box(113), forms::vbKeyReturn);
    EXPECT_EQ(h.focused(), 113);
    // Enter still marks the form changed even though focus stays.
    EXPECT_TRUE(h.ctx.changed);
}

TEST(BoxKeys, ExclusivePairAsksWhichBoxToKeep) {
    const char* prompt =
        "Las casillas 353 y 352 son excluyentes, si desea registrar información en la casilla "
        "353 debe eliminar la información registrada en la 352.";
    struct Case {
        forms::MsgBoxResult answer;
        const char *t352, *t353;
        int focus;
    };
    // OK empties 352 and keeps the typed 5; Cancel drops the typed key and sends focus back to
    // 352.
    for (const Case& c : {Case{forms::vbOK, "", "5", 353}, {forms::vbCancel, "1000", "", 352}}) {
        EntryHarness h(FormVariant::Frm938);
        h.set({{352, "1000"}});
        h.platform.answerNext(c.answer);
        forms::type(h.box(353), "5");
        ASSERT_EQ(h.platform.messages().size(), 1u);
        EXPECT_EQ(h.platform.lastMessage().prompt, prompt);
        EXPECT_EQ(h.platform.lastMessage().style, forms::vbOKCancel);
        EXPECT_EQ(h.platform.lastMessage().title, kCaption);
        EXPECT_EQ(h.text(352), c.t352);
        EXPECT_EQ(h.text(353), c.t353);
        EXPECT_EQ(h.focused(), c.focus);
    }

    // Stored values are asked about too.
    EntryHarness loading(FormVariant::Frm938);
    // Even while loading stored values, filling 453 after 452 raises the question.
    loading.ctx.isLoading = true;
    loading.set({{452, "10"}, {453, "20"}});
    EXPECT_EQ(loading.platform.messages().size(), 1u);
    EXPECT_EQ(loading.text(452), "");  // default answer OK empties the partner

    // Zero is no value for amounts; a blank is one for registration numbers.
    EntryHarness zero(FormVariant::Frm938);
    // "0" counts as no amount, so 353 is free to take a value.
    zero.set({{352, "0"}});
    forms::type(zero.box(353), "5");
    EXPECT_TRUE(zero.platform.messages().empty());

    EntryHarness blank(FormVariant::Frm938);
    // A single blank counts as a value in a registration box, so 212 still triggers the question.
    blank.set({{211, " "}});
    blank.platform.answerNext(forms::vbOK);
    forms::type(blank.box(212), "A");
    EXPECT_EQ(blank.platform.messages().size(), 1u);
    EXPECT_EQ(blank.text(211), "");
    EXPECT_EQ(blank.text(212), "A");
}

TEST(BoxKeys, AssistantKeysOpenTheirAssistantAndShowTheStoredTotal) {
    struct Case {
        int box;
        int key;
        core::Assistant which;
        const char* shown;
        bool movesOn;
    };
    // Boxes 103 and 105 open on Enter, 128 on a typed digit and 150 on Backspace. Negative totals
    // show in parentheses with thousands separators, and only 150 keeps focus.
    const Case cases[] = {
        {103, forms::vbKeyReturn, core::Assistant::Annex103, "1,750", true},
        {105, forms::vbKeyReturn, core::Assistant::Annex105, "(120)", true},
        {128, '7', core::Assistant::Annex128, "(700)", true},
        {150, forms::vbKeyBack, core::Assistant::Annex150, "(1,000)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EntryHarness h(FormVariant::Frm938);
        h.ctx.action = 1;
        h.set({{106, "9,000"}, {108, "(500)"}, {481, "40"}, {483, ""}});
        // Read back after set rather than taken as a literal, so the check holds whatever format
        // box 106 gives "9,000".
        const std::string text106 = h.text(106);
        h.assistantTotal = 123;  // what the dialog shows; the rows decide
        h.assistantStores = [&] {
            h.addDetail(520, "1500");
            h.addDetail(545, "250");
            h.addDetail(546, "100");
            h.addDetail(552, "20");
            h.addDetail(553, "1000");
            h.addRecord("200101", "100", "0", "50", "550");
        };
        forms::pressKey(h.box(c.box), c.key);
        ASSERT_EQ(h.assistantCalls.size(), 1u);
        const auto& call = h.assistantCalls[0];
        EXPECT_EQ(call.which, c.which);
        EXPECT_EQ(call.ruc, h.ctx.ruc);
        EXPECT_EQ(call.action, 1);
        // Box 128 passes the texts of 481 and 483. The others pass the texts of 106 and 108 in
        // those same two arguments.
        if (c.box == 128) {
            EXPECT_EQ(call.box481, "40");
            EXPECT_EQ(call.box483, "");
        } else {
            EXPECT_EQ(call.box481, text106);
            EXPECT_EQ(call.box483, "(500)");
        }
        EXPECT_EQ(h.text(c.box), c.shown);
        if (c.movesOn)
            EXPECT_NE(h.focused(), c.box);
        else
            EXPECT_EQ(h.focused(), c.box);
        EXPECT_TRUE(h.ctx.changed);
    }
}

TEST(BoxKeys, OnlyEnterOpensTheAssistantsOf103And105) {
    EntryHarness h(FormVariant::Frm938);
    h.addDetail(520, "1500");
    forms::type(h.box(103), "9");
    EXPECT_TRUE(h.assistantCalls.empty());
    // Typing is not Enter, so no assistant opens, yet the box is rewritten with the total of the
    // stored detail rows.
    EXPECT_EQ(h.text(103), "1,500");  // the typed digit gives way to the stored total

    // A cancelled assistant hands back 0; the box still shows the stored rows.
    h.assistantTotal = 0;
    // The assistant's return of 0 is ignored; the text still comes from the rows.
    forms::pressKey(h.box(103), forms::vbKeyReturn);
    EXPECT_EQ(h.assistantCalls.size(), 1u);
    EXPECT_EQ(h.text(103), "1,500");
}

TEST(BoxKeys, TheViewOpensBox128OnlyOnceTheAgreementIsAnswered) {
    EntryHarness h(FormVariant::Frm938E);
    h.ctx.ruc = "20100070970";
    // The trailing blank makes txtNumRuc differ from sRuc, so each call shows which source it
    // took.
    h.ctx.numRuc = "20100070970 ";
    // With no agreement answered, box 128 opens nothing on the view.
    forms::pressKey(h.box(128), '5');
    EXPECT_TRUE(h.assistantCalls.empty());

    struct Case {
        OptionChoice agreement;
        int key;
        std::string ruc;
    };
    const Case cases[] = {
        {OptionChoice::Index0, forms::vbKeyReturn, h.ctx.numRuc},  // the RUC field
        {OptionChoice::Index1, forms::vbKeyReturn, h.ctx.ruc},
        {OptionChoice::Index0, '5', h.ctx.ruc},
    };
    for (const Case& c : cases) {
        // One harness serves every case, so earlier calls are cleared.
        h.assistantCalls.clear();
        h.ctx.answers[RegimeQuestion::OptConvEstab] = c.agreement;
        forms::focus(h.box(128));
        forms::pressKey(h.box(128), c.key);
        ASSERT_EQ(h.assistantCalls.size(), 1u);
        EXPECT_EQ(h.assistantCalls[0].ruc, c.ruc);
        EXPECT_EQ(h.assistantCalls[0].action, 0);
        EXPECT_EQ(h.focused(), 128);  // no focus change, no Tab on the view
    }

    h.assistantCalls.clear();
    forms::pressKey(h.box(150), forms::vbKeyReturn);
    ASSERT_EQ(h.assistantCalls.size(), 1u);
    // On the view, box 150 with Enter also passes the RUC field.
    EXPECT_EQ(h.assistantCalls[0].ruc, h.ctx.numRuc);
    EXPECT_TRUE(h.ctx.changed);  // the view's own flag
}

TEST(BoxKeys, TheViewMovesOnWithoutBalanceSheetChecks) {
    EntryHarness h(FormVariant::Frm938E);
    h.set({{300, "1000"}, {400, "1200"}, {305, "1000"}, {405, "900"}});
    forms::focus(h.box(0));
    // On the view, Enter in 400 asks no adjustment question even though 300 and 400 differ.
    forms::pressKey(h.box(400), forms::vbKeyReturn);
    EXPECT_TRUE(h.platform.messages().empty());
    forms::pressKey(h.box(415), forms::vbKeyReturn);
    // The panel jump from 415 still happens on the view.
    EXPECT_EQ(h.ctx.scroll[1], 15);
}

}  // namespace
