/*
 * Checks the text helpers: they count in UTF-8 characters rather than bytes, trim only spaces,
 * change case for accented Latin letters and search with one-based positions.
 */
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"

namespace vb {
namespace {

// Positions are one-based. Mid from past the end gives empty text, and Left or Right past the
// length give the whole text, but Mid from 0 throws a RuntimeError.
TEST(Strings, CountCharactersNotBytes) {
    const std::string s = "Pérdida";
    EXPECT_EQ(Len(s), 7u);
    EXPECT_EQ(Len(""), 0u);
    EXPECT_EQ(Len("€ñ"), 2u);
    EXPECT_EQ(Left(s, 2), "Pé");
    EXPECT_EQ(Left(s, 0), "");
    EXPECT_EQ(Left(s, 100), s);
    EXPECT_EQ(Right(s, 6), "érdida");
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_EQ(Right(s, 100), s);
    EXPECT_EQ(Mid(s, 2, 3), "érd");
    EXPECT_EQ(Mid(s, 2), "érdida");
    EXPECT_EQ(Mid(s, 7, 5), "a");
    EXPECT_EQ(Mid(s, 8), "");
    EXPECT_EQ(Mid(s, 50, 2), "");
    EXPECT_EQ(Mid(s, 1, 0), "");
    EXPECT_EQ(CharAt(s, 2), "é");
    EXPECT_EQ(CharAt(s, 8), "");
    EXPECT_THROW(Mid(s, 0, 1), RuntimeError);
}

TEST(Strings, TrimOnlyBlanks) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a b  "), "a b  ");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(Trim("    "), "");
    EXPECT_EQ(Trim(""), "");
    // Only the space character counts as blank; tabs stay.
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim(" ñ "), "ñ");
}

TEST(Strings, CaseIncludesAccentedLetters) {
    EXPECT_EQ(UCase("señor ñandú, pérdida 1a"), "SEÑOR ÑANDÚ, PÉRDIDA 1A");
    EXPECT_EQ(LCase("SEÑOR ÑANDÚ, PÉRDIDA 1A"), "señor ñandú, pérdida 1a");
    EXPECT_EQ(UCase("œšžÿ"), "ŒŠŽŸ");
    EXPECT_EQ(LCase("ŒŠŽŸ"), "œšžÿ");
    EXPECT_EQ(UCase("÷ß€"), "÷ß€");  // no upper case of their own
    EXPECT_EQ(LCase("×"), "×");
}

TEST(Strings, SpaceStringAndInStr) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(String(4, '0'), "0000");
    const struct {
        std::size_t start;
        const char* s;
        const char* find;
        std::size_t expected;
    } cases[] = {
        {1, "Pérdida", "d", 4}, {5, "Pérdida", "d", 6}, {7, "Pérdida", "d", 0}, {1, "Pérdida", "é", 2},
        {1, "Pérdida", "x", 0}, {1, "abc", "", 1},      {2, "abc", "", 2},      {4, "abc", "b", 0},
        {1, "", "a", 0},        {1, "", "", 0},         {1, "añoaño", "año", 1}, {2, "añoaño", "año", 4},
    };
    // Positions are counted in characters: the second "año" in "añoaño" starts at byte 5 but is
    // reported as 4. An empty search text finds the start position, except in empty text, where it
    // gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(InStr(c.start, c.s, c.find), c.expected) << c.start << " " << c.s << " " << c.find;
    EXPECT_THROW(InStr(0, "abc", "a"), RuntimeError);
}

}  // namespace
}  // namespace vb
