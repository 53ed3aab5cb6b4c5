#include "platform/vb/control_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"

namespace vb {
namespace {

// The controls are U+0000..U+001F, U+007F and U+0080..U+009F, nothing else:
// every character between two letters, each blanked into one blank or kept
// byte for byte (U+00C0..U+00DF share their second bytes with U+0080..U+009F).
TEST(ControlCharacters, EachControlBecomesOneBlankAndEveryOtherCharacterStays) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const bool control = cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F);
        std::string text = "A" + encodeUtf8(cp) + "B";
        const std::string before = text;
        BlankControlCharacters(text);
        ASSERT_EQ(text, control ? "A B" : before) << std::hex << static_cast<unsigned long>(cp);
        ASSERT_EQ(IsControlCharacter(cp), control) << std::hex << static_cast<unsigned long>(cp);
    }
}

TEST(ControlCharacters, BytesThatAreNoCharacterStayAndTheWidthIsKept) {
    struct Case {
        std::string text, blanked;
    } cases[] = {
        {"\x85", "\x85"},                 // a lone continuation byte reads as no control
        {"A\xC2", "A\xC2"},               // a sequence cut at the end
        {"\xC2" "A", "\xC2" "A"},         // a lead byte before a letter
        {"\xC2\xC2\x85", "\xC2 "},        // a bad lead byte, then U+0085
        {std::string("\0\0", 2), "  "},
        {"\xC2\x80\xC2\x9F\t\x7F", "    "},
        {"Año\r\n\xC2\x85" "Fin", "Año   Fin"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        BlankControlCharacters(text);
        EXPECT_EQ(text, c.blanked) << ::testing::PrintToString(c.text);
        EXPECT_EQ(Len(text), Len(c.text)) << ::testing::PrintToString(c.text);
    }
}

// Only what lies from the given offset on is blanked.
TEST(ControlCharacters, FromAnOffset) {
    std::string text = "A\tB|C\tD\xC2\x85";
    BlankControlCharacters(text, 4);
    EXPECT_EQ(text, "A\tB|C D ");
}

}  // namespace
}  // namespace vb
