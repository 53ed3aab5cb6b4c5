#include "core/app_state.h"

#include <cstdlib>

#include "core/mdi_frm.h"
#include "platform/db/database.h"
#include "suite/utilitarios.h"

namespace core {

namespace {
AppState* gState = nullptr;
}

AppState::AppState() = default;
AppState::~AppState() = default;

AppState& app() {
    if (!gState) std::abort();
    return *gState;
}

void install(AppState* state) { gState = state; }

bool hasApp() { return gState != nullptr; }

}  // namespace core
