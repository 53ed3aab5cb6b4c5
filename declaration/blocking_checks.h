#pragma once
#include <span>
#include <string_view>

namespace declaration {

class ValidationReader;

// Where a stop of the blocking checks puts the focus.
enum class BlockFocus {
    None,
    Box,            // TxtValor(field)
    PartnerNumber,  // TxtValor(250 + row), only with the partner columns at position 1
    MkePeriodo,
    DateMask,       // MaskEdBox1..10 by the field's number
    PartnerType,    // the row's type combo
};

// One blocking check of the validation: when it fails, its stop makes
// Frame1(5) visible (or not), brings SSTab1 (and SSTab4 unless -1) to the
// tab of the field, shows the message with the critical icon, moves the
// focus and, in checks 5 and 11, restores the normal pointer.
struct BlockingCheck {
    int number;
    // What the check reads: a box number, a date mask's number (1..10) or a
    // partner row (0..4).
    int field;
    bool (*fails)(ValidationReader& r, int field);
    std::string_view message;
    bool showFrame5;
    int mainTab;
    int complementaryTab;
    BlockFocus focus;
    bool resetPointer;
};

std::span<const BlockingCheck> blockingChecks();

// Runs the checks in order; the first that fails performs its stop.
// Answers its number, 0 when every check passed.
int runBlockingChecks(ValidationReader& r);

}  // namespace declaration
