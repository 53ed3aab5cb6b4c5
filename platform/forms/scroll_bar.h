#pragma once
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace forms {

enum class Orientation { Horizontal, Vertical };

// A scroll bar. Value changes by code or by the user fire Change; dragging
// the thumb fires Scroll at each position and Change when released.
// Min may exceed Max (the bar then runs the other way).
class ScrollBar : public Control {
public:
    ScrollBar(Form& form, std::string name, Orientation o = Orientation::Vertical);
    ScrollBar(Control& container, std::string name, Orientation o = Orientation::Vertical);
    ScrollBar(TabControl& tabs, int tab, std::string name, Orientation o = Orientation::Vertical);

    Orientation orientation() const { return orientation_; }
    int min() const { return min_; }
    int max() const { return max_; }
    // A value left outside a narrowed range moves inside it (Change).
    void setMin(int v);
    void setMax(int v);
    int value() const { return value_; }
    // RuntimeError 380 outside the range.
    void setValue(int v);
    int smallChange() const { return smallChange_; }
    void setSmallChange(int v);
    int largeChange() const { return largeChange_; }
    void setLargeChange(int v);

    std::function<void()> Scroll;

    // The arrows (±1 step of SmallChange) and the track (±1 step of
    // LargeChange): the value moves within the range, then Change.
    void userLineStep(int direction);
    void userPageStep(int direction);
    // The thumb dragged to `value` (Scroll), or released there (Change).
    void userDragTo(int value);
    void userReleaseAt(int value);

protected:
    // The keys of a focused bar: the arrows as its arrows, Page Up and Page
    // Down as its track, Home and End to Min and Max, each with Change.
    void applyKeyDown(int keyCode, int shift) override;

private:
    int clampToRange(int v) const;
    void moveTo(int v, bool scrolling);
    Orientation orientation_;
    int min_ = 0, max_ = 32767, value_ = 0;
    int smallChange_ = 1, largeChange_ = 1;
};

}  // namespace forms
