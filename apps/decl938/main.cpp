// decl938: the declaration module. Starts beside the suite's host window,
// reads the suite's configuration, opens its database and runs the main
// window until "&Salir" or its close box ends the program.
#include <memory>

#include <QApplication>
#include <cstdlib>

#include "annexes/formularios_anexos.h"
#include "apps/decl938/barra_estado_view.h"
#include "core/app_state.h"
#include "core/arranque.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/x11_window_list.h"
#include "platform/qt/drawn_icon.h"
#include "platform/qt/overflow_arrow_style.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/spanish_catalogue.h"
#include "printout/register_report_window.h"
#include "suite/barra_estado.h"

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("decl938"));
    // Drawn once at the sizes the window system is given (those Qt offers it
    // for a vector icon), not through an icon engine at each request.
    QApplication::setWindowIcon(
        qtui::drawnIcon(QStringLiteral(":/decl938/icono.svg"), {{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    qtui::installOverflowArrowStyle();
    // The program ends when the main window's unload says so, not when
    // Qt sees no window left (a message box before the main window).
    QApplication::setQuitOnLastWindowClosed(false);
    // Every text Qt draws itself (menus, standard buttons, dialogs) in Spanish.
    qtui::installSpanishCatalogue(aplicacion);

    qtui::QtPlatform platform;
    platform.setAppTitle("Declaración Pago Anual Impuesto a la Renta");
    platform.renderer().registerView<suite::BarradeEstadoVXD>(makeBarraEstadoView);
    // DECL938_PDF names a folder: every document printed becomes a PDF file
    // there instead of going to the printer.
    if (const char* carpeta = std::getenv("DECL938_PDF"); carpeta && *carpeta)
        platform.printToPdfFolder(carpeta);

    desktop::X11WindowList ventanas;
    desktop::SingleInstance instancia;

    core::AppState estado;
    estado.platform = &platform;
    estado.alFinalizar = [](int codigo) { QCoreApplication::exit(codigo); };
    annexes::RegistrarFormulariosAnexos(estado);
    core::install(&estado);
    printout::registerReportWindow(estado);
    estado.formas.Frm938 = [&platform, &estado]() -> std::unique_ptr<core::Frm938Contrato> {
        return std::make_unique<declaration::Frm938>(platform, estado);
    };
    // Each opening of a sending gets a view of its own, whose state starts empty.
    estado.formas.Frm938E = [&platform, &estado]() -> std::unique_ptr<core::Frm938EContrato> {
        return std::make_unique<declaration::Frm938E>(platform, estado);
    };

    core::Entorno entorno;
    entorno.ventanas = &ventanas;
    entorno.otraInstancia = [&instancia] { return !instancia.tryAcquire("decl938"); };

    int codigo = 0;
    if (auto fin = core::Arrancar(entorno))
        codigo = *fin;
    else
        codigo = QApplication::exec();
    core::install(nullptr);
    return codigo;
}
