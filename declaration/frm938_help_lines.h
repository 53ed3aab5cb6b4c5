#pragma once
#include <optional>
#include <string>

namespace declaration {

// The two help lines under the tabs: over a computed box, its formula in
// dark blue (and which sign leaves it at "0"); elsewhere the instruction.
struct HelpLines {
    const char* first;
    // nullptr: the second line keeps what it shows.
    const char* second;
};

inline constexpr unsigned kFormulaColor = 0xC00000;    // dark blue
inline constexpr unsigned kInstructionColor = 0x000000;

// The formula lines of box n; nothing for a box without one.
std::optional<HelpLines> BoxFormula(int n);

// The instruction: on the complementary tab (5) of the declaration form the
// two lines about the obligatory information, otherwise the amounts line.
HelpLines GeneralInstruction(bool declarationForm, int mainTab);

}  // namespace declaration
