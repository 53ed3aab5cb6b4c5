#pragma once
#include "declaration/box_form_context.h"

namespace declaration {

// What the change routing and the key handling of the boxes need of their
// form beyond the computations' questions. Frm938 and Frm938E implement it.
class BoxEntryContext : public BoxFormContext {
public:
    // The declaration counts as changed: AlgunCambio on Frm938, the view's
    // own bCambio on Frm938E.
    virtual void setChanged() = 0;
    // Value of the panel scroll bar VScroll1 (bar 1) or VScroll2 (bar 2);
    // the form's scroll-bar events switch the panels.
    virtual void setPanelScroll(int bar, int value) = 0;
};

}  // namespace declaration
