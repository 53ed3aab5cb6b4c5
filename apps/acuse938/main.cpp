// acuse938: writes the filing receipt of a declaration from one fixed-column
// argument, registers it in the report spool and leaves its text copy in the
// TMP folder. The exit status is 0 when everything was written.
#include <string>
#include <vector>

#include "apps/acuse938/receipt_services.h"
#include "core/app_state.h"
#include "platform/desktop/single_instance.h"
#include "receipt/main_recibo.h"

int main(int argc, char** argv) {
    core::AppState appState;
    core::install(&appState);
    ReceiptServices services;
    appState.messageService = &services;
    appState.clockService = &services;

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

    appState.messageService = nullptr;
    appState.clockService = nullptr;
    core::install(nullptr);
    return code;
}
