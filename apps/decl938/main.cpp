// decl938: the declaration module. Starts beside the suite's host window,
// reads the suite's configuration, opens its database and runs the main
// window until "&Salir" or its close box ends the program.
#include <memory>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "annexes/annex_forms.h"
#include "apps/decl938/status_bar_view.h"
#include "core/app_state.h"
#include "core/startup.h"
#include "declaration/frm938.h"
#include "declaration/frm938e.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/x11_window_list.h"
#include "platform/qt/drawn_icon.h"
#include "platform/qt/overflow_arrow_style.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/spanish_catalogue.h"
#include "platform/files/start_folder.h"
#include "platform/files/descriptor_room.h"
#include "printout/register_report_window.h"
#include "suite/barra_estado.h"

namespace {

// Files the program must be able to open beyond those it was handed: with
// fewer, the display's libraries end it with words of their own before its
// first message box (at 4 or 5 free), and past this every shortage is said
// by the program, naming its file.
constexpr long kDescriptorsToStart = 8;

}  // namespace

int main(int argc, char** argv) {
    // Said before any library needs a file, where the user who started it sees it.
    if (const auto refused = files::TooFewDescriptors("decl938", kDescriptorsToStart)) {
        std::fprintf(stderr, "%s\n", refused->c_str());
        return 1;
    }
    // Before anything reads them or the system folder becomes the current one.
    (void)files::AnchorRelativeFolders();
    QApplication qtApp(argc, argv);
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
    qtui::installSpanishCatalogue(qtApp);

    qtui::QtPlatform platform;
    platform.setAppTitle("Declaración Pago Anual Impuesto a la Renta");
    platform.renderer().registerView<suite::BarradeEstadoVXD>(makeStatusBarView);
    // DECL938_PDF names a folder: every document printed becomes a PDF file
    // there instead of going to the printer.
    if (const char* folder = std::getenv("DECL938_PDF"); folder && *folder)
        platform.printToPdfFolder(folder);

    desktop::X11WindowList windowList;
    desktop::SingleInstance instance;

    core::AppState appState;
    appState.platform = &platform;
    appState.onFinish = [](int code) { QCoreApplication::exit(code); };
    annexes::RegisterAnnexForms(appState);
    core::install(&appState);
    printout::registerReportWindow(appState);
    appState.formFactories.Frm938 = [&platform, &appState]() -> std::unique_ptr<core::Frm938Contract> {
        return std::make_unique<declaration::Frm938>(platform, appState);
    };
    // Each opening of a sending gets a view of its own, whose state starts empty.
    appState.formFactories.Frm938E = [&platform, &appState]() -> std::unique_ptr<core::Frm938EContract> {
        return std::make_unique<declaration::Frm938E>(platform, appState);
    };

    core::Environment environment;
    environment.windowList = &windowList;
    environment.secondInstance = [&instance] { return !instance.tryAcquire("decl938"); };

    int code = 0;
    if (auto early = core::Start(environment))
        code = *early;
    else
        code = QApplication::exec();
    core::install(nullptr);
    return code;
}
