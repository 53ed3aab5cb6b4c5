/*
 * Runs the receipt program with a fresh AppState installed and ReceiptServices answering its
 * messages and clock, tells MainRecibo whether another copy holds the lock, and returns its code;
 * a lock that cannot be made leaves the code at 1.
 */
#include "apps/acuse938/receipt_program.h"

#include <string>
#include <utility>
#include <vector>

#include "apps/acuse938/receipt_services.h"
#include "core/app_state.h"
#include "platform/desktop/single_instance.h"
#include "receipt/main_recibo.h"

int RunReceiptProgram(int argc, char** argv, core::ReportStepHook steps) {
    core::AppState appState;
    core::install(&appState);
    ReceiptServices services;
    appState.messageService = &services;
    appState.clockService = &services;
    appState.reportSteps = std::move(steps);

    int code = 1;
    desktop::SingleInstance instance;
    try {
        const bool otherCopy = !instance.tryAcquire("acuse938");
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        code = receipt::MainRecibo(otherCopy, arguments);
    } catch (const desktop::LockError& e) {
        // A lock that cannot be made is no second copy: its own message.
        services.msgBox(e.what(), forms::vbCritical + forms::vbOKOnly, "Presentación Telemática");
    }

    // The services are local to this call, so the state stops pointing at them before they go.
    appState.messageService = nullptr;
    appState.clockService = nullptr;
    core::install(nullptr);
    return code;
}
