/*
 * Menus form a tree over Control's container link. A child menu registers itself in its parent's
 * items_ and the destructor unlinks it again, while menuBar collects the menus that have no
 * container as the form's titles. Setters report through setProperty, and userChoose fires Click
 * only for a shown, enabled item that is not a separator.
 */
#include "platform/forms/menu.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/platform.h"

namespace forms {

Menu::Menu(Form& form, std::string name, std::string caption)
    : Control(form, ControlKind::Menu, std::move(name)), caption_(std::move(caption)) {}

Menu::Menu(Menu& parent, std::string name, std::string caption)
    : Control(parent, ControlKind::Menu, std::move(name)), caption_(std::move(caption)) {
    // This push gives items() its creation order.
    parent.items_.push_back(this);
}

Menu::~Menu() {
    if (Menu* p = parentMenu()) p->items_.erase(std::remove(p->items_.begin(), p->items_.end(), this), p->items_.end());
    // Children are cut loose, so none keeps a container pointer to the menu being destroyed.
    for (Menu* child : items_) child->setContainer(nullptr);
}

Menu* Menu::parentMenu() const {
    Control* c = container();
    return c && c->kind() == ControlKind::Menu ? static_cast<Menu*>(c) : nullptr;
}

void Menu::setCaption(const std::string& s) { setProperty(caption_, s, Property::Caption); }

void Menu::setChecked(bool v) { setProperty(checked_, v, Property::Checked); }

// A change of shortcut is reported as Caption, since the shortcut is shown beside the caption.
void Menu::setShortcut(const std::string& s) { setProperty(shortcut_, s, Property::Caption); }

void Menu::userChoose() {
    Platform::EventScope scope(platform());
    if (isSeparator() || !isShown() || !isEnabledInTree()) return;
    fireClick();
}

std::vector<Menu*> menuBar(const Form& form) {
    std::vector<Menu*> out;
    for (Control* c : form.controls())
        if (c->kind() == ControlKind::Menu && c->container() == nullptr) out.push_back(static_cast<Menu*>(c));
    return out;
}

}  // namespace forms
