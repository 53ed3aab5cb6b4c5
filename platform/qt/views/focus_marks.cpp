/*
 * Small helpers for the classic look of focus and locked text: a one-pixel dotted outline, the
 * test for a command button's heavier Enter border, a line edit that paints its own caret, and a
 * switch that locks a box of several lines. None of them keeps state between calls.
 */
#include "platform/qt/views/focus_marks.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qtui {

void drawDottedFocusRect(QPainter& p, const QRect& r) {
    if (r.width() < 2 || r.height() < 2) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    QPen pen(Qt::black, 0);
    pen.setDashPattern({1.0, 1.0});
    pen.setCosmetic(true);
    p.setPen(pen);
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle on the right and
    // bottom, so shrinking by one keeps the outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

bool showsDefaultBorder(const QPushButton& button) {
    if (button.hasFocus()) return true;
    if (!button.isDefault()) return false;
    // A focused push button elsewhere in the same window takes the border; focus outside any push
    // button, or in another window, leaves it on the default.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    return !focused || focused->window() != button.window();
}

void CaretLineEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    // The field draws its own caret only where it takes typing.
    if (!isReadOnly() || !hasFocus()) return;
    QPainter p(this);
    const QRect caret = cursorRect();
    p.fillRect(QRect(caret.center().x(), caret.top(), 1, caret.height()), palette().color(QPalette::Text));
}

void showLocked(QPlainTextEdit& box, bool locked) {
    box.setReadOnly(locked);
    if (locked) box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace qtui
