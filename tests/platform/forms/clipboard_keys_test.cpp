/*
 * Runs keyboard clipboard cases against a text box on a form built on a test platform. Each case
 * comes from a shared table and builds a form, arranges its text and clipboard, and sends one key.
 * The test then compares the clipboard and the box text with the case. A second table sends
 * Shift+Insert into an empty number box: a paste it rejects must beep once and fire no Change. A
 * plain test covers the keys when nothing is selected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/user_actions.h"
#include "tests/support/test_platform.h"
#include "tests/platform/forms/clipboard_key_cases.h"

namespace forms {
namespace {

using clipboardcases::Case;
using clipboardcases::ClipboardForm;

class ClipboardKeys : public ::testing::TestWithParam<Case> {};

TEST_P(ClipboardKeys, RunInTheModel) {
    const Case& c = GetParam();
    TestPlatform platform;
    ClipboardForm f(platform, c);
    f.arrange();
    // A nonzero keyAscii means a character key sent as a key press. Zero means the case names a
    // key code, which is sent as a key down with the case's shift state.
    if (c.keyAscii) pressKey(f.Txt, c.keyAscii, c.shift);
    else keyDown(f.Txt, c.keyCode, c.shift);
    EXPECT_EQ(platform.clipboardGetText(), c.clipboard);
    EXPECT_EQ(f.Txt.text(), c.text);
}

// Each case's name becomes the test name's suffix, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ClipboardKeys, ::testing::ValuesIn(clipboardcases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class NumberPastes : public ::testing::TestWithParam<clipboardcases::PasteCase> {};

TEST_P(NumberPastes, HoldTheNumberPastedOrNothing) {
    const clipboardcases::PasteCase& c = GetParam();
    TestPlatform platform;
    ClipboardForm f(platform, c);
    f.arrangeEmpty(c.clipboard);
    std::vector<std::string> changes;
    // Records the text after each Change, so that a paste that beeps can be shown to have changed
    // nothing.
    f.Txt.Change = [&] { changes.push_back(f.Txt.text()); };
    keyDown(f.Txt, vbKeyInsert, vbShiftMask);
    EXPECT_EQ(f.Txt.text(), c.text);
    // A rejected paste must beep exactly once; an accepted one must not beep.
    EXPECT_EQ(platform.beeps(), c.beeps ? 1 : 0);
    if (c.beeps) {
        EXPECT_TRUE(changes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, NumberPastes, ::testing::ValuesIn(clipboardcases::kNumberPastes),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a selection the clipboard keys copy nothing, and Shift+Delete
// deletes the next character as Delete does.
TEST(ClipboardKeys, WithoutASelectionTheClipboardStaysAndShiftDeleteOnlyDeletes) {
    TestPlatform platform;
    ClipboardForm f(platform, clipboardcases::kCases[0]);
    f.arrange();
    // Puts the caret after "12" in "12345" with no selection, so copy, cut and Ctrl+Insert have
    // nothing to take and the clipboard keeps "old". Shift+Delete then removes the "3", leaving
    // "1245".
    f.Txt.setSelStart(2);
    pressKey(f.Txt, vbKeyCtrlC);
    pressKey(f.Txt, vbKeyCtrlX);
    keyDown(f.Txt, vbKeyInsert, vbCtrlMask);
    EXPECT_EQ(platform.clipboardGetText(), "old");
    EXPECT_EQ(f.Txt.text(), "12345");
    keyDown(f.Txt, vbKeyDelete, vbShiftMask);
    EXPECT_EQ(platform.clipboardGetText(), "old");
    EXPECT_EQ(f.Txt.text(), "1245");
}

}  // namespace
}  // namespace forms
