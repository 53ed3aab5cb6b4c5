/*
 * Keeps the one installed AppState behind app(), which aborts when none is installed. It also
 * picks the message and clock services: the platform's when set, else the stand-alone ones, and
 * finally the system clock.
 */
#include "core/app_state.h"

#include <cstdlib>

#include "core/mdi_frm.h"
#include "platform/db/database.h"
#include "platform/forms/platform.h"
#include "platform/vb/clock.h"
#include "suite/utilitarios.h"

namespace core {

namespace {
AppState* gState = nullptr;
}

AppState::AppState() = default;
AppState::~AppState() = default;

forms::MessageService* AppState::messages() const {
    if (platform) return platform;
    return messageService;
}

const vb::Clock& AppState::clock() const {
    if (platform) return platform->clock();
    if (clockService) return clockService->clock();
    return vb::systemClock();
}

AppState& app() {
    if (!gState) std::abort();
    return *gState;
}

void install(AppState* state) { gState = state; }

bool hasApp() { return gState != nullptr; }

}  // namespace core
