#include "platform/forms/option_button.h"

#include "platform/forms/form.h"

namespace forms {

OptionButton::OptionButton(Form& form, std::string name)
    : Control(form, ControlKind::OptionButton, std::move(name)) {}
OptionButton::OptionButton(Control& container, std::string name)
    : Control(container, ControlKind::OptionButton, std::move(name)) {}
OptionButton::OptionButton(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::OptionButton, std::move(name)) {}

void OptionButton::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void OptionButton::setStyle(int s) { setProperty(style_, s, Property::Style); }

void OptionButton::setValue(bool v) {
    if (v == value_) return;
    if (v) {
        // The others of the group are cleared first, silently.
        for (Control* c : form().controls()) {
            if (c == this || c->kind() != ControlKind::OptionButton) continue;
            if (c->container() != container()) continue;  // all tabs of a tab control are one container
            auto* other = static_cast<OptionButton*>(c);
            if (other->value_) {
                other->value_ = false;
                other->notify(Property::Value);
            }
        }
    }
    value_ = v;
    notify(Property::Value);
    if (v) fireClick();
}

void OptionButton::applyUserClick() { setValue(true); }

void OptionButton::applyKey(int keyAscii) {
    if (keyAscii == ' ') setValue(true);
}

}  // namespace forms
