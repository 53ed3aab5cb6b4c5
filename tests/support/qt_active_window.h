#pragma once
#include <QTest>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/qt/renderer.h"

namespace qttest {

// Shows `form` and makes its window the active one, as a user finds a window
// that has just opened: the window, or null when it never became active.
inline QWidget* showActive(qtui::Renderer& renderer, forms::Form& form) {
    form.show();
    QWidget* window = renderer.windowOf(form);
    if (!window) return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

}  // namespace qttest
