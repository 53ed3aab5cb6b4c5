#pragma once
#include <string_view>
#include <variant>
#include <vector>

#include "declaration/box_catalogue.h"

namespace declaration {

class BoxComputations;
class BoxKeys;
class BoxChangeHandler;

// One step of what a change of a box runs: the method itself, so that the
// routes name each computation once and nothing maps them a second time.
struct RouteStep {
    // A computation of the dependent boxes: Calcular330, Calcular500, ...
    using Computation = void (BoxComputations::*)();
    // Calcular128_131(Index), with the box in `argument`.
    using BoxComputation = void (BoxComputations::*)(int);
    // Calcular103105(sCasilla), with the box in `argument`.
    using RowsComputation = void (BoxComputations::*)(std::string_view);
    // A side effect of the change routing, given the changed box.
    using SideEffect = void (BoxChangeHandler::*)(int);
    // pTemCasillas(changed box, partner), with the partner in `argument`.
    using PairQuestion = void (BoxKeys::*)(int, int);

    std::variant<Computation, BoxComputation, RowsComputation, SideEffect, PairQuestion> run;
    int argument = 0;
    // Skipped while the form loads a stored declaration.
    bool notWhileLoading = false;
};

// The steps a change of box `n` runs on the form `variant`; empty when the
// box has no route (its change only marks the declaration as changed).
const std::vector<RouteStep>& RouteOf(int n, FormVariant variant);

}  // namespace declaration
