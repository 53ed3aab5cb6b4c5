#include <gtest/gtest.h>

#include <variant>

#include "declaration/box_catalogue.h"
#include "declaration/box_computations.h"
#include "declaration/box_routes.h"
#include "declaration/box_rules.h"

using namespace declaration;

namespace {

using Computation = RouteStep::Computation;

// Where computation c stands on the route of box n; -1 when it is not there.
int positionOn(int n, FormVariant variant, Computation c) {
    const auto& route = RouteOf(n, variant);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const auto* f = std::get_if<Computation>(&route[i].run);
        if (f && *f == c) return static_cast<int>(i);
    }
    return -1;
}

// The rule computation that fills box n, if any.
const RuleComputation* computationOf(int n) {
    for (const RuleComputation& r : ruleComputations())
        if (r.output == n) return &r;
    return nullptr;
}

// A change of box n reaches computation c: its own route runs c or, for a
// box that a rule computes (342 and 356 feed 358), every route that runs
// that rule runs c after it.
bool reaches(int n, FormVariant variant, Computation c) {
    if (positionOn(n, variant, c) >= 0) return true;
    const RuleComputation* feeder = computationOf(n);
    if (!feeder) return false;
    bool fed = false;
    for (int box : boxIndexes()) {
        const int at = positionOn(box, variant, feeder->computation);
        if (at < 0) continue;
        fed = true;
        if (positionOn(box, variant, c) < at) return false;
    }
    return fed;
}

TEST(BoxRoutes, EveryInputOfARuleRoutesToItsComputation) {
    ASSERT_FALSE(ruleComputations().empty());
    for (FormVariant variant : {FormVariant::Frm938, FormVariant::Frm938E}) {
        SCOPED_TRACE(variant == FormVariant::Frm938 ? "Frm938" : "Frm938E");
        for (const RuleComputation& rule : ruleComputations()) {
            ASSERT_FALSE(rule.inputs.empty()) << rule.output;
            for (int n : rule.inputs) {
                EXPECT_TRUE(isArrayElement(n)) << "box " << n << " of the rule of " << rule.output;
                EXPECT_TRUE(reaches(n, variant, rule.computation))
                    << "box " << n << " does not route to the computation of " << rule.output;
            }
        }
    }
}

}  // namespace
