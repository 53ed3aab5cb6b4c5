/*
 * Holds the small helpers the computations share. Each one reads or writes a box through the box
 * array, so a write here runs that box's change handling like any other write.
 */
#include "declaration/box_computations.h"

#include <cmath>

#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"

namespace declaration {

BoxComputations::BoxComputations(TxtValor& boxes, BoxFormContext& form)
    : boxes_(boxes), form_(form) {}

FormVariant BoxComputations::variant() const { return boxes_.variant(); }

double BoxComputations::value(int n) const { return boxes_.value(n); }

double BoxComputations::absValue(int n) const { return std::fabs(boxes_.value(n)); }

// An empty list counts as all empty.
bool BoxComputations::allEmpty(std::initializer_list<int> boxes) const {
    for (int n : boxes)
        if (!boxes_.isEmpty(n)) return false;
    return true;
}

void BoxComputations::put(int n, const std::string& text) { boxes_.setText(n, text); }

}  // namespace declaration
