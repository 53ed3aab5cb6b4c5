/*
 * Lists the top-level windows of an X display, each with its title and whether it is viewable,
 * over a fresh Xlib connection opened on each call. topLevelWindows reads the window manager's
 * _NET_CLIENT_LIST, or else walks the root window's children and an untitled child's own children.
 * Each title comes from windowTitle, which tries _NET_WM_NAME as UTF-8 before WM_NAME. While the
 * list is read, X errors are swallowed by ErrorHandlerScope, and buffers from Xlib are freed by
 * XFreeDeleter.
 */
#include "platform/desktop/x11_window_list.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/vb/utf8.h"

namespace desktop {
namespace {

// Windows of other programs may vanish while they are being read; Xlib's
// default handler would end this program for such a BadWindow.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Installs ignoreXError for its lifetime and puts back the handler that was there before; Xlib's
// error handler is set for the whole process, not per display.
class ErrorHandlerScope {
public:
    ErrorHandlerScope() : previous_(XSetErrorHandler(ignoreXError)) {}
    ~ErrorHandlerScope() { XSetErrorHandler(previous_); }
    ErrorHandlerScope(const ErrorHandlerScope&) = delete;
    ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

private:
    XErrorHandler previous_;
};

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreeDeleter {
    void operator()(void* p) const {
        if (p) XFree(p);
    }
};

// A window property's items, when it has the given type and format (8, 16
// or 32 bits; format-32 items come back as longs); `maxLength` in 32-bit units.
struct PropertyData {
    std::unique_ptr<unsigned char, XFreeDeleter> data;
    unsigned long count = 0;
};
std::optional<PropertyData> readProperty(Display* d, Window w, Atom property, Atom type,
                                         int format, long maxLength) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    int rc = XGetWindowProperty(d, w, property, 0, maxLength, False, type, &actualType,
                                &actualFormat, &count, &remaining, &raw);
    // The buffer is owned before the checks, so it is freed on every return, also when the type or
    // format did not match.
    PropertyData out{std::unique_ptr<unsigned char, XFreeDeleter>(raw), count};
    // A property that is missing, or has another type or format, gives nullopt rather than bytes
    // read the wrong way.
    if (rc != Success || actualType != type || actualFormat != format || !out.data)
        return std::nullopt;
    return out;
}

// The raw bytes of a window property of 8-bit format and the given type.
std::optional<std::string> textProperty(Display* d, Window w, Atom property, Atom type) {
    // The length is 4096 32-bit units, so a longer title is cut at 16384 bytes.
    auto p = readProperty(d, w, property, type, 8, 4096);
    if (!p) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(p->data.get()), p->count);
}

// WM_NAME in whatever encoding the client chose, converted to UTF-8.
std::optional<std::string> legacyName(Display* d, Window w) {
    XTextProperty prop{};
    if (!XGetWMName(d, w, &prop) || !prop.value) return std::nullopt;
    std::unique_ptr<unsigned char, XFreeDeleter> value(prop.value);
    if (prop.encoding == XA_STRING) {
        // ISO 8859-1: each byte is its own code point.
        std::string out;
        // For example, byte 0xE9 is appended as the two UTF-8 bytes 0xC3 0xA9.
        for (unsigned long i = 0; i < prop.nitems; ++i) vb::appendUtf8(value.get()[i], out);
        return out;
    }
    char** list = nullptr;
    int n = 0;
    // A non-negative result is Success or a count of characters that could not be converted, so a
    // partly converted title is still taken; only the first string of the list is kept.
    if (Xutf8TextPropertyToTextList(d, &prop, &list, &n) >= Success && list && n > 0) {
        std::string out = list[0];
        XFreeStringList(list);
        return out;
    }
    if (list) XFreeStringList(list);
    return std::string(reinterpret_cast<const char*>(value.get()), prop.nitems);
}

std::optional<std::string> windowTitle(Display* d, Window w, Atom netWmName, Atom utf8String) {
    if (auto t = textProperty(d, w, netWmName, utf8String)) return t;
    return legacyName(d, w);
}

bool isViewable(Display* d, Window w) {
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(d, w, &attrs)) return false;
    return attrs.map_state == IsViewable;
}

std::optional<std::vector<Window>> clientList(Display* d, Window root) {
    // True asks only for an atom that already exists: None means no window manager has made it,
    // and the caller falls back to the root's children.
    Atom property = XInternAtom(d, "_NET_CLIENT_LIST", True);
    if (property == None) return std::nullopt;
    // Up to 65536 window ids are read; Xlib hands format-32 items back as longs, so they are read
    // as unsigned long below.
    auto p = readProperty(d, root, property, XA_WINDOW, 32, 65536);
    if (!p) return std::nullopt;
    auto* ids = reinterpret_cast<const unsigned long*>(p->data.get());
    return std::vector<Window>(ids, ids + p->count);
}

std::vector<Window> childrenOf(Display* d, Window w) {
    Window rootReturn = 0, parentReturn = 0;
    Window* raw = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &rootReturn, &parentReturn, &raw, &n)) return {};
    std::unique_ptr<Window, XFreeDeleter> children(raw);
    if (!children) return {};
    return std::vector<Window>(children.get(), children.get() + n);
}

}  // namespace

X11WindowList::X11WindowList(std::string displayName) : displayName_(std::move(displayName)) {}

TopLevelWindows X11WindowList::topLevelWindows() const {
    // An empty name passes nullptr, so Xlib uses $DISPLAY; without a connection the list is empty.
    DisplayPtr display(XOpenDisplay(displayName_.empty() ? nullptr : displayName_.c_str()));
    if (!display) return {};
    Display* d = display.get();
    // Declared after the display, so it is destroyed first and the old handler is back before the
    // connection closes.
    ErrorHandlerScope errors;

    Window root = DefaultRootWindow(d);
    Atom netWmName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8String = XInternAtom(d, "UTF8_STRING", False);

    TopLevelWindows result;
    if (auto clients = clientList(d, root)) {
        for (Window w : *clients) {
            auto title = windowTitle(d, w, netWmName, utf8String);
            result.push_back({title.value_or(""), isViewable(d, w)});
        }
    } else {
        for (Window w : childrenOf(d, root)) {
            if (auto title = windowTitle(d, w, netWmName, utf8String)) {
                result.push_back({*title, isViewable(d, w)});
                continue;
            }
            // An untitled root child may be a window manager's frame around
            // the real top-level window: its titled children stand for it.
            bool frameViewable = isViewable(d, w);
            bool anyTitled = false;
            for (Window inner : childrenOf(d, w)) {
                if (auto title = windowTitle(d, inner, netWmName, utf8String)) {
                    // For example, a viewable frame whose titled child is unmapped yields that
                    // title with visible false.
                    result.push_back({*title, frameViewable && isViewable(d, inner)});
                    anyTitled = true;
                }
            }
            // A frame with no titled child still counts as one untitled window.
            if (!anyTitled) result.push_back({"", frameViewable});
        }
    }
    // Waits until the server has answered every request, so errors for windows that vanished
    // meanwhile reach ignoreXError before the handler is put back.
    XSync(d, False);
    return result;
}

}  // namespace desktop
