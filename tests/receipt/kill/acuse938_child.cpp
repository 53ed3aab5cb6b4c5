// The receipt program as its harnesses run it: what acuse938 is, made of the
// same parts, and beside that stopped at a step of keeping its receipt when
// REPORT_STEP_KILL or REPORT_STEP_PAUSE says so
// (tests/support/report_step_signal.h). The program itself hears no steps.
#include <string>
#include <vector>

#include "apps/acuse938/receipt_services.h"
#include "core/app_state.h"
#include "platform/desktop/single_instance.h"
#include "receipt/main_recibo.h"
#include "tests/support/report_step_signal.h"

int main(int argc, char** argv) {
    core::AppState appState;
    core::install(&appState);
    ReceiptServices services;
    appState.messageService = &services;
    appState.clockService = &services;
    appState.reportSteps = kill_harness::StepSignalsFromEnvironment();

    int code = 1;
    desktop::SingleInstance instance;
    try {
        const bool otherCopy = !instance.tryAcquire("acuse938");
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        code = receipt::MainRecibo(otherCopy, arguments);
    } catch (const desktop::LockError& e) {
        services.msgBox(e.what(), forms::vbCritical + forms::vbOKOnly, "Presentación Telemática");
    }

    appState.messageService = nullptr;
    appState.clockService = nullptr;
    core::install(nullptr);
    return code;
}
