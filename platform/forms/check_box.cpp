/*
 * Keeps a check box's Value for code and user alike: setValue checks the range and fires Click
 * only when setProperty reports a change, and the user's click or Space toggles through that same
 * path.
 */
#include "platform/forms/check_box.h"

#include "platform/vb/runtime_error.h"

namespace forms {

CheckBox::CheckBox(Form& form, std::string name)
    : Control(form, ControlKind::CheckBox, std::move(name)) {}
CheckBox::CheckBox(Control& container, std::string name)
    : Control(container, ControlKind::CheckBox, std::move(name)) {}
CheckBox::CheckBox(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::CheckBox, std::move(name)) {}

void CheckBox::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw vb::RuntimeError(380);
    if (setProperty(value_, v, Property::Value)) fireClick();
}

// A grayed box (2) counts as unchecked here, so a click takes it to 1.
void CheckBox::applyUserClick() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

void CheckBox::applyKey(int keyAscii) {
    if (keyAscii == ' ') applyUserClick();
}

}  // namespace forms
