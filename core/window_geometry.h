#pragma once

#include "platform/forms/form.h"

namespace core {

// Places a form at fixed geometry (twips): window state normal, then
// Left, Top, Height and Width in that order.
void FijaGeometria(forms::Form& form, int Left, int Top, int Height, int Width);

// Centres a form on the main window. The declaration form `Frm938` alone
// sits 240 twips higher than centred. Nothing clamps the result: a form
// taller than the main window gets a negative Top. Without a main window
// (no MDIFrm loaded yet) the form stays where it is.
void CentrarForm(forms::Form& form);
// The same centring on a given main window.
void CentrarForm(forms::Form& form, const forms::Form& mainForm);

// Centres a form on the given main window, without any correction.
void CentrarEnMDI(const forms::Form& mainForm, forms::Form& form);

// Shows or hides the elements 1, 2, 4 and 5 of the form's frame array
// `frame1`, in that order; the other elements are left alone. Any form
// with such an array can be passed.
template <class F>
void VisibleFrames(F& form, bool b1, bool b2, bool b4, bool b5) {
    form.frame1[1].setVisible(b1);
    form.frame1[2].setVisible(b2);
    form.frame1[4].setVisible(b4);
    form.frame1[5].setVisible(b5);
}

}  // namespace core
