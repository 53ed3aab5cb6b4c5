#pragma once

namespace desktop {

// Whether the X display named by $DISPLAY accepts a connection now. Ask it
// before Qt opens that display: Qt ends the program when it cannot.
bool XDisplayAnswers();

}  // namespace desktop
