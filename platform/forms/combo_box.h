#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// A combo box. In the drop-down list style only an item can be chosen and
// Text is the chosen item ("" with none); in the drop-down combo style the
// text is typed freely (Change) and choosing an item writes it. Selecting an
// item by code (ListIndex) or by the user fires Click when the selection
// changes. A Locked combo refuses the user's choices and typing. The keys
// of a closed list choose as the classic list's do, one Click for each
// change: the arrows go by one item, the page keys by a page of the opened
// list, Home and End to either end. Characters typed into a closed list
// search it: the choice shows each item found, and Click fires once when
// the search ends (see searchFrom), for its last item, when that differs
// from the one chosen before it.
class ComboBox : public Control {
public:
    ComboBox(Form& form, std::string name);
    ComboBox(Control& container, std::string name);
    ComboBox(TabControl& tabs, int tab, std::string name);
    ~ComboBox() override;

    int style() const { return style_; }
    void setStyle(int s);
    bool locked() const { return locked_; }
    void setLocked(bool v);

    // Adds an item at the end, or before position `index`.
    void addItem(const std::string& item, int index = -1);
    // RuntimeError 381 for a position outside the list.
    void removeItem(int index);
    // Empties the list and the selection, without Click.
    void clear();
    int listCount() const { return static_cast<int>(items_.size()); }
    // Item text at a position; RuntimeError 381 outside the list.
    const std::string& list(int index) const;
    void setList(int index, const std::string& item);
    const std::vector<std::string>& items() const { return items_; }
    int itemData(int index) const;
    void setItemData(int index, int value);
    // Position of the last item added.
    int newIndex() const { return newIndex_; }

    // -1 when nothing is chosen. RuntimeError 380 outside -1..ListCount-1.
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);

    const std::string& text() const { return text_; }
    // Drop-down list: selects the item with that exact text (RuntimeError
    // 383 when there is none; "" clears the choice). Drop-down combo: any
    // text (Change when it differs); the item of that text becomes chosen.
    void setText(const std::string& s);

    // The caret and selection in the text of a drop-down or simple combo
    // (characters); a text written whole puts the caret at its end.
    int selStart() const { return selStart_; }
    void setSelStart(int n);
    int selLength() const { return selLength_; }
    void setSelLength(int n);
    // The end of the selection the caret is at, as in a text box.
    int caret() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
    void setCaretAtStart(bool atStart) { caretAtStart_ = atStart; }
    // Where Ctrl+Left and Ctrl+Right take the edit field's caret from
    // `position`, by the text boxes' word rule.
    int wordLeftOf(int position) const;
    int wordRightOf(int position) const;

    // The rows the opened list shows before it scrolls.
    static constexpr int kListRows = 8;

    // Width of the opened list in pixels (0 = the combo's own width).
    int dropDownWidth() const { return dropDownWidth_; }
    void setDropDownWidth(int pixels);

    // The user opens the list and picks item `index`: the combo takes the
    // focus, then the choice (Click). Ignored when Locked or disabled.
    void userChoose(int index);

    // Where a key of the closed list takes the choice from item `from` (-1:
    // none): Down and Right the next item, Up and Left the one before, Page
    // Down and Page Up a page of the opened list's rows, Home and End the
    // first and last item; none for another key or where the choice would
    // stay (kept apart from the index, which any arithmetic on it could
    // give). The opened list moves its first highlight by the same rule.
    std::optional<int> stepFrom(int from, int keyCode) const;

    // The item a character typed into the list finds from item `from` (-1:
    // none), closed or opened: characters that follow each other quickly
    // (the window says so) search by the prefix they form, from the item
    // found so far; a new search, or one character repeated that no item
    // starts with as a prefix ("00"), goes to the next item that starts
    // with it. None when no item fits.
    std::optional<int> searchFrom(int from, int keyAscii, bool followsQuickly);
    // The next character typed into the closed list follows the one before
    // quickly (set by the window before each one).
    void setKeyFollowsQuickly(bool quick) { keyFollowsQuickly_ = searchGoesOn_ = quick; }
    // A search of the closed list is under way, its Click held back.
    bool searching() const { return searching_; }
    // The window's pause after the last search key: the search ends.
    void userEndSearch();
    // The search ends: Click once when its item differs from the one chosen
    // before it. The host calls it when the next event starts.
    void endSearch();
    // Whether the event starting is this list's next search key, which
    // goes on with the search (asked once, when it starts).
    bool searchGoesOn() { return std::exchange(searchGoesOn_, false); }

protected:
    void applyKey(int keyAscii) override;
    void applyKeyDown(int keyCode, int shift) override;

private:
    void select(int index, bool fire);
    // A choice by code ends a held search without its Click.
    void dropSearch();
    void setEditText(const std::string& s);
    // The user's edit of the text: the selection replaced by `s` (typed,
    // pasted or, empty, deleted), the caret after it.
    void replaceSelection(const std::string& s);
    // Ctrl+V and Shift+Insert: the clipboard's first line at the selection.
    void pasteClipboard();
    int style_ = vbComboDropdown;
    bool locked_ = false;
    std::vector<std::string> items_;
    std::vector<int> data_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    std::string text_;
    int dropDownWidth_ = 0;
    int selStart_ = 0, selLength_ = 0;
    bool caretAtStart_ = false;
    std::u32string searchTyped_;  // the search's characters, lower-cased
    bool keyFollowsQuickly_ = false;
    bool searchGoesOn_ = false;
    bool searching_ = false;
    int searchStart_ = -1;  // the choice before the search
};

}  // namespace forms
