#pragma once

namespace forms {
class ComboBox;
class Form;
}  // namespace forms

namespace core {

// Average width in pixels of the letters A-Z a-z in the system's
// variable-pitch font, as the renderer measures it.
int AnchoPromedioCaracter(const forms::Form& form);

// Opens the combo's drop-down list at least (n - 2) average characters
// wide; the closed combo keeps its width. A width beyond the 16-bit range
// is run-time error 6, as the original's integer product was. Returns the
// width set, for other combos of the same width.
int AnchoListaCombo(const forms::Form& form, forms::ComboBox& combo, int n);

}  // namespace core
