#include "core/ventana_geometria.h"

#include "core/app_state.h"
#include "core/mdi_frm.h"

namespace core {

namespace {

// Half of a difference of twips, rounded towards minus infinity; the
// original's half-twip Top has no place in whole twips.
int MitadHaciaAbajo(int diferencia) {
    return diferencia >= 0 ? diferencia / 2 : -((-diferencia + 1) / 2);
}

void Centrar(const forms::Form& principal, forms::Form& form, int correccionTop) {
    const int left = MitadHaciaAbajo(principal.width() - form.width());
    const int top = MitadHaciaAbajo(principal.height() - form.height()) - correccionTop;
    form.move(left, top, form.width(), form.height());
}

}  // namespace

void FijaGeometria(forms::Form& form, int Left, int Top, int Height, int Width) {
    form.setWindowState(0);  // normal
    form.move(Left, Top, Width, Height);
}

void CentrarForm(forms::Form& form, const forms::Form& principal) {
    Centrar(principal, form, form.name() == "Frm938" ? 240 : 0);
}

void CentrarForm(forms::Form& form) {
    if (!hasApp() || !app().mdiFrm) return;
    CentrarForm(form, *app().mdiFrm);
}

void CentrarEnMDI(const forms::Form& principal, forms::Form& form) { Centrar(principal, form, 0); }

}  // namespace core
