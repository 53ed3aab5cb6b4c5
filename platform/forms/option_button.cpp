/*
 * Option buttons share no group object: group recomputes the members on each call by scanning the
 * form for buttons with the same container, sorted by TabIndex. setValue keeps at most one button
 * of a group selected by clearing the others. The click, space and arrow handlers all end in
 * setValue(true), so Click fires only when the selection moves to a new button.
 */
#include "platform/forms/option_button.h"

#include <algorithm>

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
    // Setting the same value fires nothing, so clicking a button that is already selected gives no
    // Click.
    if (v == value_) return;
    if (v) {
        // The others of the group are cleared first, silently.
        for (OptionButton* other : group()) {
            if (other != this && other->value_) {
                // The field is set directly instead of through setValue, so cleared buttons fire
                // no Click.
                other->value_ = false;
                other->notify(Property::Value);
            }
        }
    }
    value_ = v;
    notify(Property::Value);
    // Click fires only after every button of the group shows its new value.
    if (v) fireClick();
}

std::vector<OptionButton*> OptionButton::group() const {
    std::vector<OptionButton*> out;
    for (Control* c : form().controls())
        // All tabs of a tab control are one container.
        if (c->kind() == ControlKind::OptionButton && c->container() == container())
            out.push_back(static_cast<OptionButton*>(c));
    // The sort is stable, so buttons with equal TabIndex keep the order of the form's control
    // list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    return out;
}

OptionButton* OptionButton::tabEntry() const {
    OptionButton* first = nullptr;
    for (OptionButton* b : group()) {
        // A button with TabStop off or unable to take the focus is passed over, even when it is
        // selected. The result is nullptr when no button qualifies.
        if (!b->tabStop() || !b->canFocus()) continue;
        if (b->value_) return b;
        if (!first) first = b;
    }
    return first;
}

void OptionButton::applyUserClick() { setValue(true); }

void OptionButton::applyKeyDown(int keyCode, int /*shift*/) {
    const int step = keyCode == vbKeyDown || keyCode == vbKeyRight ? 1
                     : keyCode == vbKeyUp || keyCode == vbKeyLeft  ? -1
                                                                   : 0;
    if (!step) return;
    const std::vector<OptionButton*> buttons = group();
    const auto n = static_cast<std::ptrdiff_t>(buttons.size());
    const auto here = std::find(buttons.begin(), buttons.end(), this) - buttons.begin();
    for (std::ptrdiff_t k = 1; k < n; ++k) {
        // The index wraps both ways: with four buttons, stepping -1 from index 0 gives ((-1 % 4) +
        // 4) % 4 = 3.
        OptionButton* next = buttons[static_cast<std::size_t>(((here + step * k) % n + n) % n)];
        // Buttons that cannot take the focus are skipped, and TabStop is not checked here. When no
        // other button can take the focus, nothing happens.
        if (!next->canFocus()) continue;
        next->setFocus();
        // A focus handler may refuse the focus or move it elsewhere, so the button is selected
        // only when it actually holds the focus.
        if (next->hasFocus()) next->setValue(true);
        return;
    }
}

void OptionButton::applyKey(int keyAscii) {
    if (keyAscii == ' ') setValue(true);
}

}  // namespace forms
