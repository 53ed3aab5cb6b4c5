#pragma once
#include <QPointer>
#include <QWidget>

namespace qtui {

// Lasts while a modal window runs (a message box, a modal form's loop).
// When it ends, the window beneath takes the activation back and its
// focused control the keyboard focus, as before the modal window opened.
// A window manager would usually do this; without one the X focus falls to
// the root window and no key reaches the program until a window is clicked.
class ModalRun {
public:
    // `beneath`: the window to come back to (none when null).
    explicit ModalRun(QWidget* beneath);
    ~ModalRun();
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

private:
    QPointer<QWidget> beneath_;
};

// The window that a modal window about to open stands over: the active one,
// or `owner`'s when none is (or the modal window itself already is).
QWidget* windowBeneath(const QWidget& modal, QWidget* owner);

// Makes `window` the active window again and gives the focus back to its
// focused control (a form's: the model's active control).
void giveFocusBack(QWidget& window);

}  // namespace qtui
