// Balance-sheet totals: total net assets, liabilities, equity and
// liabilities plus equity, in the historical column (300-358) and the
// adjusted one (the same boxes plus 100).
#include <vector>

#include "declaration/box_computations.h"
#include "declaration/box_formats.h"
#include "declaration/txt_valor.h"
#include "platform/vb/format.h"

namespace declaration {

struct TotalRule {
    int output;
    std::vector<int> added;        // counted as they read, sign included
    std::vector<int> subtracted;   // counted as minus their absolute value
    bool emptyRule;                // all inputs "" empties the output
    std::string_view format;
};

namespace {

const TotalRule kAssets{330,
                        {300, 301, 302, 304, 305, 306, 307, 308, 310, 311, 313, 314, 315, 316,
                         318, 319, 321, 322, 323, 324, 325, 327, 329},
                        {328},
                        true,
                        fmt::Signed};
const TotalRule kLiabilities{342, {331, 332, 333, 335, 336, 337, 338, 339, 340, 341}, {}, true,
                             fmt::Amount};
const TotalRule kEquity{356, {344, 345, 346, 347, 349, 350, 352, 354}, {353, 355}, false,
                        fmt::Signed};
const TotalRule kLiabilitiesAndEquity{358, {342, 356}, {}, false, fmt::Signed};

// The adjusted column is the historical one with every box raised by 100.
TotalRule adjusted(const TotalRule& r) {
    TotalRule a = r;
    a.output += 100;
    for (int& n : a.added) n += 100;
    for (int& n : a.subtracted) n += 100;
    return a;
}

}  // namespace

void BoxComputations::runTotal(const TotalRule& rule) {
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
    for (int n : rule.subtracted) sum -= absValue(n);
    put(rule.output, vb::Format(sum, rule.format));
}

void BoxComputations::Calcular330() { runTotal(kAssets); }
void BoxComputations::Calcular430() {
    static const TotalRule r = adjusted(kAssets);
    runTotal(r);
}
void BoxComputations::Calcular342() { runTotal(kLiabilities); }
void BoxComputations::Calcular442() {
    static const TotalRule r = adjusted(kLiabilities);
    runTotal(r);
}
void BoxComputations::Calcular356() { runTotal(kEquity); }
void BoxComputations::Calcular456() {
    static const TotalRule r = adjusted(kEquity);
    runTotal(r);
}
void BoxComputations::Calcular358() { runTotal(kLiabilitiesAndEquity); }
void BoxComputations::Calcular458() {
    static const TotalRule r = adjusted(kLiabilitiesAndEquity);
    runTotal(r);
}

}  // namespace declaration
