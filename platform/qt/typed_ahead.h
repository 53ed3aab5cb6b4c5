#pragma once
#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace qtui {

// Keys typed while a modal window (a form or a question) opens are kept in
// order and reach its focused control once it is shown and active, as on
// the classic desktop: none is dropped, none goes to the window beneath.
// Qt drops the keys that reach a window a modal one blocks; until the
// window system moves the keyboard to the new window every key typed ahead
// lands there. They are taken before Qt sees them: as Qt events addressed
// to another window, and on X as the window system's own key events, which
// are sent again to the new window once it has the keyboard. Keys Qt took
// from X before the window opened, and would have dropped at the window it
// now blocks, are followed until Qt hands them over, and sent again too.
// A key typed ahead goes on once the key before it has been handled: not
// while the handler that key started runs, even when it lets events through
// or a modal window it opened has closed (its own moves, a Tab it posts,
// come first); keys a modal window did not take go on to the window
// beneath, in order. A key with nowhere to go is refused with a beep.
class TypedAhead : public QObject, public QAbstractNativeEventFilter {
public:
    // `handlerDepth`: how many handlers of the user's events run now (keys
    // wait for the ones a window's key started to end), when known.
    explicit TypedAhead(std::function<int()> handlerDepth = {});
    ~TypedAhead() override;
    TypedAhead(const TypedAhead&) = delete;
    TypedAhead& operator=(const TypedAhead&) = delete;

    // A modal window is being shown: keys for other windows are its own.
    void opening(QWidget* modal);
    // It is gone: the keys it did not take go on to the window beneath.
    void closed(QWidget* modal);

    // Lasts while a modal window's own loop runs: the window closing inside
    // it is gone for the keys once the loop is over and the window beneath
    // has the focus back (declared before what gives it back).
    class Running {
    public:
        Running(TypedAhead& t, QWidget* modal);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        TypedAhead& t_;
        QPointer<QWidget> modal_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    using Native = std::array<char, 32>;  // an X key event as it came
    struct Key {
        int type, key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        quint32 scanCode, virtualKey, nativeModifiers;
    };
    // A key X delivered that Qt has not handed to a window yet; taken once it
    // is kept for a modal window, which is sent a copy of it.
    struct Unseen {
        Native event;
        bool taken;
    };
    QWidget* modal() const;
    // Whether an event's receiver lies outside the modal window (and its
    // popups), in a window the modal one blocks.
    bool outside(QObject* receiver) const;
    bool modalTakesKeys() const;
    bool ready() const;
    // Where a held key goes now; null while it must wait (`nowhere` says
    // when nothing would ever take it).
    QWidget* receiver(bool& nowhere) const;
    // Whether a key at this window waits behind others or for a handler.
    bool waits(QObject* window) const;
    void hold(const QKeyEvent& k, QEvent::Type type);
    // Hands the held keys on, in order, while something may take them.
    void release();
    void releaseLater();
    void deliver(const Key& k, QWidget* target);
    void sendNative(Native event);
    // A window of this program that takes a key now, for keys sent again.
    QWidget* liveWindow() const;
    // A key X addressed to a window gone goes to one that is there, where
    // Qt hands it on instead of dropping it.
    void retarget(void* event) const;
    // A key X delivered to a window Qt will hand it to.
    void follow(const Native& event);
    // Qt hands a key to a window: the ones followed ahead of it went
    // elsewhere. Whether it is one kept for a modal window, which has its copy.
    bool handedOver(const QKeyEvent& k);
    // Keys Qt has yet to hand over go to the modal window being opened.
    void takeUnseen();
    std::vector<QPointer<QWidget>> modals_;
    // Modal windows whose loop runs, and the handlers that ran as it began.
    struct Loop {
        QWidget* window;
        int depth;
    };
    std::vector<Loop> running_;
    int handlerDepth() const { return handlerDepth_ ? handlerDepth_() : 0; }
    std::deque<Key> held_;
    std::vector<int> pressed_;  // keys held whose release is held too
    std::vector<Native> heldNative_;
    std::vector<Unseen> unseen_;
    std::optional<Unseen> overridden_;  // a press whose override was handed over
    bool nativeFocused_ = false;
    int sentNative_ = 0;  // sent again and not yet back
    std::function<int()> handlerDepth_;
    // A press whose claim was held (or let through): its key follows suit.
    std::optional<std::pair<int, bool>> claimed_;
    int nowhereTries_ = 0;
    std::optional<std::pair<int, int>> delivering_;  // a held key on its way: key, type
    QTimer retry_;
};

}  // namespace qtui
