#pragma once
#include <memory>

#include "platform/qt/control_view.h"

namespace qtui {
class FormView;
}

// The Qt view of the suite's status bar: one sunken panel per value.
std::unique_ptr<qtui::ControlView> makeStatusBarView(forms::Control& control, qtui::FormView& owner);
