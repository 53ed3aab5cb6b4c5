#pragma once
#include <string>

#include "platform/forms/control.h"

namespace forms {

// An edit field under a mask: "#" takes a digit, "9" a digit or blank,
// "?" a letter, "A" a letter or digit, "&" any character; everything else is
// a literal shown as is. Text holds the whole display, prompt characters
// included: "##/##/####" with prompt "_" reads "__/__/____" when empty.
// Change fires for every change of the text, by code or by typing.
//
// The clipboard keys are the model's, as in a text box: Ctrl+C and
// Ctrl+Insert copy the selection as shown, literals included; Ctrl+X and
// Shift+Delete cut it, leaving its prompts; Ctrl+V and Shift+Insert type
// the clipboard's first line character by character, each through KeyPress
// and the mask as a typed one, so only what fits enters.
class MaskedEdit : public Control {
public:
    MaskedEdit(Form& form, std::string name);
    MaskedEdit(Control& container, std::string name);
    MaskedEdit(TabControl& tabs, int tab, std::string name);

    const std::string& mask() const { return mask_; }
    // Setting the mask empties the field to its prompts (no Change: a design setting).
    void setMask(const std::string& mask);
    const std::string& promptChar() const { return prompt_; }
    void setPromptChar(const std::string& c);
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);

    const std::string& text() const { return text_; }
    // A text that fits the mask ("15/01/2000", "__/__/____"); "" empties
    // the field to its prompts. Anything else is RuntimeError 380.
    void setText(const std::string& s);
    // The characters typed, without literals and prompts.
    std::string clipText() const;
    // The empty display of the mask ("__/__/____").
    std::string emptyText() const;

    // The caret, and the characters selected from it. Typing over a
    // selection or deleting it leaves prompts; the caret always reports.
    int selStart() const { return selStart_; }
    void setSelStart(int n);
    int selLength() const { return selLength_; }
    void setSelLength(int n);
    // The end of the selection the caret is at: its end, unless the user
    // drew it leftwards (the window says so). Ctrl with an arrow steps from it.
    int caret() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
    void setCaretAtStart(bool atStart) { caretAtStart_ = atStart; }

    // The user pastes the clipboard at the selection (Ctrl+V, Shift+Insert).
    void userPaste();

protected:
    void applyKey(int keyAscii) override;
    void applyKeyDown(int keyCode, int shift) override;

private:
    bool isPlaceholder(std::size_t pos) const;
    bool accepts(std::size_t pos, char32_t c) const;
    // Shows prompts over the selection's placeholders; false when none.
    bool clearSelection(std::u32string& display) const;
    // Stores the display and the caret (no selection): Change when the
    // text differs, the caret's move reported either way.
    void store(std::u32string display, std::size_t caret);
    void store(std::u32string display);
    // Delete: the selection shows its prompts, or the caret's character does.
    void deleteKey();
    void copySelection();
    void cutSelection();
    std::string mask_;
    std::string prompt_ = "_";
    int maxLength_ = 64;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool caretAtStart_ = false;
};

}  // namespace forms
