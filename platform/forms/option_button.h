#pragma once
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// One answer of a group: the option buttons that share a container form
// the group (the tabs of one tab control are one container, as in the original). Selecting one by code or by the user fires its Click
// when it was not selected already and clears the others of the group
// silently; clearing one by code fires nothing, so a group may have no
// selection at all.
class OptionButton : public Control {
public:
    OptionButton(Form& form, std::string name);
    OptionButton(Control& container, std::string name);
    OptionButton(TabControl& tabs, int tab, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    bool value() const { return value_; }
    void setValue(bool v);
    // Button-like style: 0 standard, 1 graphical.
    int style() const { return style_; }
    void setStyle(int s);

    // The buttons of this one's group (itself included), in TabIndex order.
    std::vector<OptionButton*> group() const;
    // Where the Tab key enters the group: the selected button when it can
    // take the focus, else the group's first that can. The group is one stop
    // of the Tab cycle.
    OptionButton* tabEntry() const;

protected:
    void applyUserClick() override;
    void applyKey(int keyAscii) override;
    // The arrow keys move the focus through the group and choose the button.
    void applyKeyDown(int keyCode, int shift) override;

private:
    std::string caption_;
    bool value_ = false;
    int style_ = 0;
};

}  // namespace forms
