#pragma once
#include "declaration/box_catalogue.h"

namespace forms { class TextBox; }

namespace declaration {

class Frm938Controls;

// The text box that shows a box outside the array: its own member of the
// form, or the one its row's accessor picks.
forms::TextBox& textControl(Frm938Controls& f, const BoxRow& row);

}  // namespace declaration
