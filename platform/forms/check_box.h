#pragma once
#include <string>

#include "platform/forms/control.h"

namespace forms {

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// A check box: Value 0, 1 or 2 (grayed). Setting Value by code fires Click
// when it changes; the user's click (or Space) toggles between 0 and 1.
class CheckBox : public Control {
public:
    CheckBox(Form& form, std::string name);
    CheckBox(Control& container, std::string name);
    CheckBox(TabControl& tabs, int tab, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    int value() const { return value_; }
    // RuntimeError 380 outside 0..2.
    void setValue(int v);

protected:
    void applyUserClick() override;
    void applyKey(int keyAscii) override;

private:
    std::string caption_;
    int value_ = vbUnchecked;
};

}  // namespace forms
