/*
 * Checks the UTF-8 decoder against a table of good and broken byte strings, and that Len, Mid,
 * Left and the byte offset helpers read text the same way; then it checks the encoder and the
 * conversion to the Windows code page.
 */
#include "platform/vb/utf8.h"

#include <gtest/gtest.h>

#include <cctype>

#include "platform/vb/strings.h"
#include "platform/vb/win1252.h"

namespace vb {
namespace {

constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string chars;
};

// Each byte that cannot belong to a valid sequence becomes its own replacement character, so a cut
// sequence yields one per byte it had. A lead byte that breaks off an earlier sequence is read
// again as a fresh start, as in the last case.
const DecodeCase kDecodeCases[] = {
    {"ascii", "Renta 2000", U"Renta 2000"},
    {"accents", "Pérdida ñandú", U"Pérdida ñandú"},
    {"euro and supplementary", "€\xF0\x9F\x98\x80", U"€\U0001F600"},
    {"lone continuation", "a\x80z", {U'a', R, U'z'}},
    {"two continuations", "\x80\xBF", {R, R}},
    {"Latin-1 byte", "caf\xE9", {U'c', U'a', U'f', R}},
    {"Latin-1 byte before a letter", "\xE9t\xE9", {R, U't', R}},
    {"two-byte sequence cut at the end", "a\xC3", {U'a', R}},
    {"three-byte sequence cut at the end", "\xE2\x82", {R, R}},
    {"three-byte sequence cut before a letter", "\xE2\x82" "A", {R, R, U'A'}},
    {"four-byte sequence cut", "\xF0\x9F\x98", {R, R, R}},
    {"overlong slash", "\xC0\xAF", {R, R}},
    {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"past the last code point", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"lead bytes that never start a sequence", "\xF8\xFE\xFF", {R, R, R}},
    {"good after bad", "\xC3\xC3\xB1", {R, U'ñ'}},
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, OneReplacementPerStrayByte) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decodeUtf8(c.bytes), c.chars);
    // Len, Left, Mid and the byte offsets step through the same reading.
    EXPECT_EQ(Len(c.bytes), c.chars.size());
    EXPECT_EQ(utf8Length(c.bytes), c.chars.size());
    // Taking every character alone with Mid and joining them must give back the input byte for
    // byte, strays included.
    std::string rebuilt;
    for (std::size_t n = 1; n <= c.chars.size(); ++n) {
        const std::string one = Mid(c.bytes, n, 1);
        EXPECT_EQ(decodeUtf8(one), c.chars.substr(n - 1, 1)) << n;
        EXPECT_EQ(Left(c.bytes, n), c.bytes.substr(0, utf8Offset(c.bytes, n))) << n;
        rebuilt += one;
    }
    EXPECT_EQ(rebuilt, c.bytes);  // no byte is lost or added
    EXPECT_EQ(utf8Offset(c.bytes, c.chars.size()), c.bytes.size());
    // utf8Offset stops at the end of the text when asked for more characters than the text holds.
    EXPECT_EQ(utf8Offset(c.bytes, c.chars.size() + 3), c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so the spaces and hyphens of the case names are dropped.
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST(Utf8, EncodeIsTheInverseOfDecodeForWellFormedText) {
    // Includes the largest code points of the two-byte and three-byte forms and the largest code
    // point of all.
    const std::u32string chars = U"aé€\U0001F600\u07FF\uFFFF\U0010FFFF";
    EXPECT_EQ(decodeUtf8(encodeUtf8(chars)), chars);
    EXPECT_EQ(encodeUtf8(U'ñ'), "ñ");
    std::string out = "x";
    appendUtf8(U'€', out);
    EXPECT_EQ(out, "x€");
}

TEST(Utf8, AStrayByteLeavesForTheCodePageAsAQuestionMark) {
    // A stray byte decodes to the replacement character, which the code page lacks, so it leaves
    // as a question mark.
    EXPECT_EQ(ToWin1252("caf\xE9"), "caf?");
    EXPECT_EQ(ToWin1252("café"), "caf\xE9");
}

}  // namespace
}  // namespace vb
