// The totals and results that are sums of boxes, as data.
#include "declaration/box_rules.h"

#include "declaration/box_computations.h"
#include "declaration/box_formats.h"

namespace declaration {

// 23 boxes are added and only 328 is subtracted; emptyRule is set, so assets with every input ""
// leave 330 empty.
const TotalRule kAssets{330,
                        {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316,
                         318, 319, 321, 322, 323, 324, 325, 327, 329},
                        {328},
                        true,
                        fmt::Signed};
// Liabilities subtracts no box and uses the Amount format instead of Signed.
const TotalRule kLiabilities{342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, {}, true,
                             fmt::Amount};
// In equity 353 and 355 are subtracted; emptyRule is false here.
const TotalRule kEquity{356, {344, 345, 346, 347, 349, 350, 352, 354}, {353, 355}, false,
                        fmt::Signed};
// 358 sums the totals 342 and 356, so those must be computed before it.
const TotalRule kLiabilitiesAndEquity{358, {342, 356}, {}, false, fmt::Signed};

// Net sales has no loss box (0). With 461 = 1000 and 462 = -300 the terms give 1000 - 300 = 700,
// since each input counts by its absolute value.
const ResultRule kNetSales{{{461, +1}, {462, -1}}, 463, 0};
const ResultRule kGross{{{463, +1}, {464, -1}}, 466, 467};
const ResultRule kOperating{{{466, +1}, {467, -1}, {468, -1}, {469, -1}}, 470, 471};
// Eleven terms: 470, 473, 475-477 and 481 add, the other five subtract.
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

// Added first, then subtracted: kAssets gives 24 boxes ending with 328.
std::vector<int> TotalRule::inputs() const {
    std::vector<int> out = added;
    out.insert(out.end(), subtracted.begin(), subtracted.end());
    return out;
}

// Copies every field, so format and emptyRule stay: kEquity.adjusted() totals into 456, with 453
// and 455 subtracted.
TotalRule TotalRule::adjusted() const {
    TotalRule a = *this;
    a.output += 100;
    for (int& n : a.added) n += 100;
    for (int& n : a.subtracted) n += 100;
    return a;
}

// Only the box numbers, signs dropped: kGross gives {463, 464}.
std::vector<int> ResultRule::inputs() const {
    std::vector<int> out;
    for (const auto& term : terms) out.push_back(term.first);
    return out;
}

// Built once, on the first call: the four historical totals, their four adjusted copies, then the
// six results. A result's entry records its profit box as the output, so loss boxes such as 467
// appear in no entry as output.
const std::vector<RuleComputation>& ruleComputations() {
    using C = BoxComputations;
    static const std::vector<RuleComputation> table = [] {
        std::vector<RuleComputation> t;
        const auto total = [&t](void (C::*c)(), const TotalRule& r) {
            t.push_back({c, r.output, r.inputs()});
        };
        const auto result = [&t](void (C::*c)(), const ResultRule& r) {
            t.push_back({c, r.profitBox, r.inputs()});
        };
        total(&C::Calcular330, kAssets);
        total(&C::Calcular342, kLiabilities);
        total(&C::Calcular356, kEquity);
        total(&C::Calcular358, kLiabilitiesAndEquity);
        total(&C::Calcular430, kAssets.adjusted());
        total(&C::Calcular442, kLiabilities.adjusted());
        total(&C::Calcular456, kEquity.adjusted());
        total(&C::Calcular458, kLiabilitiesAndEquity.adjusted());
        result(&C::Calcular463, kNetSales);
        result(&C::Calcular466y467, kGross);
        result(&C::Calcular470y471, kOperating);
        result(&C::Calcular484y485, kBeforeSharing);
        result(&C::Calcular487y489, kBeforeTax);
        result(&C::Calcular492y493, kYear);
        return t;
    }();
    return table;
}

}  // namespace declaration
