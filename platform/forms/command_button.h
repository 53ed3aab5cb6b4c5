#pragma once
#include <string>

#include "platform/forms/control.h"

namespace forms {

// A push button. Enter on the form clicks the Default button, Escape the
// Cancel button; Enter or Space on a focused button clicks it.
class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name);
    CommandButton(Control& container, std::string name);
    CommandButton(TabControl& tabs, int tab, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    bool isDefault() const { return default_; }
    // Only one button of a form is the default one: setting it clears the others.
    void setDefault(bool v);
    bool isCancel() const { return cancel_; }
    void setCancel(bool v);
    // Setting Value to true by code clicks the button.
    void setValue(bool v);

protected:
    void applyKey(int keyAscii) override;

private:
    std::string caption_;
    bool default_ = false, cancel_ = false;
};

}  // namespace forms
