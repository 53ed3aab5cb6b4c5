#pragma once
#include <string>

#include "platform/forms/control.h"

namespace forms {

// A captioned container; hiding or disabling it hides or disables what it holds.
class Frame : public Control {
public:
    Frame(Form& form, std::string name);
    Frame(Control& container, std::string name);
    Frame(TabControl& tabs, int tab, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    // 0 none, 1 fixed single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    bool acceptsFocus() const override { return false; }
    bool isContainer() const override { return true; }

private:
    std::string caption_;
    int borderStyle_ = 1;
};

// A picture shown on a form (stretched to the control when Stretch is set).
class Image : public Control {
public:
    Image(Form& form, std::string name);
    Image(Control& container, std::string name);
    Image(TabControl& tabs, int tab, std::string name);

    // A picture file or a resource name of the program.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& s);
    bool stretch() const { return stretch_; }
    void setStretch(bool v);
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    bool acceptsFocus() const override { return false; }

private:
    std::string picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

}  // namespace forms
