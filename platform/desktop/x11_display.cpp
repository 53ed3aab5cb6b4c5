/*
 * Checks that the default X display accepts a connection, closing it straight away.
 */
#include "platform/desktop/x11_display.h"

#include <X11/Xlib.h>

namespace desktop {

bool XDisplayAnswers() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace desktop
