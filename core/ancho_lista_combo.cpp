/*
 * Sizes a combo's drop-down list from the form's system font. The average letter width is the
 * measured width of the 52 ASCII letters divided by 52, and the list width is that average times n
 * - 2, passed through vb::CInt. For example, an average of 7 with n 12 gives 70.
 */
#include "core/ancho_lista_combo.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/platform.h"
#include "platform/vb/convert.h"

namespace core {

int AnchoPromedioCaracter(const forms::Form& form) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return form.platform().systemTextWidth(kLetters) / 52;
}

int AnchoListaCombo(const forms::Form& form, forms::ComboBox& combo, int n) {
    const int dropDownWidth = vb::CInt(static_cast<double>(AnchoPromedioCaracter(form)) * (n - 2));
    combo.setDropDownWidth(dropDownWidth);
    return dropDownWidth;
}

}  // namespace core
