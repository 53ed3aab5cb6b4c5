#include "tests/apps/decl938/box_text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace box_text {

namespace {

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

std::string windowTitle(Display* d, Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(d, w, name, 0, 4096, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return title;
}

// The viewable window with that title among the root's children and theirs
// (a window manager's frames), or None.
Window findWindow(Display* d, Window parent, const std::string& title, int depth) {
    Window root = None, up = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count)) return None;
    Window found = None;
    for (unsigned int i = count; i-- > 0 && found == None;) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (windowTitle(d, children[i]) == title) found = children[i];
        else if (depth > 0) found = findWindow(d, children[i], title, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

// Which pixels of the window are dark (text, the icon's outline).
struct Picture {
    int width = 0, height = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * width + x)]; }
};

Picture pictureOf(Display* d, Window w, int width, int height) {
    Picture p;
    XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                              ZPixmap);
    if (!image) return p;
    p.width = width;
    p.height = height;
    p.dark.resize(static_cast<std::size_t>(width * height));
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (!mask) return 0ul;
        while (!(mask & 1)) {
            mask >>= 1;
            pixel >>= 1;
        }
        return (pixel & mask) * 255 / mask;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned long grey = (channel(pixel, image->red_mask) * 11 + channel(pixel, image->green_mask) * 16 +
                                        channel(pixel, image->blue_mask) * 5) / 32;
            p.dark[static_cast<std::size_t>(y * width + x)] = grey < 100;
        }
    XDestroyImage(image);
    return p;
}

// Where a box's text begins, in the window's pixels.
struct Letter {
    int row = -1, column = -1;
    bool found() const { return row >= 0 && column >= 0; }
};

Letter firstLetter(const Picture& p) {
    Letter l;
    if (p.dark.empty()) return l;
    // The text's first line is the highest dark row right of the middle (the
    // icon is at the left, the buttons below the text).
    for (int y = 0; y < p.height && l.row < 0; ++y)
        for (int x = p.width / 2; x < p.width && l.row < 0; ++x)
            if (p.at(x, y)) l.row = y;
    if (l.row < 0) return l;
    // Its first letter: going left from the middle over the line's columns,
    // the last dark column before a gap wider than a space (the icon's).
    const auto darkColumn = [&](int x) {
        for (int y = l.row; y < std::min(l.row + 9, p.height); ++y)
            if (p.at(x, y)) return true;
        return false;
    };
    int gap = 0;
    for (int x = p.width / 2; x >= 0 && gap < 12; --x) {
        if (darkColumn(x)) {
            l.column = x;
            gap = 0;
        } else {
            ++gap;
        }
    }
    return l;
}

// The primary selection as UTF-8 text, "?" when nobody gives it.
std::string primarySelection(Display* d) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom into = XInternAtom(d, "BOX_TEXT", False);
    XConvertSelection(d, XA_PRIMARY, utf8, into, w, CurrentTime);
    XFlush(d);
    std::string text = "?";
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limit) {
        XEvent e;
        if (!XCheckTypedWindowEvent(d, w, SelectionNotify, &e)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        if (e.xselection.property == None) break;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success && data) {
            text.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        break;
    }
    XDestroyWindow(d, w);
    return text;
}

}  // namespace

std::string SelectedText(const std::string& title) {
    DisplayPtr display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return "?no X display";
    Display* d = display.get();
    const Window box = findWindow(d, DefaultRootWindow(d), title, 1);
    if (box == None) return "?no window titled \"" + title + "\"";
    // The box may be on the screen before it is painted or placed: its
    // first letter is taken once two pictures in a row agree on it.
    XWindowAttributes a;
    int left = 0, top = 0;
    Letter first, before;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        Window child = None;
        if (!XGetWindowAttributes(d, box, &a) ||
            !XTranslateCoordinates(d, box, DefaultRootWindow(d), 0, 0, &left, &top, &child))
            return "?the box went away";
        first = firstLetter(pictureOf(d, box, a.width, a.height));
        if (first.found() && first.column == before.column && first.row == before.row) break;
        before = first;
        first = {};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!first.found()) return "?no text found in the box";
    const int firstRow = first.row, firstColumn = first.column;

    // Pressed on the first letter's left edge, released past the box's
    // bottom right corner: the whole text is selected.
    const std::string drag = "xdotool mousemove " + std::to_string(left + firstColumn) + " " +
                             std::to_string(top + firstRow + 4) + " mousedown 1 sleep 0.1 mousemove " +
                             std::to_string(left + a.width + 40) + " " + std::to_string(top + a.height + 40) +
                             " sleep 0.1 mouseup 1 sleep 0.2";
    if (std::system(drag.c_str()) != 0) return "?xdotool failed";
    return primarySelection(d);
}

}  // namespace box_text
