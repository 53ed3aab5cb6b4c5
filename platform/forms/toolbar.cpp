/*
 * Keeps a toolbar's buttons, addressed by a 1-based index that button() checks, and lays them out
 * left to right from the visible buttons before each one. Every setter stores its value and then
 * tells observers what changed: Property::Buttons for buttons and images, Geometry for alignment.
 * userClickButton is the user's path: it raises ButtonClick only for a visible, enabled, ordinary
 * button on a shown and enabled bar.
 */
#include "platform/forms/toolbar.h"

#include "platform/forms/handler.h"
#include "platform/forms/image_list.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"

namespace forms {

Toolbar::Toolbar(Form& form, std::string name) : Control(form, ControlKind::Toolbar, std::move(name)) {
    setHeight(360);
}
Toolbar::Toolbar(Control& container, std::string name)
    : Control(container, ControlKind::Toolbar, std::move(name)) {
    setHeight(360);
}

void Toolbar::setAlign(Align a) { setProperty(align_, a, Property::Geometry); }

void Toolbar::setImageList(ImageList* images) { setProperty(images_, images, Property::Buttons); }

void Toolbar::setButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
    notify(Property::Buttons);
}

int Toolbar::addButton(ToolButton b) {
    buttons_.push_back(std::move(b));
    notify(Property::Buttons);
    // The new button is last, so the count is its index: the third button added returns 3.
    return buttonCount();
}

const ToolButton& Toolbar::button(int index) const {
    if (index < 1 || index > buttonCount()) throw vb::RuntimeError(35600);
    return buttons_[static_cast<std::size_t>(index - 1)];
}

// Reuses button()'s range check, so any index outside 1..count throws 35600 here too.
ToolButton& Toolbar::mutableButton(int index) { return const_cast<ToolButton&>(button(index)); }

void Toolbar::setButton(int index, ToolButton b) {
    mutableButton(index) = std::move(b);
    notify(Property::Buttons);
}

void Toolbar::setButtonWidth(int index, int width) {
    setProperty(mutableButton(index).width, width, Property::Buttons);
}

void Toolbar::setButtonEnabled(int index, bool enabled) {
    setProperty(mutableButton(index).enabled, enabled, Property::Buttons);
}

int Toolbar::buttonLeft(int index) const {
    // Called only for its range check, which throws before any width is summed.
    button(index);
    int left = 0;
    for (int i = 1; i < index; ++i) {
        const ToolButton& b = buttons_[static_cast<std::size_t>(i - 1)];
        if (!b.visible) continue;
        // Hidden buttons take no room. With the default 345 width, a button after two buttons and
        // a separator starts at 345+345+120 = 810.
        if (b.style == tbrSeparator) left += 120;
        else if (b.style == tbrPlaceholder) left += b.width;
        else left += buttonWidth_;
    }
    return left;
}

int Toolbar::indexOf(const std::string& key) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!key.empty() && buttons_[i].key == key) return static_cast<int>(i) + 1;
    return 0;
}

void Toolbar::userClickButton(int index) {
    Platform::EventScope scope(platform());
    // A bad index is ignored here rather than thrown, so the button() call below cannot fail.
    if (index < 1 || index > buttonCount() || !isShown() || !isEnabledInTree()) return;
    const ToolButton& b = button(index);
    if (!b.enabled || !b.visible || b.style == tbrSeparator || b.style == tbrPlaceholder) return;
    callHandler(ButtonClick, index);
}

}  // namespace forms
