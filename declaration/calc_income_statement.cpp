// Income-statement results: net sales and the five profit/loss pairs down
// to the result of the year. Every input counts by its absolute value with
// the sign its place in the formula gives.
#include <cmath>
#include <utility>
#include <vector>

#include "declaration/box_computations.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

struct ResultRule {
    std::vector<std::pair<int, int>> terms;  // (box, +1 or -1)
    int profitBox;
    int lossBox;                             // 0: no loss side (net sales)
};

namespace {

const ResultRule kNetSales{{{461, +1}, {462, -1}}, 463, 0};
const ResultRule kGross{{{463, +1}, {464, -1}}, 466, 467};
const ResultRule kOperating{{{466, +1}, {467, -1}, {468, -1}, {469, -1}}, 470, 471};
const ResultRule kBeforeSharing{{{470, +1},
                                 {471, -1},
                                 {472, -1},
                                 {473, +1},
                                 {475, +1},
                                 {476, +1},
                                 {477, +1},
                                 {478, -1},
                                 {480, -1},
                                 {481, +1},
                                 {483, -1}},
                                484,
                                485};
const ResultRule kBeforeTax{{{484, +1}, {485, -1}, {486, -1}}, 487, 489};
const ResultRule kYear{{{487, +1}, {489, -1}, {490, -1}}, 492, 493};

}  // namespace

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
