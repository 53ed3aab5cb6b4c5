/*
 * Runs start-up in this order: create the utility component, check for the host window and for
 * another running copy, then build and show the main window. Each failed step shows a message box
 * through app().platform and throws EndProgram with code 1. Arrancar turns EndProgram,
 * vb::RuntimeError and any other std::exception into an exit code, and shows a message for the
 * last two. Every failure message goes through app().platform, so the platform must be set before
 * either function runs.
 */
#include "core/arranque.h"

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

constexpr const char* kTituloErrorModulo = "Error al ejecutar el módulo";
constexpr const char* kTituloAplicacion = "Declaración Pago Anual Impuesto a la Renta";

void CrearUtilitarios(const Entorno& entorno) {
    AppState& a = app();
    std::string causa;
    try {
        a.gUtil = entorno.crearUtilitarios ? entorno.crearUtilitarios()
                                           : std::make_unique<suite::cUtilitarios>();
    } catch (const std::exception& e) {
        // A factory that throws leaves gUtil empty, and its description is kept for the message
        // below.
        causa = vb::DescribeError(e);
    }
    // A factory that returns null without throwing also falls through here, and its message
    // carries no cause line.
    if (a.gUtil) return;
    std::string mensaje = "No se pudo crear el componente de utilidades del VXD.";
    if (!causa.empty()) mensaje += "\n" + causa;
    a.platform->msgBox(mensaje, forms::vbCritical + forms::vbOKOnly, kTituloErrorModulo);
    throw EndProgram{1};
}

}  // namespace

void Main(const Entorno& entorno) {
    AppState& a = app();
    forms::Platform& p = *a.platform;

    CrearUtilitarios(entorno);

    // Without a window list the host check counts as failed and the program ends.
    const bool hayAnfitrion = entorno.ventanas && cWindows(*entorno.ventanas).CorreApp(kTituloAnfitrion);
    if (!hayAnfitrion) {
        p.msgBox("Debe ejecutar este módulo desde el Zazezozide del VXD",
                 forms::vbCritical + forms::vbOKOnly, kTituloErrorModulo);
        throw EndProgram{1};
    }

    // An empty otraInstancia callback skips the single-instance check.
    if (entorno.otraInstancia && entorno.otraInstancia()) {
        p.msgBox("La Aplicación ya se encuentra en ejecución",
                 forms::vbInformation + forms::vbOKOnly, kTituloAplicacion);
        throw EndProgram{1};
    }

    // The main window is created only after every check has passed.
    a.mdiFrm = std::make_unique<MDIFrm>(p);
    a.mdiFrm->show();
}

std::optional<int> Arrancar(const Entorno& entorno) {
    try {
        Main(entorno);
    } catch (const EndProgram& fin) {
        return fin.code;
    } catch (const vb::RuntimeError& e) {
        app().platform->msgBox(vb::DescribeError(e) + "\n" + std::to_string(e.number),
                               forms::vbCritical + forms::vbOKOnly, kTituloErrorModulo);
        return 1;
    } catch (const std::exception& e) {
        app().platform->msgBox(vb::DescribeError(e), forms::vbCritical + forms::vbOKOnly, kTituloErrorModulo);
        return 1;
    }
    if (app().bFinalizado) return app().iCodigoSalida;
    return std::nullopt;
}

}  // namespace core
