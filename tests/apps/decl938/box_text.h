#pragma once
// What a message box of another program on the X display says, read as a
// user would copy it: the mouse drags from its text's first letter to past
// its end, which fills X's primary selection, and the selection is read.
#include <string>

namespace box_text {

// The text of the visible top-level window titled exactly `title` (a box
// with an icon at its left, as the program's boxes have), or what went
// wrong, starting with "?".
std::string SelectedText(const std::string& title);

}  // namespace box_text
