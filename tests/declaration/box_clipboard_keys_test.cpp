#include <gtest/gtest.h>

#include "entry_harness.h"
#include "tests/support/user_actions.h"

using namespace declaration;

namespace {

// A box's key filter keeps digits and Backspace only, so the three Ctrl
// letters of the clipboard never reach the box: in a box, Ctrl+C copies
// nothing, Ctrl+X cuts nothing and Ctrl+V pastes nothing, in the headless
// model and in the window alike. Ctrl+Insert and Shift+Delete are keys, not
// characters, and the filter does not see them.
TEST(BoxClipboardKeys, TheFilterDropsTheCtrlLettersCtrlInsertStillCopies) {
    boxtest::EntryHarness h(FormVariant::Frm938);
    forms::TextBox& b = h.boxes(300);
    forms::focus(b);
    forms::type(b, "12345");
    b.setSelStart(0);
    b.setSelLength(5);
    h.platform.clipboardSetText("999");
    for (int key : {forms::vbKeyCtrlC, forms::vbKeyCtrlX, forms::vbKeyCtrlV}) {
        forms::pressKey(b, key);
        EXPECT_EQ(h.platform.clipboardGetText(), "999") << key;
        EXPECT_EQ(b.text(), "12345") << key;
    }
    forms::keyDown(b, forms::vbKeyInsert, forms::vbCtrlMask);
    EXPECT_EQ(h.platform.clipboardGetText(), "12345");
}

TEST(BoxClipboardKeys, ALockedBoxOfTheSentViewCopiesWithCtrlInsertOnly) {
    boxtest::EntryHarness h(FormVariant::Frm938E);
    forms::TextBox& b = h.boxes(300);
    h.set({{300, "12345"}});
    ASSERT_TRUE(b.locked());
    forms::focus(b);
    b.setSelStart(0);
    b.setSelLength(static_cast<int>(b.text().size()));
    const std::string shown = b.text();
    h.platform.clipboardSetText("999");
    forms::pressKey(b, forms::vbKeyCtrlC);
    EXPECT_EQ(h.platform.clipboardGetText(), "999");
    forms::keyDown(b, forms::vbKeyDelete, forms::vbShiftMask);
    EXPECT_EQ(h.platform.clipboardGetText(), "999");
    EXPECT_EQ(b.text(), shown);
    forms::keyDown(b, forms::vbKeyInsert, forms::vbCtrlMask);
    EXPECT_EQ(h.platform.clipboardGetText(), shown);
}

}  // namespace
