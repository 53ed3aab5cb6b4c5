/*
 * Keeps a push button's caption and its Default and Cancel roles, and clicks it when code sets
 * Value or when Enter or Space reaches its applyKey. Setting either role on one button clears it
 * on every other command button the form lists.
 */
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
    setProperty(caption_, s, Property::Caption);
}

void CommandButton::setDefault(bool v) {
    if (v) {
        // The others are cleared with false, which skips this loop, so the calls go one level
        // deep.
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setDefault(false);
    }
    setProperty(default_, v, Property::Default);
}

void CommandButton::setCancel(bool v) {
    if (v) {
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setCancel(false);
    }
    setProperty(cancel_, v, Property::Cancel);
}

void CommandButton::setValue(bool v) {
    // False changes nothing; Value keeps no state.
    if (v) fireClick();
}

void CommandButton::applyKey(int keyAscii) {
    if (keyAscii == vbKeyReturn || keyAscii == vbKeySpace) fireClick();
}

}  // namespace forms
