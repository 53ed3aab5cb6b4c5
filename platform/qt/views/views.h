#pragma once
#include <memory>

#include "platform/qt/control_view.h"

// One view per control kind; the Renderer picks by ControlKind.
namespace qtui {

std::unique_ptr<ControlView> makeLabelView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeTextBoxView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeMaskedEditView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeComboBoxView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeOptionButtonView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeCheckBoxView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeCommandButtonView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeFrameView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeImageView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeTabControlView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeScrollBarView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makePictureBoxView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeDataGridView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeToolbarView(forms::Control& c, FormView& owner);
std::unique_ptr<ControlView> makeMenuView(forms::Control& c, FormView& owner);
// Controls that show nothing (image lists, data controls).
std::unique_ptr<ControlView> makeHiddenView(forms::Control& c, FormView& owner);
// A plain panel in the control's colours, for controls without a view of
// their own; it can hold other controls.
std::unique_ptr<ControlView> makePanelView(forms::Control& c, FormView& owner);

}  // namespace qtui
