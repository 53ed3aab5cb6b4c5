#include "platform/qt/typed_ahead.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

namespace qtui {
namespace {

bool isKey(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }

// The widget whose window a Qt window is.
QWidget* widgetOfWindow(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// The most keys followed at once: more are not typed ahead of anything.
constexpr std::size_t kMostFollowed = 256;

// The bytes are kept as they came, with no alignment: read them out by copy.
xcb_key_press_event_t keyOf(const std::array<char, 32>& event) {
    xcb_key_press_event_t key;
    static_assert(sizeof key == std::tuple_size_v<std::array<char, 32>>);
    std::memcpy(&key, event.data(), sizeof key);
    return key;
}

// Whether Qt's key event was made of this X one: Qt keeps its key code,
// its modifiers and its time.
bool sameKey(const std::array<char, 32>& a, const std::array<char, 32>& b) {
    const xcb_key_press_event_t x = keyOf(a);
    const xcb_key_press_event_t y = keyOf(b);
    return (x.response_type & 0x7f) == (y.response_type & 0x7f) && x.detail == y.detail &&
           x.state == y.state && x.time == y.time;
}

bool madeOf(const std::array<char, 32>& event, const QKeyEvent& k) {
    const xcb_key_press_event_t x = keyOf(event);
    const bool press = (x.response_type & 0x7f) == XCB_KEY_PRESS;
    return press == (k.type() != QEvent::KeyRelease) && x.detail == k.nativeScanCode() &&
           x.state == k.nativeModifiers() && x.time == static_cast<xcb_timestamp_t>(k.timestamp());
}

xcb_connection_t* x11Connection() {
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

}  // namespace

TypedAhead::TypedAhead() {
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TypedAhead::~TypedAhead() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
        app->removeEventFilter(this);
    }
}

QWidget* TypedAhead::modal() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)
        if (*it) return *it;
    return nullptr;
}

void TypedAhead::opening(QWidget* window) {
    if (!window) return;
    window = window->window();
    if (modal() == window) return;
    modals_.emplace_back(window);
    // The keys kept for the window beneath go to the new one.
    nativeFocused_ = false;
    takeUnseen();
}

void TypedAhead::closed(QWidget* window) {
    if (!window) return;
    window = window->window();
    const auto it = std::find(modals_.begin(), modals_.end(), window);
    if (it == modals_.end()) return;
    modals_.erase(it, modals_.end());
    modals_.erase(std::remove(modals_.begin(), modals_.end(), nullptr), modals_.end());
    forget();
    if (QWidget* m = modal()) nativeFocused_ = m->isActiveWindow();
}

void TypedAhead::forget() {
    held_.clear();
    pressed_.clear();
    heldNative_.clear();
}

void TypedAhead::follow(const Native& event) {
    if (unseen_.size() >= kMostFollowed) unseen_.erase(unseen_.begin());
    unseen_.push_back({event, false});
}

bool TypedAhead::handedOver(const QKeyEvent& k) {
    // A press is handed over twice: first to be claimed, then as the key.
    if (k.type() == QEvent::KeyPress && overridden_ && madeOf(overridden_->event, k))
        return std::exchange(overridden_, std::nullopt)->taken;
    overridden_.reset();
    const auto it = std::find_if(unseen_.begin(), unseen_.end(),
                                 [&](const Unseen& u) { return madeOf(u.event, k); });
    if (it == unseen_.end()) return false;
    const Unseen found = *it;
    unseen_.erase(unseen_.begin(), it + 1);
    if (k.type() == QEvent::ShortcutOverride) overridden_ = found;
    return found.taken;
}

void TypedAhead::takeUnseen() {
    std::vector<xcb_keycode_t> pressed;
    for (Unseen& u : unseen_) {
        if (u.taken) continue;
        u.taken = true;
        const xcb_key_press_event_t key = keyOf(u.event);
        if ((key.response_type & 0x7f) == XCB_KEY_PRESS) {
            pressed.push_back(key.detail);
        } else {
            // Only the release of a key taken: another's press went where it went.
            const auto it = std::find(pressed.begin(), pressed.end(), key.detail);
            if (it == pressed.end()) continue;
            pressed.erase(it);
        }
        heldNative_.push_back(u.event);
    }
}

bool TypedAhead::outside(QObject* receiver) const {
    QWidget* m = modal();
    if (!m || !receiver) return false;
    QWidget* w = nullptr;
    if (receiver->isWidgetType()) w = static_cast<QWidget*>(receiver);
    else if (auto* window = qobject_cast<QWindow*>(receiver)) w = widgetOfWindow(window);
    if (!w) return false;
    // Its popups (a list's drop-down) and the windows it owns are the modal one's.
    for (QWidget* up = w; up; up = up->parentWidget())
        if (up == m) return false;
    return true;
}

bool TypedAhead::ready() const {
    // Shown, active, and its focus given to one of its controls.
    QWidget* m = modal();
    QWidget* focused = QApplication::focusWidget();
    return m && m->isVisible() && m->isActiveWindow() && focused && !outside(focused);
}

bool TypedAhead::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (event->spontaneous() && watched->isWindowType()) {
        if (isKey(type) || type == QEvent::ShortcutOverride) {
            if (handedOver(static_cast<QKeyEvent&>(*event))) {
                // Its copy went to the modal window: this one would land beneath it.
                event->accept();
                return true;
            }
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            // X hands events over in order: the keys before a click went where they went.
            const auto clicked = static_cast<xcb_timestamp_t>(static_cast<QInputEvent&>(*event).timestamp());
            std::erase_if(unseen_, [&](const Unseen& u) {
                return static_cast<int32_t>(keyOf(u.event).time - clicked) < 0;
            });
        }
    }
    if (replaying_ || modals_.empty()) return false;
    if ((type == QEvent::WindowActivate || type == QEvent::FocusIn) && !held_.empty() && ready()) {
        replay();
        return false;
    }
    if (!isKey(type) || QApplication::activePopupWidget() || !outside(watched)) return false;
    auto& k = static_cast<QKeyEvent&>(*event);
    if (type == QEvent::KeyRelease) {
        // Only the release of a key kept: another's press went where it went.
        const auto it = std::find(pressed_.begin(), pressed_.end(), k.key());
        if (it == pressed_.end()) return false;
        pressed_.erase(it);
    } else {
        pressed_.push_back(k.key());
    }
    held_.push_back({type, k.key(), k.modifiers(), k.text(), k.isAutoRepeat(), k.nativeScanCode(),
                     k.nativeVirtualKey(), k.nativeModifiers()});
    if (ready()) replay();
    return true;
}

void TypedAhead::replay() {
    const std::vector<Key> keys = std::move(held_);
    held_.clear();
    replaying_ = true;
    for (const Key& k : keys) {
        QWidget* m = modal();
        if (!m || !m->isVisible()) break;
        QWidget* target = QApplication::focusWidget();
        if (!target || outside(target)) target = m->focusWidget() ? m->focusWidget() : m;
        QPointer<QWidget> guard = target;
        const auto type = static_cast<QEvent::Type>(k.type);
        if (type == QEvent::KeyPress) {
            // As the keyboard's own keys: the focused control may claim the
            // key before the window's shortcuts do.
            QKeyEvent claim(QEvent::ShortcutOverride, k.key, k.modifiers, k.scanCode, k.virtualKey,
                            k.nativeModifiers, k.text, k.autoRepeat);
            QCoreApplication::sendEvent(target, &claim);
        }
        if (!guard) continue;
        QKeyEvent e(type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text,
                    k.autoRepeat);
        QCoreApplication::sendEvent(target, &e);
    }
    replaying_ = false;
}

bool TypedAhead::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    const uint8_t type = ev->response_type & 0x7f;
    const bool sentAgain = ev->response_type & 0x80;
    QWidget* m = modal();
    if (type == XCB_FOCUS_IN) {
        auto* focus = reinterpret_cast<xcb_focus_in_event_t*>(ev);
        if (m && !nativeFocused_ && focus->event == m->winId()) {
            // The new window has the keyboard: the keys typed ahead go to
            // it, in order, before any typed since.
            nativeFocused_ = true;
            const auto held = std::move(heldNative_);
            heldNative_.clear();
            for (const auto& key : held) sendNative(key);
        }
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    Native copy;
    std::memcpy(copy.data(), ev, copy.size());
    if (sentAgain && sentNative_ > 0) {
        --sentNative_;
        // The copy is followed in place of the key it copies, which Qt
        // dropped at the window beneath; the two are alike to the last bit.
        const auto original = std::find_if(unseen_.begin(), unseen_.end(), [&](const Unseen& u) {
            return u.taken && sameKey(u.event, copy);
        });
        if (original != unseen_.end()) unseen_.erase(original);
        follow(copy);
        return false;
    }
    if (m && !nativeFocused_ && m->windowHandle() && m->windowHandle() == QGuiApplication::focusWindow()) {
        // Qt saw the new window take the keyboard: so it did.
        nativeFocused_ = true;
        const auto held = std::move(heldNative_);
        heldNative_.clear();
        for (const auto& key : held) sendNative(key);
    }
    if (m && !nativeFocused_ && !QApplication::activePopupWidget()) {
        heldNative_.push_back(copy);
        return true;
    }
    if (sentNative_ > 0) {
        // Typed while the ones ahead of it are on their way again: after them.
        sendNative(copy);
        return true;
    }
    // Followed until Qt hands it over, unless it is for a window Qt drops it at.
    QWidget* to = QWidget::find(keyOf(copy).event);
    if (!m || (to && !outside(to))) follow(copy);
    return false;
}

void TypedAhead::sendNative(Native event) {
    QWidget* m = modal();
    xcb_connection_t* connection = x11Connection();
    if (!m || !connection) return;
    xcb_key_press_event_t key = keyOf(event);
    key.event = static_cast<xcb_window_t>(m->winId());
    key.child = XCB_NONE;
    std::memcpy(event.data(), &key, sizeof key);
    // No event mask: only this program, which made the window, receives it.
    xcb_send_event(connection, 0, key.event, XCB_EVENT_MASK_NO_EVENT, event.data());
    xcb_flush(connection);
    ++sentNative_;
}

}  // namespace qtui
