#include "platform/forms/combo_box.h"

#include "platform/forms/platform.h"
#include "platform/vb/utf8.h"
#include "platform/vb/runtime_error.h"

namespace forms {

namespace {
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

void ComboBox::setStyle(int s) { setProperty(style_, s, Property::Style); }

void ComboBox::setLocked(bool v) { setProperty(locked_, v, Property::Locked); }

void ComboBox::addItem(const std::string& item, int index) {
    if (index < 0) index = listCount();
    if (index > listCount()) throw vb::RuntimeError(5);
    items_.insert(items_.begin() + index, item);
    data_.insert(data_.begin() + index, 0);
    newIndex_ = index;
    if (listIndex_ >= index) ++listIndex_;
    notify(Property::List);
}

void ComboBox::removeItem(int index) {
    list(index);  // range check
    items_.erase(items_.begin() + index);
    data_.erase(data_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == vbComboDropdownList) text_.clear();
        notify(Property::ListIndex);
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    notify(Property::List);
}

void ComboBox::clear() {
    items_.clear();
    data_.clear();
    newIndex_ = -1;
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
    select(index, true);
}

void ComboBox::select(int index, bool fire) {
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
    if (setProperty(text_, s, Property::Text) && style_ != vbComboDropdownList) fireChange();
}

void ComboBox::setText(const std::string& s) {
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
    if (!hasFocus()) setFocus();
    select(index, true);
}

void ComboBox::applyKey(int keyAscii) {
    if (locked_) return;
    if (style_ == vbComboDropdownList) {
        // A typed character chooses the next item that starts with it.
        if (keyAscii < 32 || items_.empty()) return;
        char32_t want = lower(static_cast<char32_t>(keyAscii));
        int n = listCount();
        for (int step = 1; step <= n; ++step) {
            int k = (listIndex_ + step + n) % n;
            auto cps = vb::decodeUtf8(items_[static_cast<std::size_t>(k)]);
            if (!cps.empty() && lower(cps[0]) == want) {
                select(k, true);
                return;
            }
        }
        return;
    }
    auto cps = vb::decodeUtf8(text_);
    if (keyAscii == vbKeyBack) {
        if (cps.empty()) return;
        cps.pop_back();
    } else if (keyAscii >= 32) {
        cps.push_back(static_cast<char32_t>(keyAscii));
    } else {
        return;
    }
    setText(vb::encodeUtf8(cps));
}

void ComboBox::applyKeyDown(int keyCode, int) {
    if (locked_ || items_.empty()) return;
    if (keyCode == vbKeyDown && listIndex_ + 1 < listCount()) select(listIndex_ + 1, true);
    if (keyCode == vbKeyUp && listIndex_ > 0) select(listIndex_ - 1, true);
}

}  // namespace forms
