#pragma once
#include <QLineEdit>
#include <QRect>

class QPainter;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qtui {

// The classic dotted focus rectangle: every other pixel of its outline.
void drawDottedFocusRect(QPainter& p, const QRect& r);
// Whether a command button shows the heavier border of the button that
// Enter presses: it has the focus, or it is the default button and no other
// command button of its window has the focus.
bool showsDefaultBorder(const QPushButton& button);
// Makes a box of several lines read-only or not. A read-only (Locked) box
// refuses typing but shows its caret while it has the focus, as the classic
// text box does: the caret is where its focus shows.
void showLocked(QPlainTextEdit& box, bool locked);

// A one-line field that shows its caret while it has the focus, read-only
// (Locked) too, as the classic text box does.
class CaretLineEdit : public QLineEdit {
protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace qtui
