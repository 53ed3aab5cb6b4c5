/*
 * Checks the builders that spell printout commands as a word followed by its arguments, and the
 * conversions of an argument element to a 16-bit integer, a boolean or text. It also checks the
 * position type, which keeps to the 16-bit range.
 */
#include "printout/command.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vb/runtime_error.h"
#include "printout/pos16.h"

namespace {

using printout::Element;

// Returns the number of the RuntimeError the action throws, or 0 when it finishes; other
// exceptions pass through.
template <class F>
int errorOf(F&& action) {
    try {
        action();
    } catch (const vb::RuntimeError& e) {
        return e.number;
    }
    return 0;
}

TEST(Command, BuildersSpellTheWordsAndKeepTheArgumentsInOrder) {
    using namespace printout;
    // Integers are stored as long long, so the expected commands spell them with LL to compare
    // equal.
    EXPECT_EQ(cmd::Cabecera(4), (Command{std::string("Cabecera"), 4LL}));
    EXPECT_EQ(cmd::pPos(300, 11180, "Sobregiros", true, 8, 0),
              (Command{std::string("pPos"), 300LL, 11180LL, std::string("Sobregiros"), true, 8LL, 0LL}));
    EXPECT_EQ(std::get<std::string>(cmd::pPosVerti(1, 2, "x", false, 8, 0)[0]), "pPosVerti");
    EXPECT_EQ(cmd::pCuadro(150, 300, 6000, 840, 2),
              (Command{std::string("pCuadro"), 150LL, 300LL, 6000LL, 840LL, 2LL}));
    EXPECT_EQ(cmd::pNuevaHoja(), (Command{std::string("pNuevaHoja")}));
    EXPECT_EQ(cmd::Fin(), (Command{std::string("Fin")}));
    // A running position goes in by its value.
    Pos16 y = 350;
    // The Pos16 350 minus 50 is stored as the plain value 300 in the third slot.
    EXPECT_EQ(std::get<long long>(cmd::pCuadro(150, y - 50, 6000, y + 220, 4)[2]), 300);
}

// toInt16 reads text with blanks and thousands commas allowed and rounds a half to even. It gives
// error 6 past the 16-bit range and 13 for text that is no number, and true reads as -1.
TEST(Command, ConversionsFollowTheLanguage) {
    using printout::toInt16;
    struct PaymentCase {
        Element e;
        int integer;     // or the error number
        int error;
    } testCases[] = {
        {300LL, 300, 0},
        {-32768LL, -32768, 0},
        {32767LL, 32767, 0},
        {40000LL, 0, 6},
        {-32769LL, 0, 6},
        {std::string("0300"), 300, 0},
        {std::string(" 12 "), 12, 0},
        {std::string("1,234"), 1234, 0},
        {std::string("12.5"), 12, 0},       // halves to even
        {std::string("13.5"), 14, 0},
        {std::string("abc"), 0, 13},
        {std::string(""), 0, 13},
        {std::string("40000"), 0, 6},
        {true, -1, 0},
        {false, 0, 0},
    };
    for (const PaymentCase& c : testCases) {
        int parsed = 0;
        const int error = errorOf([&] { parsed = toInt16(c.e); });
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.e);
        if (!c.error) {
            EXPECT_EQ(parsed, c.integer) << testing::PrintToString(c.e);
        }
    }

    // Text may spell True or False, as "True" and "false" do, or be a number; "si" is neither and
    // gives 13.
    EXPECT_TRUE(printout::toBoolean(true));
    EXPECT_FALSE(printout::toBoolean(0LL));
    EXPECT_TRUE(printout::toBoolean(-1LL));
    EXPECT_TRUE(printout::toBoolean(std::string("True")));
    EXPECT_FALSE(printout::toBoolean(std::string("false")));
    EXPECT_TRUE(printout::toBoolean(std::string("1")));
    EXPECT_EQ(errorOf([] { printout::toBoolean(std::string("si")); }), 13);

    std::string s;
    EXPECT_EQ(printout::toText(12LL, s), "12");
    EXPECT_EQ(printout::toText(true, s), "True");
    EXPECT_EQ(printout::toText(std::string("ó|"), s), "ó|");

    // A command holding only its word has no element at index 1, so elementAt raises 9.
    EXPECT_EQ(errorOf([] { printout::elementAt(printout::Command{std::string("pPos")}, 1); }), 9);

    std::string lineText = "x|";
    for (const Element& e : {Element(0LL), Element(-150LL), Element(1234567LL), Element(false),
                              Element(std::string("0300"))}) {
        // Elements are appended as written: numbers as plain digits with no grouping, false as
        // False, and text unchanged with its leading zero.
        printout::appendElement(e, lineText);
        lineText += '|';
    }
    EXPECT_EQ(lineText, "x|0|-150|1234567|False|0300|");
}

TEST(Pos16, ArithmeticPast32767IsOverflowNeverAWrap) {
    using printout::Pos16;
    // Each step is checked against the 16-bit range; 32500 plus 267 lands exactly on 32767, the
    // last value allowed.
    Pos16 y = 32500;
    y += 267;
    EXPECT_EQ(y, 32767);
    EXPECT_EQ(errorOf([&] { y += 1; }), 6);
    EXPECT_EQ(y, 32767);  // unchanged by the failed step
    EXPECT_EQ(errorOf([] { (void)(Pos16(-32768) - 1); }), 6);
    EXPECT_EQ(errorOf([] { (void)Pos16(40000); }), 6);
    EXPECT_EQ(Pos16(350) + 270 - 50, 570);
}

}  // namespace
