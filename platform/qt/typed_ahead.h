#pragma once
#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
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
class TypedAhead : public QObject, public QAbstractNativeEventFilter {
public:
    TypedAhead();
    ~TypedAhead() override;
    TypedAhead(const TypedAhead&) = delete;
    TypedAhead& operator=(const TypedAhead&) = delete;

    // A modal window is being shown: keys for other windows are its own.
    void opening(QWidget* modal);
    // It is gone: the keys it did not take are dropped with it.
    void closed(QWidget* modal);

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
    bool ready() const;
    void replay();
    void sendNative(Native event);
    void forget();
    // A key X delivered to a window Qt will hand it to.
    void follow(const Native& event);
    // Qt hands a key to a window: the ones followed ahead of it went
    // elsewhere. Whether it is one kept for a modal window, which has its copy.
    bool handedOver(const QKeyEvent& k);
    // Keys Qt has yet to hand over go to the modal window being opened.
    void takeUnseen();
    std::vector<QPointer<QWidget>> modals_;
    std::vector<Key> held_;
    std::vector<int> pressed_;  // keys held whose release is held too
    std::vector<Native> heldNative_;
    std::vector<Unseen> unseen_;
    std::optional<Unseen> overridden_;  // a press whose override was handed over
    bool nativeFocused_ = false;
    int sentNative_ = 0;  // sent again and not yet back
    bool replaying_ = false;
};

}  // namespace qtui
