/*
 * Keeps a combo box's items, their data, the chosen index and the edit text in step, and turns
 * code writes and the user's clicks and keys into changes to them. Code paths (setListIndex,
 * setText, setList) and user paths (userChoose, applyKey, applyKeyDown) meet in select,
 * setEditText and replaceSelection, which notify and raise Click or Change. Typing into a closed
 * drop-down list starts a search the platform holds: searchFrom finds each item, select shows it
 * without Click, and endSearch fires the one Click, while dropSearch ends it silently for code.
 */
#include "platform/forms/combo_box.h"

#include <algorithm>

#include "platform/forms/platform.h"
#include "platform/forms/word_steps.h"
#include "platform/vb/utf8.h"
#include "platform/vb/runtime_error.h"

namespace forms {

namespace {
// Lower-cases by adding 32 to ASCII A-Z and to 0xC0..0xDE except 0xD7, so 'Q' 0x51 becomes 'q'
// 0x71; any other code point is compared as it is.
char32_t lower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}
}  // namespace

ComboBox::ComboBox(Form& form, std::string name)
    : Control(form, ControlKind::ComboBox, std::move(name)) {}
ComboBox::ComboBox(Control& container, std::string name)
    : Control(container, ControlKind::ComboBox, std::move(name)) {}
ComboBox::ComboBox(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::ComboBox, std::move(name)) {}

ComboBox::~ComboBox() { platform().releaseSearch(*this); }

void ComboBox::setStyle(int s) { setProperty(style_, s, Property::Style); }

void ComboBox::setLocked(bool v) { setProperty(locked_, v, Property::Locked); }

void ComboBox::addItem(const std::string& item, int index) {
    // Any negative index appends; index == ListCount also appends, and only a larger one raises
    // error 5.
    if (index < 0) index = listCount();
    if (index > listCount()) throw vb::RuntimeError(5);
    items_.insert(items_.begin() + index, item);
    data_.insert(data_.begin() + index, 0);
    newIndex_ = index;
    // Shifts the choice and the search's start so they still name the same item: with item 2
    // chosen, an insert at 1 makes it 3, while -1 stays -1.
    if (listIndex_ >= index) ++listIndex_;
    if (searchStart_ >= index) ++searchStart_;
    notify(Property::List);
}

void ComboBox::removeItem(int index) {
    list(index);  // range check
    dropSearch();
    items_.erase(items_.begin() + index);
    data_.erase(data_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        // Only the list style's Text is the chosen item; the other styles keep their typed text.
        if (style_ == vbComboDropdownList) text_.clear();
        notify(Property::ListIndex);
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    notify(Property::List);
}

void ComboBox::clear() {
    dropSearch();
    items_.clear();
    data_.clear();
    newIndex_ = -1;
    // Read before the reset, so ListIndex is notified only when a choice was lost; no Click in
    // either case.
    bool had = listIndex_ != -1;
    listIndex_ = -1;
    if (style_ == vbComboDropdownList) text_.clear();
    notify(Property::List);
    if (had) notify(Property::ListIndex);
}

const std::string& ComboBox::list(int index) const {
    if (index < 0 || index >= listCount()) throw vb::RuntimeError(381);
    return items_[static_cast<std::size_t>(index)];
}

void ComboBox::setList(int index, const std::string& item) {
    list(index);
    items_[static_cast<std::size_t>(index)] = item;
    notify(Property::List);
    if (index == listIndex_) setEditText(item);
}

int ComboBox::itemData(int index) const {
    list(index);
    return data_[static_cast<std::size_t>(index)];
}

void ComboBox::setItemData(int index, int value) {
    list(index);
    data_[static_cast<std::size_t>(index)] = value;
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw vb::RuntimeError(380);
    // A choice by code cancels a held search, so that search's pending Click never fires; select
    // then fires Click only for an item other than the current one.
    dropSearch();
    select(index, true);
}

void ComboBox::dropSearch() {
    if (!searching_) return;
    searching_ = false;
    platform().releaseSearch(*this);
}

void ComboBox::endSearch() {
    if (!searching_) return;
    dropSearch();
    // searchStart_ holds the choice from the search's first key: moving from item 2 to 5 gives one
    // Click, while ending back at 2 or at none gives none.
    if (listIndex_ >= 0 && listIndex_ != searchStart_) fireClick();
}

void ComboBox::userEndSearch() {
    if (!searching_) return;
    // The event's start ends the held search, this one's included.
    Platform::EventScope scope(platform());
    endSearch();
}

void ComboBox::select(int index, bool fire) {
    // Re-choosing the current item does nothing: no notification and no Click, even with fire.
    if (index == listIndex_) return;
    listIndex_ = index;
    notify(Property::ListIndex);
    if (index >= 0) {
        setEditText(items_[static_cast<std::size_t>(index)]);
    } else if (style_ == vbComboDropdownList) {
        setEditText("");
    }
    if (fire && index >= 0) fireClick();
}

void ComboBox::setEditText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    // SelStart counts characters, not bytes, so "día" (4 bytes) puts the caret at 3.
    selStart_ = static_cast<int>(vb::utf8Length(text_));
    selLength_ = 0;
    caretAtStart_ = false;
    notify(Property::Text);
    if (style_ != vbComboDropdownList) fireChange();
}

void ComboBox::setSelStart(int n) {
    selStart_ = std::clamp(n, 0, static_cast<int>(vb::utf8Length(text_)));
    selLength_ = 0;
    caretAtStart_ = false;
    notify(Property::Selection);
}

void ComboBox::setSelLength(int n) {
    selLength_ = std::clamp(n, 0, static_cast<int>(vb::utf8Length(text_)) - selStart_);
    caretAtStart_ = false;
    notify(Property::Selection);
}

void ComboBox::replaceSelection(const std::string& s) {
    // SelStart and SelLength count characters; their byte offsets are found in turn, the end
    // measured from the start.
    const std::size_t from = vb::utf8Offset(text_, static_cast<std::size_t>(selStart_));
    const std::size_t to =
        from + vb::utf8Offset(std::string_view(text_).substr(from), static_cast<std::size_t>(selLength_));
    const std::string next = text_.substr(0, from) + s + text_.substr(to);
    const int after = selStart_ + static_cast<int>(vb::utf8Length(s));
    // The item of that text becomes the chosen one, as when code writes it.
    int match = -1;
    for (int i = 0; i < listCount() && match < 0; ++i)
        if (items_[static_cast<std::size_t>(i)] == next) match = i;
    // An edit picks or drops the chosen item silently; only Change, raised last once all state is
    // set, reports it.
    if (match != listIndex_) {
        listIndex_ = match;
        notify(Property::ListIndex);
    }
    const bool changed = next != text_;
    text_ = next;
    selStart_ = after;
    selLength_ = 0;
    caretAtStart_ = false;
    if (changed) notify(Property::Text);
    notify(Property::Selection);
    if (changed) fireChange();
}

void ComboBox::setText(const std::string& s) {
    dropSearch();
    // In the list style the text must be an item: "" clears the choice without Click, an exact
    // match selects with Click, and anything else raises 383 with nothing changed.
    if (style_ == vbComboDropdownList) {
        if (s.empty()) {
            select(-1, false);
            return;
        }
        for (int i = 0; i < listCount(); ++i)
            if (items_[static_cast<std::size_t>(i)] == s) {
                select(i, true);
                return;
            }
        throw vb::RuntimeError::naming(383, "Text");
    }
    // Outside the list style the first exactly matching item becomes chosen without Click, and the
    // text is written even when no item matches.
    int match = -1;
    for (int i = 0; i < listCount() && match < 0; ++i)
        if (items_[static_cast<std::size_t>(i)] == s) match = i;
    if (match != listIndex_) {
        listIndex_ = match;
        notify(Property::ListIndex);
    }
    setEditText(s);
}

void ComboBox::setDropDownWidth(int pixels) {
    setProperty(dropDownWidth_, pixels, Property::DropDownWidth);
}

void ComboBox::userChoose(int index) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree() || locked_) return;
    if (index < 0 || index >= listCount()) return;
    // The focus moves before the choice's Click; picking the current item moves only the focus.
    if (!hasFocus()) setFocus();
    select(index, true);
}

int ComboBox::wordLeftOf(int position) const {
    return forms::wordLeftOf(vb::decodeUtf8(text_), position, false);
}

int ComboBox::wordRightOf(int position) const {
    return forms::wordRightOf(vb::decodeUtf8(text_), position, false);
}

void ComboBox::applyKey(int keyAscii) {
    if (locked_) return;
    if (style_ == vbComboDropdownList) {
        // Each key clears both flags, so the window must announce every quick key anew.
        const bool quick = std::exchange(keyFollowsQuickly_, false);
        searchGoesOn_ = false;  // asked at this key's start, or not at all
        if (keyAscii < 32) return;
        // The search shows each item it finds; its Click waits for its end.
        if (!quick) endSearch();
        if (!searching_) {
            searching_ = true;
            searchStart_ = listIndex_;
            platform().holdSearch(*this);
        }
        if (const std::optional<int> k = searchFrom(listIndex_, keyAscii, quick)) select(*k, false);
        return;
    }
    // The clipboard keys of the edit field.
    if (keyAscii == vbKeyCtrlC || keyAscii == vbKeyCtrlX) {
        const std::size_t from = vb::utf8Offset(text_, static_cast<std::size_t>(selStart_));
        const std::size_t to = from + vb::utf8Offset(std::string_view(text_).substr(from),
                                                     static_cast<std::size_t>(selLength_));
        if (selLength_ > 0) platform().clipboardSetText(text_.substr(from, to - from));
        if (keyAscii == vbKeyCtrlX && selLength_ > 0) replaceSelection("");
        return;
    }
    if (keyAscii == vbKeyCtrlV) {
        pasteClipboard();
        return;
    }
    if (keyAscii == vbKeyBack) {
        // Backspace with no selection widens it to the character left of the caret; at position 0
        // there is none, so nothing happens.
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            --selStart_;
            selLength_ = 1;
        }
        replaceSelection("");
    } else if (keyAscii >= 32) {
        replaceSelection(vb::encodeUtf8(static_cast<char32_t>(keyAscii)));
    }
}

void ComboBox::pasteClipboard() {
    std::string clip = platform().clipboardGetText();
    // "ab\r\ncd" pastes as "ab"; an empty result leaves the selection in place.
    const auto nl = clip.find_first_of("\r\n");
    if (nl != std::string::npos) clip.resize(nl);  // the field holds one line
    if (!clip.empty()) replaceSelection(clip);
}

std::optional<int> ComboBox::searchFrom(int from, int keyAscii, bool followsQuickly) {
    // A slow key starts a new prefix; searchTyped_ grows even when the list is empty.
    if (!followsQuickly) searchTyped_.clear();
    searchTyped_ += lower(static_cast<char32_t>(keyAscii));
    const int n = listCount();
    if (n == 0) return std::nullopt;
    const auto find = [&](const std::u32string& want, int start) -> std::optional<int> {
        for (int step = 0; step < n; ++step) {
            const int k = (start + step) % n;
            const std::u32string item = vb::decodeUtf8(items_[static_cast<std::size_t>(k)]);
            if (item.size() < want.size()) continue;
            bool fits = true;
            for (std::size_t i = 0; fits && i < want.size(); ++i) fits = lower(item[i]) == want[i];
            if (fits) return k;
        }
        return std::nullopt;
    };
    // A longer prefix may still fit the item found so far ("00" from "00
    // OTROS"), even one key repeated; only when none fits does a repeated
    // key step on to the next item it starts.
    const int here = from < 0 ? 0 : from % n;
    // With items Apple, Banana, Berry, Cherry and Banana (1) chosen, a slow "b" skips this step
    // and finds Berry from item 2; a quick "e" then finds "be" still at Berry; a quick second "b"
    // instead gives "bb", which no item starts, so as one key repeated it steps from Berry round
    // to Banana.
    if (searchTyped_.size() > 1)
        if (const std::optional<int> k = find(searchTyped_, here)) return k;
    const bool oneKey = std::all_of(searchTyped_.begin(), searchTyped_.end(),
                                    [this](char32_t c) { return c == searchTyped_.front(); });
    if (searchTyped_.size() > 1 && !oneKey) return std::nullopt;
    // With nothing chosen the search starts at item 0 so the first item can be found; otherwise it
    // starts after the choice, wrapping round.
    return find(searchTyped_.substr(0, 1), from < 0 ? 0 : (from + 1) % n);
}

void ComboBox::applyKeyDown(int keyCode, int shift) {
    if (locked_) return;
    // The edit styles handle their caret keys here and return; their other keys, and all keys of
    // the list style, go on to the item stepping below.
    if (style_ != vbComboDropdownList) {
        // The caret keys and Delete of the edit field.
        const int length = static_cast<int>(vb::utf8Length(text_));
        switch (keyCode) {
            // Ctrl goes by words from the caret, the selection dropped.
            case vbKeyLeft:
                // Without Ctrl a selection collapses to its start on Left or its end on Right;
                // with none the caret moves one character, clamped by setSelStart.
                if (shift & vbCtrlMask) setSelStart(wordLeftOf(caret()));
                else setSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1);
                return;
            case vbKeyRight:
                if (shift & vbCtrlMask) setSelStart(wordRightOf(caret()));
                else setSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1);
                return;
            case vbKeyHome: setSelStart(0); return;
            case vbKeyEnd: setSelStart(length); return;
            case vbKeyDelete:
                if (selLength_ == 0) {
                    if (selStart_ >= length) return;
                    selLength_ = 1;
                }
                replaceSelection("");
                return;
            case vbKeyInsert:
                if (shift & vbShiftMask) pasteClipboard();
                return;
            default: break;
        }
    }
    if (items_.empty()) return;
    // select fires Click for the new item; stepFrom gives none where the choice would stay.
    if (const std::optional<int> to = stepFrom(listIndex_, keyCode)) select(*to, true);
}

std::optional<int> ComboBox::stepFrom(int from, int keyCode) const {
    const int last = listCount() - 1;
    if (last < 0) return std::nullopt;
    // A page key goes on to the far row of a page of the opened list seen
    // from the choice, so that one row of the old page stays in view.
    const int page = kListRows - 1;
    int to = 0;
    switch (keyCode) {
        case vbKeyDown:
        case vbKeyRight: to = from + 1; break;
        case vbKeyUp:
        case vbKeyLeft:
            // With nothing chosen there is no item before the choice.
            if (from < 0) return std::nullopt;
            to = from - 1;
            break;
        // From no choice PageDown lands on item 7, as if from item 0.
        case vbKeyPageDown: to = std::max(from, 0) + page; break;
        case vbKeyPageUp: to = from - page; break;
        case vbKeyHome: to = 0; break;
        case vbKeyEnd: to = last; break;
        default: return std::nullopt;
    }
    to = std::clamp(to, 0, last);
    // At either end the key changes nothing and raises no Click.
    if (to == from) return std::nullopt;
    return to;
}

}  // namespace forms
