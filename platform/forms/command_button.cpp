#include "platform/forms/command_button.h"

#include "platform/forms/form.h"
#include "platform/forms/platform.h"

namespace forms {

CommandButton::CommandButton(Form& form, std::string name)
    : Control(form, ControlKind::CommandButton, std::move(name)) {}
CommandButton::CommandButton(Control& container, std::string name)
    : Control(container, ControlKind::CommandButton, std::move(name)) {}
CommandButton::CommandButton(TabControl& tabs, int tab, std::string name)
    : Control(tabs, tab, ControlKind::CommandButton, std::move(name)) {}

void CommandButton::setCaption(const std::string& s) {
    if (s == caption_) return;
    caption_ = s;
    notify(Property::Caption);
}

void CommandButton::setDefault(bool v) {
    if (v) {
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setDefault(false);
    }
    if (v == default_) return;
    default_ = v;
    notify(Property::Default);
}

void CommandButton::setCancel(bool v) {
    if (v) {
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setCancel(false);
    }
    if (v == cancel_) return;
    cancel_ = v;
    notify(Property::Cancel);
}

void CommandButton::setValue(bool v) {
    if (v) fireClick();
}

void CommandButton::applyKey(int keyAscii) {
    if (keyAscii == vbKeyReturn || keyAscii == vbKeySpace) fireClick();
}

}  // namespace forms
