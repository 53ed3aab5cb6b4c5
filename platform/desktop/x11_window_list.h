#pragma once
#include <string>

#include "platform/desktop/window_list.h"

namespace desktop {

// The top-level windows of an X server, read through Xlib each time they are
// asked for. The window manager's _NET_CLIENT_LIST is used where it exists;
// without a window manager the root window's children are read, one level
// further down as well for untitled frames. No reachable X display means no
// windows at all.
class X11WindowList : public WindowList {
public:
    // displayName "" means the one named by $DISPLAY.
    explicit X11WindowList(std::string displayName = {});
    TopLevelWindows topLevelWindows() const override;

private:
    std::string displayName_;
};

}  // namespace desktop
