// Prints a declaration with its annexes again and again, as "Imprimir" in
// the print choice does, into the PDF folder and the RPT folder of a suite:
//   imprimir_child <suite folder> [times] [busy milliseconds|-] [PDF folder] [user]
// "--help" prints the usage; bad arguments end it with status 2.
// The PDF folder is named inside the suite folder ("PDF" by default), the
// user registers the prints ("DEMO" by default): two sessions of decl938.
// At its start it settles what dead prints left, as decl938 does at its
// start; "0" times does only that. Prints "listo" once everything is set up;
// runs for ever without a count. A message the print shows goes to standard
// error. The exit status says whether every print was registered: 0 when
// each one's row was committed (whatever else its messages say), 3 when one
// registered nothing. REPORT_STEP_KILL and REPORT_STEP_PAUSE stop it at a
// step of keeping its prints (tests/support/report_step_signal.h).
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>

#include "core/open_forms.h"
#include "core/app_state.h"
#include "core/pending_reports.h"
#include "platform/db/database.h"
#include "platform/qt/qt_platform.h"
#include "printout/register_report_window.h"
#include "suite/utilitarios.h"
#include "tests/support/report_step_signal.h"

namespace {

// No window may wait for a click here: a message is written.
class ChildPlatform : public qtui::QtPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int /*style*/, const std::string& /*title*/) override {
        std::fprintf(stderr, "imprimir_child: %s\n", prompt.c_str());
        return forms::vbOK;
    }
};

constexpr const char* kUsage =
    "usage: imprimir_child <suite folder> [times] [busy milliseconds|-] [PDF folder] [user]\n"
    "  times: prints to make, -1 for ever (the default), 0 to settle at the start only\n";

[[noreturn]] void badArguments(const std::string& problem) {
    std::fprintf(stderr, "imprimir_child: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
}

// A whole number from `least` that an int holds, or the arguments are bad.
long wholeNumber(const char* what, const std::string& text, long least) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < least || value > INT_MAX)
        badArguments(std::string(what) + " is no whole number from " + std::to_string(least) + ": \"" + text + "\"");
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    if (argc < 2 || argc > 6) badArguments(argc < 2 ? "the suite folder is required" : "too many arguments");
    const std::string folder = std::string(argv[1]) + "/";
    if (argv[1][0] == '-' || !std::filesystem::is_regular_file(folder + "DATA/velmora.db"))
        badArguments(std::string("no suite folder with its database DATA/velmora.db: \"") + argv[1] + "\"");
    const long times = argc > 2 ? wholeNumber("times", argv[2], -1) : -1;
    const long busy = argc > 3 && std::string(argv[3]) != "-" ? wholeNumber("busy milliseconds", argv[3], 0) : -1;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    QApplication qtApp(argc, argv);

    ChildPlatform platform;
    platform.printToPdfFolder(folder + (argc > 4 ? argv[4] : "PDF"));
    core::AppState state;
    state.platform = &platform;
    state.gDB = db::Database::open(folder + "DATA/velmora.db");
    if (busy >= 0) state.gDB->setBusyTimeout(static_cast<int>(busy));
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    state.gUsuario = argc > 5 ? argv[5] : "DEMO";
    state.gPeriodo = "2000";
    state.gFormulario = "0938";
    state.gSysPath = folder;
    state.gDirRpt = folder + "RPT";
    // Each print registered is heard once, as its row is committed.
    long registered = 0;
    state.reportSteps = [&registered, stops = kill_harness::StepSignalsFromEnvironment()](
                            core::ReportStep step, const std::string& file) {
        if (step == core::ReportStep::Committed) ++registered;
        if (stops) stops(step, file);
    };
    core::install(&state);
    printout::registerReportWindow(state);
    core::RecoverPendingReportsNow(*state.gDB, {state.gDirRpt, platform.documentFolder()});
    std::printf("listo\n");
    std::fflush(stdout);

    const core::DeclarationRow hasRow{"20100070970", "EMPRESA UNO S.A.", "2000", "0938"};
    long printed = 0;
    for (; times < 0 || printed < times; ++printed) core::ImprimirDeclaracion(2, true, false, hasRow);
    core::install(nullptr);
    return registered == printed ? 0 : 3;
}
