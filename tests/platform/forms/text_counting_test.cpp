/*
 * Checks that a TextBox counts, selects and edits by the same characters that vb::Len, Mid and
 * Left count. The cases include stray and malformed UTF-8 bytes, and each one runs through three
 * parameterised tests on a fresh one-box form. Appending, backspacing, inserting in the middle and
 * MaxLength are all measured in those characters, while the bytes that are not edited come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/form.h"
#include "tests/support/user_actions.h"
#include "tests/support/test_platform.h"
#include "platform/forms/textbox.h"
#include "platform/vb/strings.h"

namespace forms {
namespace {

// A text box counts, selects and edits characters exactly as Len, Mid and
// Left count them, stray bytes included, and keeps the bytes it does not
// edit as they were.
struct CountCase {
    const char* name;
    std::string text;
    std::size_t characters;
};

// Each malformed byte counts as one character: "caf\xE9" is 4, and the lead byte cut off at the
// end of "a\xC3" makes 2. The literal "\xE2\x82" "A" is split in two so that A is not read as part
// of the \x82 escape.
const CountCase kCountCases[] = {
    {"Ascii", "12345", 5},
    {"Accents", "Pérdida ñandú", 13},
    {"Euro", "€ 1,234", 7},
    {"Latin1Byte", "caf\xE9", 4},
    {"LoneContinuation", "a\x80z", 3},
    {"CutThreeByteSequence", "\xE2\x82" "A", 3},
    {"CutAtTheEnd", "a\xC3", 2},
    {"Overlong", "\xC0\xAF!", 3},
    {"Empty", "", 0},
};

struct OneBox : Form {
    explicit OneBox(Platform& p) : Form(p, "OneBox") {}
    TextBox Txt{*this, "Txt"};
};

class TextCounting : public ::testing::TestWithParam<CountCase> {
protected:
    TestPlatform platform;
    OneBox f{platform};
};

// Selecting one character at each index must give the same bytes as Mid at index plus one. A
// selection length of 1000 is cut to the character count, which covers the whole text.
TEST_P(TextCounting, LengthAndSelectionAreLenAndMid) {
    const CountCase& c = GetParam();
    f.Txt.setText(c.text);
    ASSERT_EQ(vb::Len(c.text), c.characters);
    EXPECT_EQ(f.Txt.length(), static_cast<int>(c.characters));
    for (std::size_t i = 0; i < c.characters; ++i) {
        f.Txt.setSelStart(static_cast<int>(i));
        f.Txt.setSelLength(1);
        EXPECT_EQ(f.Txt.selText(), vb::Mid(c.text, i + 1, 1)) << i;
    }
    f.Txt.setSelStart(0);
    f.Txt.setSelLength(1000);
    EXPECT_EQ(f.Txt.selLength(), static_cast<int>(c.characters));
    EXPECT_EQ(f.Txt.selText(), c.text);
}

// After "x" is appended, two Backspaces remove the x and then the last original character, leaving
// Left(text, n - 1). On empty text there is nothing before the x, so "" remains. The middle insert
// after the first character checks that é lands as one character at position 2.
TEST_P(TextCounting, TypingAndBackspaceEditWholeCharacters) {
    const CountCase& c = GetParam();
    const int n = static_cast<int>(c.characters);
    f.Txt.setText(c.text);
    focus(f.Txt);
    f.Txt.setSelStart(n);
    type(f.Txt, "x");
    EXPECT_EQ(f.Txt.text(), c.text + "x");  // the old bytes stay as they were
    EXPECT_EQ(f.Txt.length(), n + 1);
    EXPECT_EQ(f.Txt.selStart(), n + 1);
    type(f.Txt, "\b\b");
    EXPECT_EQ(f.Txt.text(), n ? vb::Left(c.text, c.characters - 1) : "");

    // Typed in the middle, after the first character.
    if (n == 0) return;
    f.Txt.setText(c.text);
    f.Txt.setSelStart(1);
    type(f.Txt, "é");
    EXPECT_EQ(f.Txt.text(), vb::Left(c.text, 1) + "é" + vb::Mid(c.text, 2));
    EXPECT_EQ(vb::Mid(f.Txt.text(), 2, 1), "é");
    EXPECT_EQ(f.Txt.selStart(), 2);
}

// MaxLength is set one above the character count, so of the typed "yz" only y fits.
TEST_P(TextCounting, MaxLengthCountsCharacters) {
    const CountCase& c = GetParam();
    f.Txt.setText(c.text);
    f.Txt.setMaxLength(static_cast<int>(c.characters) + 1);
    focus(f.Txt);
    f.Txt.setSelStart(f.Txt.length());
    type(f.Txt, "yz");
    EXPECT_EQ(f.Txt.text(), c.text + "y");
}

INSTANTIATE_TEST_SUITE_P(Texts, TextCounting, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace forms
