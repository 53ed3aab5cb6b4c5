#pragma once
#include "declaration/frm938_controls.h"

namespace declaration {

// The sent-declaration view: the declaration form's read-only twin, showing
// one sent declaration from the history tables; only its order-number
// fields take typing. Its set-up and contract come with the view's loading.
class Frm938E : public Frm938Controls {
public:
    Frm938E(forms::Platform& platform, core::AppState& state);
    ~Frm938E() override;

    // The view's change flag, in the place of the form's AlgunCambio.
    bool bCambio = false;
    void setChanged() override { bCambio = true; }

    // The view's own controls.
    forms::Frame Frame18{*this, "Frame18"};
    forms::ControlArray<forms::Label> lbl172e{*this, "lbl172e"};
    forms::ControlArray<forms::TextBox> TxtNumOrdenE{*this, "TxtNumOrdenE"};
    forms::TextBox TxtControl{*this, "TxtControl"};
};

}  // namespace declaration
