/*
 * Checks how each box class switches between an edit form while focused and a display form after
 * focus leaves, including the MaxLength each form gets, on both the declaration form and the view.
 * Harness wires the array's focus, mouse and key events to the boxes object. Tests fire those
 * events directly or through the user-action helpers on a shown form. The file also pins down
 * BoxValue, the rule that reads a box's text as a number, both against a table and against
 * vb::Format followed by vb::Val.
 */
#include <gtest/gtest.h>

#include "box_harness.h"
#include "declaration/box_formats.h"
#include "tests/support/user_actions.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

using namespace declaration;

namespace {

// One focus round: the starting text, the expected text and MaxLength while focused, and both
// again after focus is lost.
struct FocusRow {
    FormVariant variant;
    int box;
    const char* start;
    const char* edit;     // text while focused
    int editMax;
    const char* shown;    // text after focus out
    int shownMax;
};

// Signed boxes such as 108 drop their parentheses for editing and get them back on leaving, even
// when typed without them. 208 and 265 turn "0" into empty, 211 keeps its leading zeros, and text
// that is not a number passes through unchanged.
TEST(BoxFocus, EditAndDisplayFormsPerClass) {
    const auto F = FormVariant::Frm938;
    const auto E = FormVariant::Frm938E;
    const FocusRow rows[] = {
        {F, 300, "12,345", "12345", 12, "12,345", 15},
        {F, 300, "", "", 12, "", 15},
        {F, 300, "0", "0", 12, "0", 15},
        {F, 300, "abc", "abc", 12, "abc", 15},
        {F, 108, "(5,000)", "5000", 12, "(5,000)", 17},
        {F, 108, "(0)", "0", 12, "(0)", 17},
        {F, 108, "", "", 12, "", 17},
        {F, 108, " ", " ", 12, " ", 17},
        {F, 108, "12345", "12345", 12, "(12,345)", 17},
        {F, 128, "(1,750)", "1750", 17, "(1,750)", 17},
        {F, 208, "20100070970", "20100070970", 11, "20100070970", 11},
        {F, 208, "0", "", 11, "", 11},
        {F, 211, "0012", "0012", 12, "0012", 12},
        {F, 265, "0", "", 3, "", 3},
        {F, 265, "60", "60", 3, "60", 3},
        {F, 113, "1,500", "1500", 17, "1,500", 15},
        {F, 103, "1,750", "1750", 15, "1,750", 15},
        {F, 137, "1", "1", 1, "1", 15},
        // the view edits 103 as an ordinary amount; its locked boxes never change
        {E, 103, "1,750", "1750", 12, "1,750", 15},
        {E, 128, "(700)", "700", 17, "(700)", 17},
        {E, 461, "10,000", "10,000", 0, "10,000", 0},
    };
    for (const FocusRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.box << " '" << r.start << "'");
        boxtest::Harness h(r.variant);
        forms::TextBox& b = h.boxes(r.box);
        // The text is set before focus so that GotFocus starts from the stored display form.
        b.setText(r.start);
        b.fireGotFocus();
        EXPECT_EQ(b.text(), r.edit);
        EXPECT_EQ(b.maxLength(), r.editMax);
        b.fireLostFocus();
        EXPECT_EQ(b.text(), r.shown);
        EXPECT_EQ(b.maxLength(), r.shownMax);
    }
}

// 330 is locked and computed: focus changes neither its text nor its MaxLength of 0.
TEST(BoxFocus, LockedComputedBoxIsLeftAlone) {
    boxtest::Harness h(FormVariant::Frm938);
    forms::TextBox& b = h.boxes(330);
    b.setText("(2,000)");
    b.fireGotFocus();
    EXPECT_EQ(b.text(), "(2,000)");
    b.fireLostFocus();
    EXPECT_EQ(b.text(), "(2,000)");
    EXPECT_EQ(b.maxLength(), 0);
}

// When a box is disabled while focused, leaving keeps the bare edit text 300 rather than restoring
// (300), and MaxLength becomes 18.
TEST(BoxFocus, BoxDisabledWhileFocusedShowsSignedAmount) {
    boxtest::Harness h(FormVariant::Frm938);
    forms::TextBox& b = h.boxes(141);
    b.setText("(300)");
    b.fireGotFocus();
    EXPECT_EQ(b.text(), "300");
    b.setEnabled(false);  // a computation closed the box meanwhile
    b.fireLostFocus();
    EXPECT_EQ(b.text(), "300");
    EXPECT_EQ(b.maxLength(), 18);
}

TEST(BoxFocus, IdentityDocumentLengthsFollowTheirCombos) {
    boxtest::Harness h(FormVariant::Frm938);
    // Characters 68 and 69 of a document-type item hold the number's length.
    const std::string ruc = "06" + std::string(65, ' ') + "11";
    const std::string dni = "01" + std::string(65, ' ') + "08";
    h.ctx.docTypes[250] = ruc;
    h.ctx.docTypes[226] = dni;

    forms::TextBox& b250 = h.boxes(250);
    b250.fireGotFocus();
    EXPECT_EQ(b250.maxLength(), 11);
    EXPECT_EQ(h.boxes(226).maxLength(), 8);
    // 251 has no docTypes entry.
    EXPECT_EQ(h.boxes(251).maxLength(), 0);  // no type chosen

    forms::TextBox& b251 = h.boxes(251);
    b251.fireGotFocus();
    EXPECT_EQ(b251.maxLength(), 8);  // the fallback of the focused box
    b251.fireLostFocus();
    EXPECT_EQ(b251.maxLength(), 0);  // no fallback on the way out
    EXPECT_EQ(b250.maxLength(), 11);
}

// Change fires only on a real text change. The second identical setText fires nothing, the display
// and edit rounds of 300 each fire once, and 301's empty text fires nothing, three in all.
TEST(BoxFocus, ReformattingRunsChangeOnlyWhenTheTextDiffers) {
    boxtest::Harness h(FormVariant::Frm938);
    std::vector<int> changes;
    h.boxes.elements().Change = [&](int n) { changes.push_back(n); };
    h.boxes.setText(300, "12345");
    h.boxes.setText(300, "12345");
    EXPECT_EQ(changes, (std::vector<int>{300}));
    h.boxes(300).fireLostFocus();  // 12,345
    h.boxes(300).fireGotFocus();   // 12345
    h.boxes(301).fireGotFocus();   // "" stays ""
    EXPECT_EQ(changes, (std::vector<int>{300, 300, 300}));
}

// A left click leaves the clipboard alone and a right click empties it, on both forms. Of the
// Insert combinations only plain Shift empties it, and only where KeyDown is wired, which the
// harness does for Frm938 alone.
TEST(BoxClipboard, RightClickAndShiftInsertEmptyTheClipboard) {
    for (auto variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
        boxtest::Harness h(variant);
        auto& p = h.platform;
        forms::TextBox& b = h.boxes(300);

        p.clipboardSetText("999");
        b.MouseDown(forms::vbLeftButton, 0, 10, 10);
        EXPECT_EQ(p.clipboardGetText(), "999");
        b.MouseDown(forms::vbRightButton, 0, 10, 10);
        EXPECT_EQ(p.clipboardGetText(), "");

        p.clipboardSetText("999");
        int key = forms::vbKeyInsert;
        b.KeyDown(key, forms::vbCtrlMask);
        EXPECT_EQ(p.clipboardGetText(), "999");
        b.KeyDown(key, forms::vbShiftMask | forms::vbCtrlMask);
        EXPECT_EQ(p.clipboardGetText(), "999");
        b.KeyDown(key, forms::vbShiftMask);
        // Only the declaration form guards Shift+Insert.
        EXPECT_EQ(p.clipboardGetText(), variant == FormVariant::Frm938 ? "" : "999");
    }
}

// With the form shown, moving focus through forms::focus runs the lost-focus formatting the way a
// user sees it.
TEST(BoxFocus, TypingAndLeavingOnAShownForm) {
    boxtest::Harness h(FormVariant::Frm938);
    h.form.show();
    forms::TextBox& sales = h.boxes(461);
    forms::TextBox& costs = h.boxes(464);
    forms::focus(sales);
    forms::type(sales, "12345");
    forms::focus(costs);
    EXPECT_EQ(sales.text(), "12,345");
    forms::type(costs, "5000");
    forms::focus(sales);
    EXPECT_EQ(costs.text(), "(5,000)");
    EXPECT_EQ(sales.text(), "12345");
    // value(464) reads (5,000) as the signed -5000.
    EXPECT_EQ(h.boxes.value(464), -5000);

    // Shift+Insert pastes nothing; a right click empties the clipboard.
    h.platform.clipboardSetText("999");
    forms::keyDown(sales, forms::vbKeyInsert, forms::vbShiftMask);
    EXPECT_EQ(sales.text(), "12345");
    EXPECT_EQ(h.platform.clipboardGetText(), "");
    h.platform.clipboardSetText("999");
    forms::rightClick(costs);
    EXPECT_EQ(h.platform.clipboardGetText(), "");
}

// BoxValue treats parentheses or a leading minus as negative and drops commas. It stops at the
// first character that is not a digit, so "12abc" reads 12, and it gives 0 for empty, blank or
// non-numeric text.
TEST(BoxValue, ReadingRule) {
    const std::pair<const char*, double> rows[] = {
        {"", 0},        {"0", 0},          {"(0)", 0},     {"1,234", 1234}, {"(1,234)", -1234},
        {"-1,234", -1234}, {"5000", 5000}, {"abc", 0},     {"12abc", 12},   {" ", 0},
        {"1,234,567", 1234567},
    };
    for (const auto& [text, v] : rows) EXPECT_EQ(BoxValue(text), v) << text;
}

}  // namespace

namespace {

// The direct reading of the common forms agrees with the general rule.
TEST(BoxValue, CommonFormsAgreeWithFormatAndVal) {
    // These texts cover malformed separators, signs, decimals and spaces.
    const char* texts[] = {"", "0", "7", "0012", "123456789012", "999,999,999,999", "1,234",
                           "12,345,678", "(1,234)", "(0)", "-1,234", "-0", "(12)", "1,23",
                           "12,3456", ",123", "1,,234", "()", "(", "-", "1.5", "2.5", " 12",
                           "12 ", "(1,234", "1,234)", "+5", "--5", "1e3", "(-5)"};
    // Each text must read the same as when formatted to a whole number and passed through Val.
    for (const char* t : texts)
        EXPECT_EQ(BoxValue(t), vb::Val(vb::Format(std::string_view(t), "###########0"))) << t;
}

}  // namespace
