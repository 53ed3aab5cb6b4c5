/*
 * Keeps a scroll bar's value inside a range whose ends may come in either order, and turns code,
 * keys, arrow and track clicks and thumb drags into value changes. Most paths meet in moveTo,
 * which notifies Property::Value on a change and then fires Change, or Scroll while dragging. The
 * user entry points open an EventScope and ignore a hidden or disabled bar.
 */
#include "platform/forms/scroll_bar.h"

#include <algorithm>

#include "platform/forms/handler.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"

namespace forms {

ScrollBar::ScrollBar(Form& form, std::string name, Orientation o)
    : Control(form, ControlKind::ScrollBar, std::move(name)), orientation_(o) {}
ScrollBar::ScrollBar(Control& container, std::string name, Orientation o)
    : Control(container, ControlKind::ScrollBar, std::move(name)), orientation_(o) {}
ScrollBar::ScrollBar(TabControl& tabs, int tab, std::string name, Orientation o)
    : Control(tabs, tab, ControlKind::ScrollBar, std::move(name)), orientation_(o) {}

int ScrollBar::clampToRange(int v) const {
    // Clamps between the smaller and the larger end, so with Min 10 and Max 0 a value of 15
    // becomes 10.
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void ScrollBar::moveTo(int v, bool scrolling) {
    // A set by code to the same value fires nothing; a drag to the same place passes here but
    // fires no Scroll.
    if (v == value_ && !scrolling) return;
    bool changed = v != value_;
    value_ = v;
    if (changed) notify(Property::Value);
    if (scrolling) {
        if (changed) callHandler(Scroll);
    } else {
        fireChange();
    }
}

void ScrollBar::setMin(int v) {
    // Narrowing the range moves a value left outside it onto the nearer end, with Change.
    if (setProperty(min_, v, Property::Range)) moveTo(clampToRange(value_), false);
}

void ScrollBar::setMax(int v) {
    if (setProperty(max_, v, Property::Range)) moveTo(clampToRange(value_), false);
}

void ScrollBar::setValue(int v) {
    // Outside the range is error 380; inside it, the current value fires nothing.
    if (v != clampToRange(v)) throw vb::RuntimeError(380);
    moveTo(v, false);
}

void ScrollBar::setSmallChange(int v) { setProperty(smallChange_, v, Property::Range); }

void ScrollBar::setLargeChange(int v) { setProperty(largeChange_, v, Property::Range); }

void ScrollBar::userLineStep(int direction) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    // With Min above Max the step is negated, so direction 1 still heads toward Max: Min 100, Max
    // 0, value 50 and SmallChange 5 give 45.
    int sign = max_ >= min_ ? 1 : -1;
    moveTo(clampToRange(value_ + sign * (direction < 0 ? -smallChange_ : smallChange_)), false);
}

void ScrollBar::userPageStep(int direction) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    int sign = max_ >= min_ ? 1 : -1;
    moveTo(clampToRange(value_ + sign * (direction < 0 ? -largeChange_ : largeChange_)), false);
}

void ScrollBar::applyKeyDown(int keyCode, int shift) {
    // Keys held with Ctrl or Alt do nothing here.
    if (shift & (vbCtrlMask | vbAltMask)) return;
    // Down and Right go toward Max whichever way the bar lies or runs.
    switch (keyCode) {
        case vbKeyDown:
        case vbKeyRight: userLineStep(1); break;
        case vbKeyUp:
        case vbKeyLeft: userLineStep(-1); break;
        case vbKeyPageDown: userPageStep(1); break;
        case vbKeyPageUp: userPageStep(-1); break;
        // Home and End skip the shown and enabled check and the EventScope that the steps make.
        case vbKeyHome: moveTo(min_, false); break;
        case vbKeyEnd: moveTo(max_, false); break;
        default: break;
    }
}

void ScrollBar::userDragTo(int value) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    moveTo(clampToRange(value), true);
}

void ScrollBar::userReleaseAt(int value) {
    Platform::EventScope scope(platform());
    if (!isShown() || !isEnabledInTree()) return;
    int v = clampToRange(value);
    // Notifies Value even at the same place, and never fires Scroll.
    value_ = v;
    notify(Property::Value);
    fireChange();  // the release always reports the final place
}

}  // namespace forms
