#pragma once
// How a user reaches a control of a form before typing into it: the tabs
// that hold it chosen, a statements box scrolled into view, the focus
// given by a click. Shared by everything that types a declaration as a
// user would.
#include <string>

namespace declaration { class Frm938; }
namespace forms {
class Control;
class TextBox;
}  // namespace forms

namespace velmora_demo {

// Brings a control into view: every tab that holds it chosen, outermost
// first.
void bringIntoView(forms::Control& control);

// Brings it into view and gives it the focus as a click would; false when
// no user could reach it (disabled, hidden, locked out of the focus).
bool reach(forms::Control& control);

// Each key of `text` (UTF-8) through the control's own filters; the
// control is expected to hold the focus.
void typeKeys(forms::Control& control, const std::string& text);

// A box of the statements: its tab chosen, then its half of the panel
// scrolled into view when the panel's bar hides it.
forms::TextBox& boxInView(declaration::Frm938& f, int box);

}  // namespace velmora_demo
