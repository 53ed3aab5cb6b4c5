#pragma once

class QKeyEvent;
class QLineEdit;

namespace qtui {

// Ctrl+Shift+Left and Ctrl+Shift+Right extend an edit field's selection by
// a word. The model's word rule says where (the widget's own differs), so
// the view moves the selection's free end itself, its anchor kept.

// -1 for Ctrl+Shift+Left, +1 for Ctrl+Shift+Right, 0 for any other key.
int wordSelectionStep(const QKeyEvent& e);
// The end of a line edit's selection that stays put (the caret without one).
int anchorOf(const QLineEdit& line);
// Selects from `anchor` to `caret`, the caret at `caret`.
void selectTo(QLineEdit& line, int anchor, int caret);

}  // namespace qtui
