#include "platform/vb/control_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vb/strings.h"
#include "platform/vb/utf8.h"

namespace vb {
namespace {

// Text inside the program is UTF-8. Its controls are C0, DEL and C1; the
// printable characters that Windows-1252 codes as 0x80..0x9F ("€", "…",
// "Ÿ") are no controls.
TEST(ControlCharacters, EachControlBecomesOneBlank) {
    struct Case {
        std::string character;
        bool control;
    } cases[] = {
        {std::string(1, '\0'), true},
        {"\t", true},
        {"\n", true},
        {"\r", true},
        {"\x1b", true},  // escape
        {"\x1f", true},
        {" ", false},
        {"~", false},
        {"\x7f", true},  // delete
        {"\xC2\x80", true},  // U+0080
        {"\xC2\x85", true},  // U+0085, next line
        {"\xC2\x9F", true},  // U+009F
        {"\xC2\xA0", false},  // no-break space
        {"ñ", false},
        {"À", false},  // U+00C0: its second byte is that of U+0080
        {"€", false},
        {"…", false},
        {"Ÿ", false},
        {"\xF0\x9F\x98\x80", false},  // U+1F600, four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.character));
        std::size_t at = 0;
        EXPECT_EQ(IsControlCharacter(decodeUtf8(c.character, at)), c.control);
        std::string text = "A" + c.character + "B";
        BlankControlCharacters(text);
        EXPECT_EQ(text, c.control ? "A B" : "A" + c.character + "B");
    }
}

// Every character, whatever its length in bytes, is one blank when it is a
// control and stays byte for byte otherwise.
TEST(ControlCharacters, EveryCharacterIsBlankedOrKeptWhole) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string text = "A" + encodeUtf8(cp) + "B";
        const std::string before = text;
        BlankControlCharacters(text);
        ASSERT_EQ(text, IsControlCharacter(cp) ? "A B" : before) << std::hex << static_cast<unsigned long>(cp);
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
