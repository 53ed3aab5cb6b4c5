#pragma once
#include <span>

namespace forms { class TextBox; }

namespace declaration {

class Frm938Controls;

// How a text field takes keys.
enum class KeyKind {
    None,        // no key handler
    TextFilter,  // the utility's text filter, then letters, digits, Backspace, the extra character
    Capitals,    // the capital of the character, then letters, digits, Backspace, the extra character
    Digits,      // digits and Backspace
    Number,      // the utility's number filter
};

// One text field of the general, registry, accountant and representative
// data: its box (0 none), key handling and right-click rule.
struct TextFieldRule {
    forms::TextBox Frm938Controls::*field;
    int box;
    KeyKind keys;
    char extra;            // the one character besides letters, digits and Backspace
    bool enter;            // Enter moves on to the next field
    bool clearsClipboard;  // a right click empties the clipboard
    bool marks;            // every key marks the declaration changed
};

// The text fields and the two code lists (zone, representative's document
// type) on either form: one key and one mouse-down handler over a table.
class TextFields {
public:
    explicit TextFields(Frm938Controls& form);

    // The fields this form binds.
    std::span<const TextFieldRule> rules() const { return rules_; }

    void KeyPress(const TextFieldRule& rule, int& keyAscii);
    void MouseDown(const TextFieldRule& rule, int button);
    void CmbZona_Click();
    void CmbZona_KeyPress(int& keyAscii);
    void cboTipDocRepLegal_Click();

private:
    Frm938Controls& f_;
    std::span<const TextFieldRule> rules_;
};

}  // namespace declaration
