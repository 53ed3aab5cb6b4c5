#pragma once
#include "annexes/assistant_detail.h"
#include "platform/forms/frame.h"

namespace core { struct AppState; }

namespace annexes {

// The assistant of box 105: the 7 deductions (boxes 546-552) in fraDeduccion.
class FrmAnexo105 : public DetailAssistant {
public:
    FrmAnexo105(forms::Platform& platform, core::AppState& state);

    forms::Frame fraDeduccion{*this, "fraDeduccion"};
};

}  // namespace annexes
