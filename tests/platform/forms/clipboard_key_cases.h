#pragma once
#include <ostream>

#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/forms/textbox.h"
#include "platform/forms/types.h"

// The clipboard keys of a text box, as one table that the headless model
// and a real window (tests/platform/qt) both run.
namespace forms::clipboardcases {

enum class Box {
    Plain,
    Locked,
    DigitsOnly,  // KeyPress drops every character but digits and Backspace
    Password,
    Amount,      // KeyPress keeps digits, Backspace, the minus and the point
};

// A box holding "12345" with "23" selected and "old" on the clipboard, one
// clipboard key, and what the box and the clipboard hold after it.
struct Case {
    const char* name;
    Box box;
    int keyAscii;  // a character through KeyPress (0: none) ...
    int keyCode;   // ... or a key through KeyDown
    int shift;
    const char* clipboard;
    const char* text;
};

inline constexpr Case kCases[] = {
    {"CtrlCCopies", Box::Plain, vbKeyCtrlC, 0, 0, "23", "12345"},
    {"CtrlInsertCopies", Box::Plain, 0, vbKeyInsert, vbCtrlMask, "23", "12345"},
    {"CtrlXCuts", Box::Plain, vbKeyCtrlX, 0, 0, "23", "145"},
    {"ShiftDeleteCuts", Box::Plain, 0, vbKeyDelete, vbShiftMask, "23", "145"},
    {"CtrlVPastes", Box::Plain, vbKeyCtrlV, 0, 0, "old", "1old45"},
    {"ShiftInsertPastes", Box::Plain, 0, vbKeyInsert, vbShiftMask, "old", "1old45"},
    {"DeleteDoesNotCopy", Box::Plain, 0, vbKeyDelete, 0, "old", "145"},
    // An amount field's filter drops the three Ctrl letters like any other
    // character; the keys that come through KeyDown it never sees.
    {"FilteredCtrlCCopiesNothing", Box::DigitsOnly, vbKeyCtrlC, 0, 0, "old", "12345"},
    {"FilteredCtrlXCutsNothing", Box::DigitsOnly, vbKeyCtrlX, 0, 0, "old", "12345"},
    {"FilteredCtrlVPastesNothing", Box::DigitsOnly, vbKeyCtrlV, 0, 0, "old", "12345"},
    {"FilteredCtrlInsertCopies", Box::DigitsOnly, 0, vbKeyInsert, vbCtrlMask, "23", "12345"},
    {"FilteredShiftDeleteCuts", Box::DigitsOnly, 0, vbKeyDelete, vbShiftMask, "23", "145"},
    // A locked box copies and nothing else.
    {"LockedCtrlCCopies", Box::Locked, vbKeyCtrlC, 0, 0, "23", "12345"},
    {"LockedCtrlInsertCopies", Box::Locked, 0, vbKeyInsert, vbCtrlMask, "23", "12345"},
    {"LockedCtrlXDoesNothing", Box::Locked, vbKeyCtrlX, 0, 0, "old", "12345"},
    {"LockedShiftDeleteDoesNothing", Box::Locked, 0, vbKeyDelete, vbShiftMask, "old", "12345"},
    {"LockedCtrlVDoesNothing", Box::Locked, vbKeyCtrlV, 0, 0, "old", "12345"},
    {"LockedShiftInsertDoesNothing", Box::Locked, 0, vbKeyInsert, vbShiftMask, "old", "12345"},
    // A password's text never reaches the clipboard.
    {"PasswordCtrlCCopiesNothing", Box::Password, vbKeyCtrlC, 0, 0, "old", "12345"},
    {"PasswordCtrlInsertCopiesNothing", Box::Password, 0, vbKeyInsert, vbCtrlMask, "old", "12345"},
    {"PasswordCtrlXCutsNothing", Box::Password, vbKeyCtrlX, 0, 0, "old", "12345"},
    {"PasswordShiftDeleteOnlyDeletes", Box::Password, 0, vbKeyDelete, vbShiftMask, "old", "145"},
    {"PasswordCtrlVPastes", Box::Password, vbKeyCtrlV, 0, 0, "old", "1old45"},
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// An empty box, a number on the clipboard and Shift+Insert: the box holds
// the number pasted, as its filter lets it, or nothing and a beep.
struct PasteCase {
    const char* name;
    Box box;
    const char* clipboard;
    const char* text;
    bool beeps;
};

inline constexpr PasteCase kNumberPastes[] = {
    {"GroupingCommasGo", Box::DigitsOnly, "1,234", "1234", false},
    {"EveryGroupGoes", Box::DigitsOnly, "1,234,567", "1234567", false},
    {"ZeroDecimalsGo", Box::DigitsOnly, "1,234.00", "1234", false},
    {"APlusSignGoes", Box::DigitsOnly, "+500", "500", false},
    {"BlanksAroundGo", Box::DigitsOnly, " 1,234 ", "1234", false},
    {"PlainDigitsStay", Box::DigitsOnly, "12345", "12345", false},
    {"OnlyTheFirstLine", Box::DigitsOnly, "1,234\r\n5,678", "1234", false},
    // Digits parted by a dash are no amount: typed as before.
    {"ADashedCodeKeepsItsDigits", Box::DigitsOnly, "441-2345", "4412345", false},
    // What a box of digits cannot hold is refused whole.
    {"DecimalsAreRefused", Box::DigitsOnly, "1,234.50", "", true},
    {"AMinusIsRefused", Box::DigitsOnly, "-500", "", true},
    {"ParenthesesAreRefused", Box::DigitsOnly, "(1,234)", "", true},
    {"ACommaForThePointIsRefused", Box::DigitsOnly, "1.234,50", "", true},
    {"ABrokenGroupIsRefused", Box::DigitsOnly, "1,23", "", true},
    {"TwoPointsAreRefused", Box::DigitsOnly, "1.2.3", "", true},
    // A point before three digits may group thousands: neither reading is taken.
    {"APointBeforeThreeZerosIsRefused", Box::DigitsOnly, "1.000", "", true},
    {"APointBeforeThreeZerosAfterGroupsIsRefused", Box::DigitsOnly, "1,000.000", "", true},
    {"PointGroupsAreRefused", Box::DigitsOnly, "1.000.000", "", true},
    {"APointAndTwoZerosGo", Box::DigitsOnly, "1.00", "1", false},
    {"ALastPointGoes", Box::DigitsOnly, "1.", "1", false},
    // A box that takes the sign and the point keeps them.
    {"AnAmountKeepsItsSignAndDecimals", Box::Amount, "-1,234.50", "-1234.50", false},
    {"AnAmountTakesParenthesesAsTheSign", Box::Amount, "(1,234)", "-1234", false},
    {"AnAmountTakesAPlainNumber", Box::Amount, "-7.5", "-7.5", false},
    // A box that keeps every mark takes the text as it is.
    {"APlainBoxTakesItAsItIs", Box::Plain, "1,234.50", "1,234.50", false},
};

inline void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

// One box on a form, in the state every case starts from once shown.
struct ClipboardForm : Form {
    ClipboardForm(Platform& p, const Case& c) : Form(p, "ClipboardForm"), box(c.box) {
        move(0, 0, 6000, 2000);
        Txt.move(300, 300, 3000, 315);
        if (box == Box::DigitsOnly)
            Txt.KeyPress = [](int& k) {
                if (k != vbKeyBack && (k < '0' || k > '9')) k = 0;
            };
        if (box == Box::Amount)
            Txt.KeyPress = [](int& k) {
                if (k != vbKeyBack && k != '-' && k != '.' && (k < '0' || k > '9')) k = 0;
            };
        if (box == Box::Password) Txt.setPasswordChar("*");
    }
    ClipboardForm(Platform& p, const PasteCase& c) : ClipboardForm(p, Case{"", c.box, 0, 0, 0, "", ""}) {}
    // Call once the form is shown: the text, the lock, the focus, the
    // selection and the clipboard's old text.
    void arrange() {
        Txt.setText("12345");
        Txt.setLocked(box == Box::Locked);
        Txt.setFocus();
        Txt.setSelStart(1);
        Txt.setSelLength(2);
        platform().clipboardSetText("old");
    }
    // Call once the form is shown: the box empty and focused, `clipboard` on the clipboard.
    void arrangeEmpty(const char* clipboard) {
        Txt.setText("");
        Txt.setFocus();
        platform().clipboardSetText(clipboard);
    }
    Box box;
    TextBox Txt{*this, "Txt"};
};

}  // namespace forms::clipboardcases
