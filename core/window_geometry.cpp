#include "core/window_geometry.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"

namespace core {

namespace {

// Half of a difference of twips, rounded towards minus infinity; the
// original's half-twip Top has no place in whole twips.
int HalfRoundedDown(int difference) {
    return difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
}

void Centre(const forms::Form& mainForm, forms::Form& form, int topCorrection) {
    const int left = HalfRoundedDown(mainForm.width() - form.width());
    const int top = HalfRoundedDown(mainForm.height() - form.height()) - topCorrection;
    form.move(left, top, form.width(), form.height());
}

}  // namespace

void FijaGeometria(forms::Form& form, int Left, int Top, int Height, int Width) {
    form.setWindowState(0);  // normal
    form.move(Left, Top, Width, Height);
}

void CentrarForm(forms::Form& form, const forms::Form& mainForm) {
    Centre(mainForm, form, form.name() == "Frm938" ? 240 : 0);
}

void CentrarForm(forms::Form& form) {
    if (!hasApp() || !app().mdiFrm) return;
    CentrarForm(form, *app().mdiFrm);
}

void CentrarEnMDI(const forms::Form& mainForm, forms::Form& form) { Centre(mainForm, form, 0); }

}  // namespace core
