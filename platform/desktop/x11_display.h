#pragma once

namespace desktop {

// Whether the X display named by $DISPLAY accepts a connection now. Ask it
// before Qt opens that display: Qt ends the program when it cannot. It
// waits for as long as the display takes: a caller that must not hang asks
// it in a process of its own that it can end.
bool XDisplayAnswers();

}  // namespace desktop
