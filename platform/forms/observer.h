#pragma once
#include "platform/forms/types.h"

namespace forms {

class Control;
class Form;

// Watches one form and all its controls; the renderer mirrors the model
// through it. Every callback is optional.
class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    // A property of a control changed; re-read it from the control.
    virtual void propertyChanged(Control&, Property) {}
    // A property of the form itself changed (Caption, Visible, Geometry...).
    virtual void formPropertyChanged(Form&, Property) {}
    // A control was created on the form (control-array elements at run time).
    virtual void controlAdded(Control&) {}
    // A control is being destroyed; only its Control part is still whole.
    virtual void controlRemoved(Control&) {}
    // The form's active control changed (nullptr: none).
    virtual void focusChanged(Form&, Control*) {}
    // The form is being destroyed (its controls are gone already).
    virtual void formDestroyed(Form&) {}
};

}  // namespace forms
