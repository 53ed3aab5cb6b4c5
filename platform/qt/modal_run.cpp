/*
 * ModalRun keeps the top-level window of `beneath` and hands it the activation back through
 * giveFocusBack when it is destroyed. Being a QPointer, a window deleted meanwhile reads as null
 * and is skipped.
 */
#include "platform/qt/modal_run.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/qt/form_view.h"

namespace qtui {

ModalRun::ModalRun(QWidget* beneath) : beneath_(beneath ? beneath->window() : nullptr) {}

ModalRun::~ModalRun() {
    if (beneath_) giveFocusBack(*beneath_);
}

QWidget* windowBeneath(const QWidget& modal, QWidget* owner) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != modal.window()) return active;
    return owner ? owner->window() : nullptr;
}

void giveFocusBack(QWidget& window) {
    if (!window.isVisible()) return;
    // Another modal window still up keeps the activation.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) return;
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window.raise();
    window.activateWindow();
    // A form's window focuses the model's active control, not the widget Qt last focused.
    if (auto* form = dynamic_cast<FormWindow*>(&window)) form->focusActiveControl();
    else if (QWidget* focused = window.focusWidget()) focused->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace qtui
