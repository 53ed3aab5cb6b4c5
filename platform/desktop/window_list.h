#pragma once
#include <string>
#include <vector>

namespace desktop {

// One top-level window of the desktop as the window system reports it.
struct TopLevelWindow {
    std::string title;  // UTF-8; "" when the window has none
    bool visible = false;
};

using TopLevelWindows = std::vector<TopLevelWindow>;

// The desktop's top-level windows. The start-up host check reads it; tests
// hand in a FakeWindowList instead of the X server.
class WindowList {
public:
    virtual ~WindowList() = default;
    virtual TopLevelWindows topLevelWindows() const = 0;
};

// A fixed list of windows, for tests of the code that reads the desktop.
class FakeWindowList : public WindowList {
public:
    FakeWindowList() = default;
    explicit FakeWindowList(TopLevelWindows windows) : windows(std::move(windows)) {}
    TopLevelWindows topLevelWindows() const override { return windows; }

    TopLevelWindows windows;
};

}  // namespace desktop
