// Income-statement results: net sales and the five profit/loss pairs down
// to the result of the year. Every input counts by its absolute value with
// the sign its place in the formula gives.
#include <cmath>

#include "declaration/box_computations.h"
#include "declaration/box_formats.h"
#include "declaration/box_rules.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

void BoxComputations::runResult(const ResultRule& rule) {
    double r = 0;
    for (const auto& [box, sign] : rule.terms) r += sign * absValue(box);

    if (rule.lossBox == 0) {
        // Net sales have no loss side: a shortfall shows as 0.
        put(rule.profitBox, r >= 0 ? vb::Format(r, fmt::Amount) : std::string("0"));
        return;
    }
    if (r > 0) {
        put(rule.profitBox, vb::Format(r, fmt::Amount));
        put(rule.lossBox, vb::Format("0", fmt::ZeroLoss));
    } else if (r < 0) {
        put(rule.profitBox, "0");
        put(rule.lossBox, vb::Format(std::fabs(r), fmt::Deduction));
    } else {
        put(rule.profitBox, "0");
        put(rule.lossBox, "(0)");
    }
}

void BoxComputations::Calcular463() { runResult(kNetSales); }
void BoxComputations::Calcular466y467() { runResult(kGross); }
void BoxComputations::Calcular470y471() { runResult(kOperating); }
void BoxComputations::Calcular484y485() { runResult(kBeforeSharing); }

void BoxComputations::Calcular487y489() {
    runResult(kBeforeTax);
    // The result before tax starts the tax determination.
    put(100, boxes_.text(487));
    put(101, boxes_.text(489));
}

void BoxComputations::Calcular492y493() { runResult(kYear); }

}  // namespace declaration
