#pragma once
#include <string>
#include <vector>

namespace core {

struct AppState;

// The lines of the inconsistency list as this run's report kept them when
// it wrote them: the list window opens only after Validar kept its lines,
// and nothing others put at its name since is ever read. None when no
// report of this run kept any.
std::vector<std::string> InconsistencyLines(const AppState& state);

}  // namespace core
