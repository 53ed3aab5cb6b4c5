#include "platform/qt/typed_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <utility>
#include <xcb/xcb.h>

// QtGui's entry for a key as the window system gives it (what QTest uses).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autoRepeat, ushort count);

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

// Held keys are tried again this often, and refused once no window has
// taken the keyboard for this many tries (the window system moves it
// between windows in far less).
constexpr int kRetryMs = 10;
constexpr int kTriesBeforeRefusing = 50;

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

TypedAhead::TypedAhead(std::function<int()> handlerDepth) : handlerDepth_(std::move(handlerDepth)) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { release(); });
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
    // Closed by code inside its loop: the keys wait until the loop is over.
    if (std::any_of(running_.begin(), running_.end(), [&](const Loop& l) { return l.window == window; })) return;
    const auto it = std::find(modals_.begin(), modals_.end(), window);
    if (it == modals_.end()) {
        modals_.erase(std::remove(modals_.begin(), modals_.end(), nullptr), modals_.end());
        return;
    }
    modals_.erase(it, modals_.end());
    modals_.erase(std::remove(modals_.begin(), modals_.end(), nullptr), modals_.end());
    if (QWidget* m = modal()) nativeFocused_ = m->isActiveWindow();
    // Keys X gave before the window had the keyboard, which it never took,
    // go on to the window beneath, in order; the ones Qt took wait there.
    if (!modal() || nativeFocused_) {
        const auto natives = std::move(heldNative_);
        heldNative_.clear();
        for (const auto& key : natives) sendNative(key);
    }
    releaseLater();
}

TypedAhead::Running::Running(TypedAhead& t, QWidget* modal) : t_(t), modal_(modal ? modal->window() : nullptr) {
    t_.running_.push_back({modal_, t_.handlerDepth()});
    t_.releaseLater();
}

TypedAhead::Running::~Running() {
    QWidget* window = t_.running_.back().window;
    t_.running_.pop_back();
    // A window deleted meanwhile leaves only its empty place behind.
    t_.closed(modal_ ? window : nullptr);
    if (!modal_) t_.modals_.erase(std::remove(t_.modals_.begin(), t_.modals_.end(), nullptr), t_.modals_.end());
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

bool TypedAhead::modalTakesKeys() const {
    // Its own loop runs, so what its opening does to its first field
    // (selecting the text there) is done before a key arrives, as when typed
    // slowly; and no key it took is still being handled.
    QWidget* m = modal();
    const auto loop = std::find_if(running_.rbegin(), running_.rend(), [&](const Loop& l) { return l.window == m; });
    return m && loop != running_.rend() && handlerDepth() <= loop->depth;
}

bool TypedAhead::ready() const {
    // Shown, active, its focus given to one of its controls, and taking keys.
    QWidget* m = modal();
    QWidget* focused = QApplication::focusWidget();
    return m && m->isVisible() && m->isActiveWindow() && focused && !outside(focused) && modalTakesKeys();
}

namespace {

// A button of the active window pressed, by its access key (it clicks a
// moment later) or held down: the key that pressed it is not over yet.
bool clicking() {
    QWidget* window = QApplication::activeWindow();
    if (!window) return false;
    const auto buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
}

}  // namespace

bool TypedAhead::waits(QObject* window) const {
    // A window gone (a modal one that closed) takes no key: whatever has the
    // focus once the keys ahead of it are handled does.
    if (auto* w = qobject_cast<QWindow*>(window); w && !w->isVisible()) return true;
    if (!held_.empty() || clicking()) return true;
    if (modal()) return !modalTakesKeys();
    return handlerDepth() > 0;
}

QWidget* TypedAhead::receiver(bool& nowhere) const {
    nowhere = false;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    if (clicking()) return nullptr;
    if (QWidget* m = modal()) {
        if (!ready()) return nullptr;
        QWidget* focused = QApplication::focusWidget();
        return focused && !outside(focused) ? focused : (m->focusWidget() ? m->focusWidget() : m);
    }
    // A modal window closed into a handler that goes on: it ends first.
    if (handlerDepth() > 0) return nullptr;
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->isVisible()) return focused;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    nowhere = true;
    return nullptr;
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
    if (delivering_ && watched->isWindowType() && (isKey(type) || type == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(event)->key() == delivering_->first) {
        // The held key on its way (its claim first): once it is in, what
        // follows is filtered again.
        if (type != QEvent::ShortcutOverride) delivering_.reset();
        return false;
    }
    if ((type == QEvent::WindowActivate || type == QEvent::FocusIn) && !held_.empty()) {
        // Once the control has taken the focus (and shown its selection).
        releaseLater();
        return false;
    }
    const bool claim = type == QEvent::ShortcutOverride;
    if ((!isKey(type) && !claim) || QApplication::activePopupWidget()) return false;
    auto& k = static_cast<QKeyEvent&>(*event);
    if (type == QEvent::KeyPress && claimed_ && claimed_->first == k.key()) {
        // Its claim was held with it, or let through: so is the key.
        return std::exchange(claimed_, std::nullopt)->second;
    }
    claimed_.reset();
    if (outside(watched)) {
        if (claim) return false;
        if (type == QEvent::KeyRelease) {
            // Only the release of a key kept: another's press went where it went.
            const auto it = std::find(pressed_.begin(), pressed_.end(), k.key());
            if (it == pressed_.end()) return false;
            pressed_.erase(it);
        } else {
            pressed_.push_back(k.key());
        }
    } else if (!watched->isWindowType() || !waits(watched)) {
        // Keys reach a window first: what it hands on to its controls is theirs.
        if (claim && watched->isWindowType()) claimed_.emplace(k.key(), false);
        return false;
    }
    if (claim) {
        // The press waits with its claim, so no shortcut runs before its turn.
        claimed_.emplace(k.key(), true);
        event->accept();
    }
    hold(k, claim ? QEvent::KeyPress : type);
    release();
    return true;
}

void TypedAhead::hold(const QKeyEvent& k, QEvent::Type type) {
    held_.push_back({type, k.key(), k.modifiers(), k.text(), k.isAutoRepeat(), k.nativeScanCode(),
                     k.nativeVirtualKey(), k.nativeModifiers()});
}

void TypedAhead::releaseLater() {
    if (!held_.empty() && !retry_.isActive()) retry_.start();
}

void TypedAhead::release() {
    // A key handed on may open a modal window, whose activation hands it the
    // keys after it from in here: each key is taken off before it goes.
    while (!held_.empty()) {
        bool nowhere = false;
        QWidget* target = receiver(nowhere);
        if (!target) {
            if (!nowhere || ++nowhereTries_ < kTriesBeforeRefusing) break;
            // No window takes the keyboard: the key is refused, never given elsewhere.
            nowhereTries_ = 0;
            if (held_.front().type == QEvent::KeyPress) QApplication::beep();
            held_.pop_front();
            continue;
        }
        nowhereTries_ = 0;
        const Key k = held_.front();
        held_.pop_front();
        deliver(k, target);
    }
    releaseLater();
}

void TypedAhead::deliver(const Key& k, QWidget* target) {
    const auto type = static_cast<QEvent::Type>(k.type);
    QWindow* window = target->window()->windowHandle();
    if (!window || QApplication::activePopupWidget()) {
        QKeyEvent e(type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers, k.text, k.autoRepeat);
        QCoreApplication::sendEvent(target, &e);
        return;
    }
    // As the window system gives a key: to the window, where the window's
    // access keys and shortcuts claim it before its focused control takes it.
    const std::optional<std::pair<int, int>> outer = std::exchange(delivering_, std::pair{k.key, k.type});
    qt_handleKeyEvent(window, type, k.key, k.modifiers, k.text, k.autoRepeat, 1);
    delivering_ = outer;
}

void TypedAhead::retarget(void* ev) const {
    xcb_key_press_event_t key;
    std::memcpy(&key, ev, sizeof key);
    if (QWidget* to = QWidget::find(key.event); to && to->isVisible()) return;
    QWidget* live = liveWindow();
    if (!live) return;
    key.event = static_cast<xcb_window_t>(live->winId());
    key.child = XCB_NONE;
    std::memcpy(ev, &key, sizeof key);
}

QWidget* TypedAhead::liveWindow() const {
    if (QWidget* m = modal(); m && m->isVisible()) return m;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
            return w;
    return nullptr;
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
    retarget(ev);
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
    if (!m) m = liveWindow();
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
