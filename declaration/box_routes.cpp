// The change routing of the box array as data: for each box the steps its
// change runs, in order, on the declaration form and on the view.
#include "declaration/box_routes.h"

#include <initializer_list>
#include <map>

#include "declaration/box_computations.h"
#include "declaration/box_keys.h"
#include "declaration/box_rules.h"
#include "declaration/box_change_handler.h"

namespace declaration {

namespace {

using C = BoxComputations;
using G = BoxChangeHandler;

// One row of a routing table: every box in `boxes` gets the same `steps`, run in the order listed.
// A box may be named by several rows; index() keeps only the steps of the last row that names it,
// which is how the form-specific rows override the shared ones.
struct RouteRow {
    std::vector<int> boxes;
    std::vector<RouteStep> steps;
};

// Box numbers from single numbers and closed ranges: {{300, 302}, {304}}.
std::vector<int> boxes(std::initializer_list<std::initializer_list<int>> parts) {
    // Each inner list is one box or a closed range of two ends: {{470, 473}, {480}} gives 470,
    // 471, 472, 473, 480. Numbers after the second in a list are ignored, and a range whose first
    // end is larger than its last adds no box.
    std::vector<int> out;
    for (const auto& p : parts) {
        const int first = *p.begin();
        const int last = p.size() > 1 ? *(p.begin() + 1) : first;
        for (int n = first; n <= last; ++n) out.push_back(n);
    }
    return out;
}

// The variant alternative follows from the member pointer's type, so the same name builds a
// Computation or a SideEffect step; these steps keep argument 0 and also run while a stored
// declaration loads.
RouteStep step(RouteStep::Computation c) { return {c}; }
RouteStep step(RouteStep::SideEffect e) { return {e}; }
// Same steps as step(), with notWhileLoading set so the runner skips them during a load.
RouteStep notLoading(RouteStep::Computation c) { return {c, 0, true}; }
RouteStep notLoading(RouteStep::SideEffect e) { return {e, 0, true}; }
// pair() stores the partner box in `argument`, for pTemCasillas(changed box, partner); rows() and
// box128() store the box their computation is given, 128 for the latter.
RouteStep pair(int partner) { return {&BoxKeys::pTemCasillas, partner}; }
RouteStep rows(int box) { return {&C::Calcular103105, box}; }
RouteStep box128() { return {&C::Calcular128_131, 128}; }

// Shifts a historical set to the adjusted column, as TotalRule::adjusted does for a whole rule:
// {300, 328} becomes {400, 428}.
std::vector<int> plus100(const std::vector<int>& v) {
    std::vector<int> out;
    for (int n : v) out.push_back(n + 100);
    return out;
}

// Rows shared by both forms: the balance sheet and the income statement
// above the REI boxes. The sets of the balance sheet are the inputs of its
// totals; the equity boxes 352-355 have rows of their own on the
// declaration form, which come later and take their place.
void commonRows(std::vector<RouteRow>& t) {
    // Any of these four boxes recomputes 106/107 first and then the rows of both 103 and 105.
    t.push_back({{100, 101, 103, 105}, {step(&C::Calcular106y107), rows(103), rows(105)}});
    t.push_back({{113}, {step(&C::Calcular113), step(&C::Calcular500)}});
    t.push_back({{114}, {step(&C::Calcular500)}});
    t.push_back({{115, 500}, {step(&C::Calcular116y501)}});
    const std::vector<int> assets = kAssets.inputs();
    const std::vector<int> liabilities = kLiabilities.inputs();
    const std::vector<int> equity = kEquity.inputs();
    t.push_back({assets, {step(&C::Calcular330)}});
    // Box 358 reads 342 and 356, so every liability or equity row runs 358 last, after the totals
    // it sums.
    t.push_back({liabilities,
                 {step(&C::Calcular342), step(&C::Calcular356), step(&C::Calcular358)}});
    // The equity set includes 352-355; declarationRows later adds rows of its own for them, which
    // replace these in the declaration's map.
    t.push_back({equity, {step(&C::Calcular356), step(&C::Calcular358)}});
    t.push_back({plus100(assets), {step(&C::Calcular430)}});
    t.push_back({plus100(liabilities),
                 {step(&C::Calcular442), step(&C::Calcular456), step(&C::Calcular458)}});
    t.push_back({plus100(equity), {step(&C::Calcular456), step(&C::Calcular458)}});
    // Each result these rows compute (463, 466/467, 470/471, 484/485, 487/489) is itself an input
    // of a later row, following the chain of ResultRules down to 492/493.
    t.push_back({{461, 462}, {step(&C::Calcular463)}});
    t.push_back({{463, 464}, {step(&C::Calcular466y467)}});
    t.push_back({{466, 467, 468, 469}, {step(&C::Calcular470y471)}});
    t.push_back({{484, 485, 486}, {step(&C::Calcular487y489)}});
    t.push_back({{487, 489, 490}, {step(&C::Calcular492y493)}});
}

// commonRows comes first so that the declaration's own rows for 352-355 and 452-455 replace the
// shared equity rows.
std::vector<RouteRow> declarationRows() {
    std::vector<RouteRow> t;
    commonRows(t);
    t.push_back({{106, 107}, {step(&C::Calcular110y111), step(&G::investmentSwitch)}});
    t.push_back({{108},
                 {step(&C::Calcular110y111), step(&G::investmentSwitch), step(&G::lossesTab)}});
    t.push_back({{150},
                 {step(&C::Calcular110y111), step(&C::Calcular150), step(&G::investmentSwitch)}});
    t.push_back({{123, 125, 136, 501}, {step(&C::Calcular504)}});
    // Only 124 also runs CalcularMax124, and only outside a load.
    t.push_back({{124}, {step(&C::Calcular504), notLoading(&C::CalcularMax124)}});
    t.push_back({{127, 129, 139, 140, 141, 144, 145, 504},
                 {step(&C::Calcular505_138y139), step(&G::creditBalanceSwitch),
                  step(&C::Calcular146)}});
    // Box 128 runs Calcular128_131 between the credit computation and the credit-balance switch.
    t.push_back({{128},
                 {step(&C::Calcular505_138y139), box128(), step(&G::creditBalanceSwitch),
                  step(&C::Calcular146)}});
    t.push_back({{137}, {step(&G::refundMark)}});
    t.push_back({{180}, {step(&G::amountToPay)}});
    t.push_back({{203, 204, 208, 231, 232}, {notLoading(&G::rucCheck)}});
    // A change in either of 211 and 212 asks pTemCasillas with the changed box first, so OK keeps
    // the box just edited and empties its partner.
    t.push_back({{211}, {pair(212)}});
    t.push_back({{212}, {pair(211)}});
    t.push_back({{226}, {notLoading(&G::representativeRucCheck)}});
    t.push_back({{265, 266, 267, 268, 269}, {step(&G::percentageChecks)}});
    // Pairs 352/353 and 354/355 ask the exclusive question before the equity totals; listing both
    // directions makes either box of a pair the one kept on OK.
    for (auto [a, b] : {std::pair{352, 353}, {353, 352}, {354, 355}, {355, 354}})
        t.push_back({{a}, {pair(b), step(&C::Calcular356), step(&C::Calcular358)}});
    for (auto [a, b] : {std::pair{452, 453}, {453, 452}, {454, 455}, {455, 454}})
        t.push_back({{a}, {pair(b), step(&C::Calcular456), step(&C::Calcular458)}});
    // These are the inputs of kBeforeSharing except 481 and 483, which get their own rows below.
    t.push_back({boxes({{470, 473}, {475, 478}, {480}}), {step(&C::Calcular484y485)}});
    // 481 and 483 exclude each other; after 484/485 they run box140RuleFirst and then
    // Calcular128_131 for box 128.
    for (auto [a, b] : {std::pair{481, 483}, {483, 481}})
        t.push_back({{a},
                     {pair(b), step(&C::Calcular484y485), step(&G::box140RuleFirst),
                      box128()}});
    return t;
}

// The view also starts from commonRows, and since it adds no rows for 352-355 or 452-455 those
// keep the shared equity steps.
std::vector<RouteRow> viewRows() {
    std::vector<RouteRow> t;
    commonRows(t);
    // No investment switch, no limit of 124, no credit-balance switch, no
    // entry checks and no exclusive pairs on the view.
    t.push_back({{106, 107}, {step(&C::Calcular110y111)}});
    t.push_back({{150}, {step(&C::Calcular110y111), step(&C::Calcular150)}});
    t.push_back({{108}, {step(&C::Calcular110y111), step(&G::lossesTab)}});
    // On the view 124 joins the plain 504 row, without CalcularMax124.
    t.push_back({{123, 124, 125, 136, 501}, {step(&C::Calcular504)}});
    t.push_back({{127, 129, 139, 140, 141, 144, 145, 504},
                 {step(&C::Calcular505_138y139), step(&C::Calcular146)}});
    t.push_back({{128}, {step(&C::Calcular505_138y139), box128(), step(&C::Calcular146)}});
    t.push_back({{180}, {step(&G::amountOnly)}});
    // On the view 481 and 483 join this row with no pair question, and box 128 is recomputed after
    // 484/485.
    t.push_back({boxes({{470, 473}, {475, 478}, {480, 481}, {483}}),
                 {step(&C::Calcular484y485), box128()}});
    return t;
}

using RouteMap = std::map<int, std::vector<RouteStep>>;

// A later row of a box replaces an earlier one.
RouteMap index(const std::vector<RouteRow>& rows) {
    // m[n] = steps overwrites: 352 first gets the common equity steps, then the declaration's pair
    // row replaces them.
    RouteMap m;
    for (const RouteRow& r : rows)
        for (int n : r.boxes) m[n] = r.steps;
    return m;
}

}  // namespace

// Both maps are built once, on the first call, and live to the end of the program like the empty
// vector, so the returned reference stays valid. Any variant other than Frm938 reads the view's
// map.
const std::vector<RouteStep>& RouteOf(int n, FormVariant variant) {
    static const RouteMap declaration = index(declarationRows());
    static const RouteMap view = index(viewRows());
    static const std::vector<RouteStep> none;
    const RouteMap& m = variant == FormVariant::Frm938 ? declaration : view;
    auto it = m.find(n);
    return it == m.end() ? none : it->second;
}

}  // namespace declaration
