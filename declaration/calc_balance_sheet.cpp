// Balance-sheet totals: total net assets, liabilities, equity and
// liabilities plus equity, in the historical column (300-358) and the
// adjusted one (the same boxes plus 100).
#include "declaration/box_computations.h"
#include "declaration/box_rules.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

// Writes rule.output from its input boxes: added ones through value, subtracted ones through
// absValue, formatted with rule.format.
void BoxComputations::runTotal(const TotalRule& rule) {
    // With emptyRule set, the output is blanked instead of showing 0 only when every added and
    // subtracted box is empty; one filled box is enough to compute the total.
    if (rule.emptyRule) {
        bool empty = true;
        for (int n : rule.added) empty = empty && boxes_.isEmpty(n);
        for (int n : rule.subtracted) empty = empty && boxes_.isEmpty(n);
        if (empty) {
            put(rule.output, "");
            return;
        }
    }
    double sum = 0;
    for (int n : rule.added) sum += value(n);
    // For example, added boxes of 500 and 200 and a subtracted box whose absValue is 150 give 550.
    for (int n : rule.subtracted) sum -= absValue(n);
    put(rule.output, vb::Format(sum, rule.format));
}

void BoxComputations::Calcular330() { runTotal(kAssets); }
void BoxComputations::Calcular430() {
    // The adjusted rule is built once, on the first call, and reused by every later call.
    static const TotalRule r = kAssets.adjusted();
    runTotal(r);
}
void BoxComputations::Calcular342() { runTotal(kLiabilities); }
void BoxComputations::Calcular442() {
    static const TotalRule r = kLiabilities.adjusted();
    runTotal(r);
}
void BoxComputations::Calcular356() { runTotal(kEquity); }
void BoxComputations::Calcular456() {
    static const TotalRule r = kEquity.adjusted();
    runTotal(r);
}
void BoxComputations::Calcular358() { runTotal(kLiabilitiesAndEquity); }
void BoxComputations::Calcular458() {
    static const TotalRule r = kLiabilitiesAndEquity.adjusted();
    runTotal(r);
}

}  // namespace declaration
