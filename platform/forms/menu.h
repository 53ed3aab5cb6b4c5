#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// A menu title of the form's menu bar or an item under another menu.
// Caption "-" makes a separator; "&" marks the access key. Click fires
// when the user chooses the item (or opens a title).
class Menu : public Control {
public:
    // A title of the form's menu bar.
    Menu(Form& form, std::string name, std::string caption = "");
    // An item under `parent`.
    Menu(Menu& parent, std::string name, std::string caption = "");

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    bool isSeparator() const { return caption_ == "-"; }
    bool checked() const { return checked_; }
    void setChecked(bool v);
    // The menu above this one, nullptr for a title of the menu bar.
    Menu* parentMenu() const;
    // The items under this menu, in creation order.
    const std::vector<Menu*>& items() const { return items_; }
    // Shortcut text shown beside the caption ("Ctrl+N"), informative.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(const std::string& s);

    bool acceptsFocus() const override { return false; }
    bool isContainer() const override { return true; }

    // The user chooses the item: Click, unless it or a menu above it is
    // hidden or disabled, or it is a separator.
    void userChoose();

    ~Menu() override;

private:
    std::string caption_;
    bool checked_ = false;
    std::string shortcut_;
    std::vector<Menu*> items_;
};

// The titles of a form's menu bar, in creation order.
std::vector<Menu*> menuBar(const Form& form);

}  // namespace forms
