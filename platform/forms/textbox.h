#pragma once
#include <optional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// An edit field. Text assigned by code fires Change at once (inside the
// assignment) and only when it differs; MaxLength bounds typing and pasting
// but never cuts an assigned text; a Locked box takes the focus and refuses
// typing. SelStart/SelLength count characters (UTF-8 text).
//
// The clipboard keys are the model's, so that a headless form and a real
// window behave alike: Ctrl+C and Ctrl+Insert copy the selection, Ctrl+X
// and Shift+Delete cut it (Shift+Delete without a selection deletes the
// next character as Delete does, the clipboard left alone), Ctrl+V and
// Shift+Insert paste. A locked box only copies; a password box neither
// copies nor cuts. The three Ctrl letters arrive as characters through
// KeyPress, which may drop them like any other; the other three as keys
// through KeyDown.
//
// Ctrl+Z (a character, which KeyPress may drop) and Alt+Backspace (a key)
// undo the user's last run of edits, as the classic edit box keeps one: the
// characters typed in a row, or deleted in a row, with what they replaced.
// The text undone is selected and Change fires; a second undo takes the
// first back. A paste is a run of its own, and the edit after an undo or
// a paste starts another. A text written by code (Text, SelText) leaves
// nothing to undo.
class TextBox : public Control {
public:
    TextBox(Form& form, std::string name);
    TextBox(Control& container, std::string name);
    TextBox(TabControl& tabs, int tab, std::string name);

    const std::string& text() const { return text_; }
    // Sets the text; fires Change when it differs. The caret goes to the start.
    void setText(const std::string& s);
    // 0 = no limit.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool locked() const { return locked_; }
    void setLocked(bool v);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool v);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int v);
    // 0 none, 1 fixed single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    // The character shown in place of each typed one ("" = none).
    const std::string& passwordChar() const { return passwordChar_; }
    void setPasswordChar(const std::string& c);

    int selStart() const { return selStart_; }
    void setSelStart(int n);
    int selLength() const { return selLength_; }
    void setSelLength(int n);
    // The caret is at one end of the selection: its end, as code's SelStart
    // and SelLength leave it, unless the user drew the selection leftwards
    // (the window says so). The word steps go from the caret.
    int caret() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
    void setCaretAtStart(bool atStart) { caretAtStart_ = atStart; }
    std::string selText() const;
    // Replaces the selection by `s` (as code: MaxLength does not apply).
    void setSelText(const std::string& s);
    int length() const;

    // The user pastes the clipboard at the selection (Ctrl+V, Shift+Insert):
    // refused when Locked; otherwise each character enters as the same key
    // typed would, through KeyPress (dropped, replaced or kept) and up to
    // MaxLength. Tabs, control characters and characters that Windows-1252
    // cannot hold are dropped. What the paste changed is one step to undo.
    // An amount box (PastesNumber) takes the clipboard as one amount instead.
    void userPaste();
    // An amount box: a paste is the number its whole text writes
    // (readPastedAmount), typed as its digits, sign and decimals where the
    // box's KeyPress keeps each of them and MaxLength has room for them
    // all; any other paste, an empty one too, is refused whole with a beep.
    bool pastesNumber() const { return pastesNumber_; }
    void setPastesNumber(bool v) { pastesNumber_ = v; }
    // A character a key can put into a box: no control character, and one
    // that the suite's Windows-1252 files can hold.
    static bool typable(char32_t c);

    // Where Ctrl+Left and Ctrl+Right take the caret from `position`, the one
    // word rule of the caret keys and of the selection the window extends.
    int wordLeftOf(int position) const;
    int wordRightOf(int position) const;

protected:
    void applyKey(int keyAscii) override;
    void applyKeyDown(int keyCode, int shift) override;

private:
    // Replaces the selection with `s`, moves the caret after it, fires Change.
    void replaceSelection(const std::string& s, bool typed);
    // Takes the user's edit: `next` as the text with the given selection,
    // Change raised when the text differs.
    void takeEdit(std::string next, int selStart, int selLength);
    // Whether a CR LF pair starts at character `position` of a multi-line box.
    bool lineEndAt(int position) const;
    // Where the line that holds character `position` starts, and ends
    // before its CR LF (the whole text in a single-line box).
    int lineStart(int position) const;
    int lineEnd(int position) const;
    void copySelection();
    void cutSelection();
    // A user's edit at character `position`: `removed` taken out, then
    // `inserted` characters put in; it joins the run to undo when it follows on.
    void recordEdit(int position, const std::string& removed, int inserted);
    void undo();
    // What a paste types for the clipboard's first line `line`, made of a
    // number's characters: the line as it is when the box's KeyPress keeps
    // each of them; else the number it writes as the box can take it
    // (grouping commas dropped, zero decimals too), or none when the box
    // cannot hold that number or the line holds a point or comma in no
    // number's place. Digits parted by dashes or parentheses alone go as they are.
    std::optional<std::string> pastedAsTyped(const std::string& line);
    // What a paste into an amount box types for the clipboard `clip`: the
    // amount it writes as the box's keys can type it, or none.
    std::optional<std::string> amountAsTyped(const std::string& clip);
    // `clip` typed at the selection, character by character (the paste's
    // own step to undo); `focused` says whether the box had the focus.
    void typePasted(const std::string& clip, bool focused);
    // The key KeyPress makes of `keyAscii` (the form's first with KeyPreview).
    int keyAfterKeyPress(int keyAscii);
    // The whole of a paste as one step: from the text `original` it
    // changed, with the selection at character `at`.
    void recordPaste(const std::string& original, int at);
    // The characters the word steps read: a password box's are the ones it shows.
    std::u32string wordText() const;
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    Alignment alignment_ = Alignment::Left;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    int borderStyle_ = 1;
    std::string passwordChar_;
    int selStart_ = 0, selLength_ = 0;
    bool caretAtStart_ = false;
    bool pastesNumber_ = false;
    // The run of edits an undo takes back: the characters from `position`
    // that it put in (`inserted`) give way again to the text it removed.
    struct UndoStep {
        std::string removed;
        int position = 0;
        int inserted = 0;
    };
    UndoStep undo_;
    // The run in undo_ is an undo's or a paste's: no edit joins it.
    bool runClosed_ = false;
};

}  // namespace forms
