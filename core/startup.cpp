/*
 * Runs the program's start-up and turns its outcome into an exit code. Main creates the utility
 * component, checks that the host window is open and that no other copy runs, then builds and
 * shows the main window. Each of the first three steps shows its own message on failure and throws
 * EndProgram. Start takes the code from EndProgram, shows any RuntimeError (with its number) or
 * other std::exception before returning 1, and after a normal return reports app().exitCode only
 * when the program has already finished.
 */
#include "core/startup.h"

#include <exception>
#include <string>

#include "core/app_state.h"
#include "core/cwindows.h"
#include "core/end_program.h"
#include "core/mdi_frm.h"
#include "platform/forms/platform.h"
#include "platform/vb/runtime_error.h"
#include "suite/utilitarios.h"

namespace core {

namespace {

constexpr const char* kModuleErrorTitle = "Error al ejecutar el módulo";
constexpr const char* kAppTitle = "Declaración Pago Anual Impuesto a la Renta";

// A factory that throws or returns null leaves gUtil empty. In both cases the user is told, with
// the exception's description when there was one, and the program ends with code 1. An empty
// createUtilities constructs cUtilitarios directly.
void CreateUtilities(const Environment& environment) {
    AppState& a = app();
    std::string cause;
    try {
        a.gUtil = environment.createUtilities ? environment.createUtilities()
                                           : std::make_unique<suite::cUtilitarios>();
    } catch (const std::exception& e) {
        cause = vb::DescribeError(e);
    }
    if (a.gUtil) return;
    std::string message = "No se pudo crear el componente de utilidades del VXD.";
    if (!cause.empty()) message += "\n" + cause;
    a.platform->msgBox(message, forms::vbCritical + forms::vbOKOnly, kModuleErrorTitle);
    throw EndProgram{1};
}

}  // namespace

void Main(const Environment& environment) {
    AppState& a = app();
    forms::Platform& p = *a.platform;

    CreateUtilities(environment);

    // Without a window list the host counts as not running, and start-up stops here.
    const bool hostRunning = environment.windowList && cWindows(*environment.windowList).CorreApp(kHostTitle);
    if (!hostRunning) {
        p.msgBox("Debe ejecutar este módulo desde el Zazezozide del VXD",
                 forms::vbCritical + forms::vbOKOnly, kModuleErrorTitle);
        throw EndProgram{1};
    }

    if (environment.secondInstance && environment.secondInstance()) {
        p.msgBox("La Aplicación ya se encuentra en ejecución",
                 forms::vbInformation + forms::vbOKOnly, kAppTitle);
        throw EndProgram{1};
    }

    a.mdiFrm = std::make_unique<MDIFrm>(p);
    a.mdiFrm->show();
}

std::optional<int> Start(const Environment& environment) {
    try {
        Main(environment);
    } catch (const EndProgram& end) {
        return end.code;
    } catch (const vb::RuntimeError& e) {
        app().platform->msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                               forms::vbCritical + forms::vbOKOnly, kModuleErrorTitle);
        return 1;
    } catch (const std::exception& e) {
        app().platform->msgBox(vb::DescribeError(e), forms::vbCritical + forms::vbOKOnly, kModuleErrorTitle);
        return 1;
    }
    if (app().finished) return app().exitCode;
    return std::nullopt;
}

}  // namespace core
