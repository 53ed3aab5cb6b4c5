#pragma once
#include <string>

#include "platform/draw/display_list.h"
#include "platform/forms/control.h"

namespace forms {

// A container that can be drawn on. With AutoRedraw the drawing is kept
// (persistent) as a display list that the renderer replays at each paint;
// every drawing call tells the observers (Property::Picture).
class PictureBox : public Control {
public:
    PictureBox(Form& form, std::string name);
    PictureBox(Control& container, std::string name);
    PictureBox(TabControl& tabs, int tab, std::string name);

    bool isContainer() const override { return true; }

    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool v);
    // 0 none, 1 fixed single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    // A picture file or resource shown under the drawing.
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& s);

    // The drawing surface (twips from the box's top-left corner).
    draw::Surface& surface() { return drawing_; }
    const draw::DisplayList& drawing() const { return drawing_; }
    // Erases the drawing (the original's Cls).
    void cls();

private:
    draw::DisplayList drawing_;
    bool autoRedraw_ = false;
    int borderStyle_ = 1;
    std::string picture_;
};

}  // namespace forms
