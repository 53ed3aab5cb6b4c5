/*
 * Label holds a caption with its alignment, sizing and border settings, and it refuses the focus.
 * Caption, alignment, back style and border style change through setters that report a Property.
 * AutoSize and WordWrap are plain fields whose setters only assign.
 */
#pragma once
#include <string>

#include "platform/forms/control.h"

namespace forms {

// A caption on a form. Never takes the focus.
class Label : public Control {
public:
    Label(Form& form, std::string name);
    Label(Control& container, std::string name);
    Label(TabControl& tabs, int tab, std::string name);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& s);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v) { autoSize_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v) { wordWrap_ = v; }
    // 0 transparent, 1 opaque.
    int backStyle() const { return backStyle_; }
    void setBackStyle(int v);
    // 0 none, 1 fixed single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    bool acceptsFocus() const override { return false; }

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false, wordWrap_ = false;
    int backStyle_ = 1, borderStyle_ = 0;
};

}  // namespace forms
