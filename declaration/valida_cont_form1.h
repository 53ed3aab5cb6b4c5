#pragma once
#include <span>
#include <string_view>

namespace forms { class Control; }

namespace declaration {

class ValidationReader;

// One check made on leaving the first tab: on failure SSTab1 goes to tab 0,
// SSTab2 to `innerTab` (-1 unchanged), the message shows with the critical
// icon, the focus goes to the target and the normal pointer comes back.
struct FirstTabCheck {
    int number;
    bool (*fails)(ValidationReader& r);
    std::string_view message;
    int innerTab;
    forms::Control& (*focus)(ValidationReader& r);
};

std::span<const FirstTabCheck> firstTabChecks();

// The checks in their order with the gates after rows 12, 14 and 15.
// Answers the number of the failed row, 0 when the tab may be left.
int runFirstTabChecks(ValidationReader& r);

}  // namespace declaration
