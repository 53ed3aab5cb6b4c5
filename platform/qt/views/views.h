#pragma once
#include <memory>

#include "platform/qt/control_view.h"

// One view per control kind; the Renderer picks by ControlKind.
namespace qtui {

std::unique_ptr<ControlView> makeLabelView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeTextBoxView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeCommandButtonView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeTabControlView(forms::Control& c, FormView& owner);
// A plain panel in the control's colours, for controls without a view of
// their own; it can hold other controls.
std::unique_ptr<ControlView> makePanelView(forms::Control& c, FormView& owner);

}  // namespace qtui
