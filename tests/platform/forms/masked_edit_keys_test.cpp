/*
 * Replays each row of the shared date key table against a headless MaskedEdit under the
 * "##/##/####" mask. Each row starts with the box focused and the row's text and selection in
 * place. Its key letters then become events, and the resulting text and caret are compared, with
 * no selection left over.
 */
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/masked_edit.h"
#include "tests/platform/forms/masked_edit_key_cases.h"
#include "tests/support/test_platform.h"
#include "tests/support/user_actions.h"

namespace forms {
namespace {

using maskedcases::Case;

struct DateForm : Form {
    explicit DateForm(Platform& p) : Form(p, "DateForm") {
        load();
        Mke.setMask("##/##/####");
    }
    MaskedEdit Mke{*this, "Mke"};
};

class MaskedEditKeys : public ::testing::TestWithParam<Case> {};

TEST_P(MaskedEditKeys, TextAndCaret) {
    const Case& c = GetParam();
    TestPlatform platform;
    DateForm f(platform);
    f.Mke.setFocus();
    f.Mke.setText(c.text);
    f.Mke.setSelStart(c.selStart);
    f.Mke.setSelLength(c.selLength);
    // Home, End, the arrows and Delete go through keyDown, as keys that carry no character.
    // Backspace and every other letter go through pressKey, so the control's KeyPress sees them
    // too.
    for (const char* k = c.keys; *k; ++k) {
        switch (*k) {
            case 'H': keyDown(f.Mke, vbKeyHome); break;
            case 'E': keyDown(f.Mke, vbKeyEnd); break;
            case 'L': keyDown(f.Mke, vbKeyLeft); break;
            case 'R': keyDown(f.Mke, vbKeyRight); break;
            case 'D': keyDown(f.Mke, vbKeyDelete); break;
            case 'B': pressKey(f.Mke, vbKeyBack); break;
            default: pressKey(f.Mke, static_cast<unsigned char>(*k)); break;
        }
    }
    EXPECT_EQ(f.Mke.text(), c.expectText);
    EXPECT_EQ(f.Mke.selStart(), c.expectCaret);
    EXPECT_EQ(f.Mke.selLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Date, MaskedEditKeys, ::testing::ValuesIn(maskedcases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace forms
