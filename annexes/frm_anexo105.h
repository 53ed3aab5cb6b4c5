#pragma once
#include "annexes/assistant_detail.h"
#include "platform/forms/frame.h"

namespace annexes {

// The assistant of box 105: the 7 deductions (boxes 546-552) in fraDeduccion.
class FrmAnexo105 : public AsistenteDetalle {
public:
    explicit FrmAnexo105(forms::Platform& platform);

    forms::Frame fraDeduccion{*this, "fraDeduccion"};
};

}  // namespace annexes
