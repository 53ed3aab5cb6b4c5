#pragma once
#include <string>

namespace forms {

class Form;

// The keyboard's ways between the controls of a form besides Tab: the
// access keys that "&" marks in captions (Alt+letter) and the keys that
// turn the pages of a tab control (Ctrl+Tab, Ctrl+PageDown and back).

// The key code ('A'..'Z', '0'..'9') a caption's "&" marks; 0 when none
// ("&&" shows one "&" and marks nothing).
int accessKeyOf(const std::string& caption);

// Whether a shown, enabled control of the form (or a tab header) carries
// the access key `keyCode`.
bool hasAccessKey(const Form& form, int keyCode);

// Runs the access key as the user's own action: a button, option button or
// check box is clicked, a tab header chosen, and a label or frame passes
// the focus to the next control in tab order that can take it. Several
// controls with one key take turns, in tab order from the focused one.
// False when none carries it.
bool runAccessKey(Form& form, int keyCode);

// The next (or previous) shown, enabled tab of the innermost tab control
// holding the focus, chosen as the user's click on its header; false when
// the focus is in no tab control.
bool turnTab(Form& form, bool backwards);

}  // namespace forms
