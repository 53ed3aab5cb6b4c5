/*
 * Helpers for the Ctrl+Shift word selection: a key event maps to a step, and a line edit's
 * selection is read as its fixed anchor, then rewritten from that anchor to a new caret.
 */
#include "platform/qt/views/word_selection.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qtui {

int wordSelectionStep(const QKeyEvent& e) {
    // Keypad arrows carry the keypad flag, so it is masked off and they count too.
    const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
    if (m != (Qt::ControlModifier | Qt::ShiftModifier)) return 0;
    if (e.key() == Qt::Key_Left) return -1;
    if (e.key() == Qt::Key_Right) return 1;
    return 0;
}

int anchorOf(const QLineEdit& line) {
    if (!line.hasSelectedText()) return line.cursorPosition();
    return line.cursorPosition() == line.selectionStart() ? line.selectionEnd()
                                                          : line.selectionStart();
}

void selectTo(QLineEdit& line, int anchor, int caret) {
    // A negative length leaves the caret at the selection's start.
    line.setSelection(anchor, caret - anchor);
}

}  // namespace qtui
