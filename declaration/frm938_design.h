#pragma once
#include <vector>

#include "platform/forms/design.h"

namespace declaration {

// One design for the declaration form Frm938 and the sent-declaration view
// Frm938E: the window, the rows both forms share (about six hundred
// controls on the six tabs of SSTab1), then each form's own table: Frm938's
// taxpayer list, validation and register buttons and its start answers; the
// view's differences (read-only states, its order-number fields, its
// captions). Each form applies shared rows plus its own table.
const forms::design::Window& frm938Window();
const forms::design::Window& frm938EWindow();
const std::vector<forms::design::Row>& frm938SharedRows();
const std::vector<forms::design::Row>& frm938OwnRows();
const std::vector<forms::design::Row>& frm938EOverrides();

}  // namespace declaration
