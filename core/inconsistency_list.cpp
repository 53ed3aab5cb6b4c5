/*
 * Copies the kept lines out; when none were kept, the result is empty.
 */
#include "core/inconsistency_list.h"

#include "core/app_state.h"

namespace core {

std::vector<std::string> InconsistencyLines(const AppState& state) {
    return state.inconsistencyLines.value_or(std::vector<std::string>{});
}

}  // namespace core
