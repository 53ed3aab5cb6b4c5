#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace declaration {

class BoxComputations;

// A total of boxes: the balance-sheet totals.
struct TotalRule {
    int output;
    std::vector<int> added;        // counted as they read, sign included
    std::vector<int> subtracted;   // counted as minus their absolute value
    bool emptyRule;                // all inputs "" empties the output
    std::string_view format;

    // The boxes it reads: added, then subtracted.
    std::vector<int> inputs() const;
    // The same total in the adjusted column: every box raised by 100.
    TotalRule adjusted() const;
};

// A result of boxes with a profit and a loss side: the income statement.
// Every input counts by its absolute value with the sign of its term.
struct ResultRule {
    std::vector<std::pair<int, int>> terms;  // (box, +1 or -1)
    int profitBox;
    int lossBox;                             // 0: no loss side (net sales)

    std::vector<int> inputs() const;
};

// The balance sheet's historical column (300-358); each of these boxes is
// one definition of its set, which the routes and the Enter checks share.
extern const TotalRule kAssets;                // 330
extern const TotalRule kLiabilities;           // 342
extern const TotalRule kEquity;                // 356
extern const TotalRule kLiabilitiesAndEquity;  // 358

// The income statement, net sales down to the result of the year.
extern const ResultRule kNetSales;       // 463
extern const ResultRule kGross;          // 466 / 467
extern const ResultRule kOperating;      // 470 / 471
extern const ResultRule kBeforeSharing;  // 484 / 485
extern const ResultRule kBeforeTax;      // 487 / 489
extern const ResultRule kYear;           // 492 / 493

// Every computation that runs one of the rules above, with the boxes its
// rule reads: what the checks of the routes go over.
struct RuleComputation {
    void (BoxComputations::*computation)();
    int output;
    std::vector<int> inputs;
};
const std::vector<RuleComputation>& ruleComputations();

}  // namespace declaration
