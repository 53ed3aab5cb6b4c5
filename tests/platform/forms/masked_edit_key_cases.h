#pragma once
#include <ostream>

#include "platform/forms/types.h"

// Keys typed into a date under "##/##/####", as one table that the headless
// model and a real window (tests/platform/qt) both run. The keys spell
// H Home, E End, L Left, R Right, B Backspace, D Delete; any other
// character is typed.
namespace forms::maskedcases {

struct Case {
    const char* name;
    const char* text;  // the field before the keys
    int selStart;      // the caret or selection the user made before them
    int selLength;
    const char* keys;
    const char* expectText;
    int expectCaret;
};

inline constexpr Case kCases[] = {
    // Retyping a digit that is already there still moves the caret on.
    {"RetypedDateReplacesEveryDigit", "31/02/2000", 0, 0, "H15062000", "15/06/2000", 10},
    {"SameDigitsStepOn", "10/05/1990", 0, 0, "H10", "10/05/1990", 3},
    {"SameDigitThenAnother", "10/05/1990", 0, 0, "H11", "11/05/1990", 3},
    {"TypingFillsAndSkipsLiterals", "__/__/____", 0, 0, "15012000", "15/01/2000", 10},
    {"LetterIsRefused", "__/__/____", 0, 0, "1a2", "12/__/____", 3},
    {"LiteralTypedStepsOverIt", "__/__/____", 0, 0, "HRR/7", "__/7_/____", 4},
    {"DigitTypedAtALiteralLandsAfterIt", "__/__/____", 0, 0, "12L3", "12/3_/____", 4},
    {"FullFieldTakesNoMore", "31/02/2000", 0, 0, "E5", "31/02/2000", 10},
    // Backspace over prompts keeps the caret where the model says.
    {"BackspaceOverPromptsThenDigit", "12/05/____", 0, 0, "EBBBBB9", "12/09/____", 6},
    {"BackspaceAtStartDoesNothing", "12/05/2000", 0, 0, "HB", "12/05/2000", 0},
    {"DeleteClearsTheCaretsDigit", "31/02/2000", 0, 0, "HRRRD4", "31/42/2000", 4},
    // A selection deleted or typed over shows its prompts.
    {"DeleteWholeSelection", "31/02/2000", 0, 10, "D", "__/__/____", 0},
    {"BackspaceSelection", "31/02/2000", 0, 5, "B", "__/__/2000", 0},
    {"TypingOverSelection", "31/02/2000", 3, 7, "1", "31/1_/____", 4},
    {"TypingOverWholeDate", "31/02/2000", 0, 10, "0701", "07/01/____", 6},
};

inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

}  // namespace forms::maskedcases
