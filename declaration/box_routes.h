#pragma once
#include <vector>

#include "declaration/box_catalogue.h"

namespace declaration {

// What a change of a box runs, one step at a time, in the order of the
// route. Each computation step is the form's method of the same name.
enum class RouteAction {
    Calcular106y107, Calcular103105_103, Calcular103105_105, Calcular110y111, Calcular150,
    Calcular113, Calcular500, Calcular116y501, Calcular504, CalcularMax124,
    Calcular505_138y139, Calcular128_131, Calcular146,
    Calcular330, Calcular342, Calcular356, Calcular358,
    Calcular430, Calcular442, Calcular456, Calcular458,
    Calcular463, Calcular466y467, Calcular470y471, Calcular484y485, Calcular487y489,
    Calcular492y493,
    InvestmentSwitch,     // boxes 201-235 open only while 150 holds an amount
    LossesTab,            // SSTab4 tab 2 shown while 108 holds an amount
    CreditBalanceSwitch,  // 137 and 140/141/145 after the credit balance
    RefundMark,           // box 137 alone
    Box140Rule,           // 481/483: box 140, then the switch when it opened
    AmountToPay,          // 180: payment kind and amount
    AmountOnly,           // 180 on the view: the amount alone
    RucCheck,             // 203, 204, 208, 231, 232
    RepresentativeRucCheck,  // 226
    PercentageChecks,     // 265-269
    ExclusivePair,        // pTemCasillas(box, partner)
};

struct RouteStep {
    RouteAction action;
    // The partner box of ExclusivePair.
    int partner = 0;
    // Skipped while the form loads a stored declaration.
    bool notWhileLoading = false;
};

// The steps a change of box `n` runs on the form `variant`; empty when the
// box has no route (its change only marks the declaration as changed).
const std::vector<RouteStep>& RouteOf(int n, FormVariant variant);

}  // namespace declaration
