#pragma once
#include <QRect>

class QPainter;
class QPushButton;
class QWidget;

namespace qtui {

// The classic dotted focus rectangle: every other pixel of its outline.
void drawDottedFocusRect(QPainter& p, const QRect& r);
// Whether a command button shows the heavier border of the button that
// Enter presses: it has the focus, or it is the default button and no other
// command button of its window has the focus.
bool showsDefaultBorder(const QPushButton& button);

}  // namespace qtui
