#pragma once
#include <string>

#include "platform/desktop/window_list.h"

namespace core {

// The host-window check of start-up over the desktop's list of top-level
// windows. No state of its own besides the list it reads.
class cWindows {
public:
    explicit cWindows(const desktop::WindowList& windowList) : windows_(windowList) {}

    // True when a visible top-level window's title equals sApp exactly
    // (case and blanks count). Hidden and untitled windows are skipped.
    bool CorreApp(const std::string& sApp) const;

private:
    // The title of one window; "" when it has none.
    static std::string TextoVentana(const desktop::TopLevelWindow& h);

    const desktop::WindowList& windows_;
};

}  // namespace core
