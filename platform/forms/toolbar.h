#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

class ImageList;

enum ToolButtonStyle : int {
    tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4
};

// One toolbar button (1-based Index as in the original).
struct ToolButton {
    ToolButton() = default;
    // A button with a picture and a tool tip; style tbrPlaceholder or
    // tbrSeparator for the blanks between them.
    ToolButton(int image, std::string toolTipText, std::string key = "", int style = tbrDefault)
        : key(std::move(key)), toolTipText(std::move(toolTipText)), image(image), style(style) {}

    std::string key;
    std::string caption;
    std::string toolTipText;
    int image = 0;        // 1-based picture of the image list; 0 = none
    int style = tbrDefault;
    int width = 0;        // placeholders: their width in twips
    bool enabled = true;
    bool visible = true;
};

enum class Align { None, Top, Bottom, Left, Right };

// A row of buttons, docked to an edge of its form. Also a container (a text
// box may sit on it). ButtonClick carries the button's index.
class Toolbar : public Control {
public:
    Toolbar(Form& form, std::string name);
    Toolbar(Control& container, std::string name);

    bool isContainer() const override { return true; }
    bool acceptsFocus() const override { return false; }

    Align align() const { return align_; }
    void setAlign(Align a);
    void setImageList(ImageList* images);
    ImageList* imageList() const { return images_; }
    // Button size in twips.
    int buttonWidth() const { return buttonWidth_; }
    int buttonHeight() const { return buttonHeight_; }
    void setButtonSize(int width, int height);

    // Adds a button at the end; returns its index (1-based).
    int addButton(ToolButton b);
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // RuntimeError 35600 outside 1..count.
    const ToolButton& button(int index) const;
    // Changes a button (caption, width, enabled...) and tells the observers.
    void setButton(int index, ToolButton b);
    void setButtonWidth(int index, int width);
    void setButtonEnabled(int index, bool enabled);
    // Left edge of a button in twips, from the widths before it.
    int buttonLeft(int index) const;
    // 0 when no button has the key.
    int indexOf(const std::string& key) const;

    std::function<void(int index)> ButtonClick;

    // The user presses button `index`: ButtonClick unless it is a separator
    // or placeholder, disabled or hidden.
    void userClickButton(int index);

private:
    ToolButton& mutableButton(int index);
    std::vector<ToolButton> buttons_;
    ImageList* images_ = nullptr;
    Align align_ = Align::Top;
    int buttonWidth_ = 345, buttonHeight_ = 330;
};

}  // namespace forms
