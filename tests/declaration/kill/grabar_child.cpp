// Saves full declarations on a headless declaration form, as the user's
// "&Grabar" does: grabar_child <database> A|B|alternar [times].
// "A" and "B" save that declaration; "alternar" saves B, A, B, ... and
// "alternarA" A, B, A, ... (for ever without a count), so that the first
// save of a run can always change what is stored; "otro" saves
// declaration A of a second taxpayer;
// "releer" opens the stored declaration and saves it unchanged. "--help"
// prints the usage; bad arguments end it with status 2.
// Prints "listo" once the database is open, "grabando" as each save's
// write begins and "grabado" once it is committed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "platform/vb/strings.h"
#include "suite/utilitarios.h"
#include "tests/declaration/kill/typed_declaration.h"
#include "tests/support/test_platform.h"

namespace {

constexpr const char* kRuc = "20100070970";
constexpr const char* kRazon = "EMPRESA UNO S.A.";
constexpr const char* kOtherRuc = "20100080975";

// A fresh form each time, so that the rows depend on the variant alone
// and not on what an earlier save left: the taxpayer is put in place as
// the choice puts a new one, without its handler (which refuses a
// taxpayer whose declaration is stored), every field a user can reach
// typed, then saved.
bool store(forms::TestPlatform& platform, core::AppState& state, int variant,
             const std::string& ruc = kRuc) {
    declaration::Frm938 f(platform, state);
    f.iAccion = 0;
    f.load();
    f.CmbRuc.Click = nullptr;
    for (int i = 0; i < f.CmbRuc.listCount(); ++i)
        if (f.CmbRuc.list(i).rfind(ruc, 0) == 0) f.CmbRuc.setListIndex(i);
    // What the choice shows of a taxpayer without a declaration: the name
    // (its change loads nothing while sRuc is empty), then the RUC.
    f.sRuc.clear();
    f.TxtRazon.setText(vb::Mid(f.CmbRuc.text(), 16, 50));
    f.sRuc = ruc;
    f.sDeclNueva = "S";
    // The stored rows as a choice of the taxpayer notes them: this run
    // replaces them knowingly.
    f.noteStoredRows(ruc);
    frm938test::typeDeclaration(f, variant);
    // Tells the driver the write begins; nobody may be listening any more.
    std::printf("grabando\n");
    std::fflush(stdout);
    return f.save();
}

// The stored declaration opened for change, as the list of declarations
// opens it, and saved with nothing typed.
bool reread(forms::TestPlatform& platform, core::AppState& state) {
    declaration::Frm938 f(platform, state);
    f.iAccion = 1;
    f.sRuc = kRuc;
    f.sRazon = kRazon;
    f.load();
    return f.save();
}

constexpr const char* kUsage = "usage: grabar_child <database> A|B|alternar|alternarA|otro|releer [times]\n";

int badArguments(const std::string& problem) {
    std::fprintf(stderr, "grabar_child: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    if (argc < 3 || argc > 4)
        return badArguments(argc < 3 ? "the database and the mode are required" : "too many arguments");
    if (!std::filesystem::is_regular_file(argv[1]))
        return badArguments(std::string("no database: \"") + argv[1] + "\"");
    const std::string mode = argv[2];
    if (mode != "A" && mode != "B" && mode != "alternar" && mode != "alternarA" && mode != "otro" && mode != "releer")
        return badArguments("unknown mode \"" + mode + "\"");
    const bool alternate = mode == "alternar" || mode == "alternarA";
    const int firstVariant = mode == "alternarA" ? 0 : 1;
    char* end = nullptr;
    const long times = argc > 3 ? std::strtol(argv[3], &end, 10) : (alternate ? -1 : 1);
    if (argc > 3 && (*argv[3] == '\0' || *end != '\0' || times < -1))
        return badArguments(std::string("times is no whole number from -1: \"") + argv[3] + "\"");

    forms::TestPlatform platform;
    platform.setNow(vb::DateTime{2001, 3, 20, 10, 0, 0});
    core::AppState state;
    state.gDB = db::Database::open(argv[1]);
    state.gUtil = std::make_unique<suite::cUtilitarios>();
    state.gUsuario = "DEMO";
    state.gPeriodo = "2000";
    state.gFormulario = "0938";
    state.platform = &platform;
    core::install(&state);
    signal(SIGPIPE, SIG_IGN);
    std::printf("listo\n");
    std::fflush(stdout);

    for (long i = 0; times < 0 || i < times; ++i) {
        const int variant = mode == "A" || mode == "otro" ? 0
                            : mode == "B"                  ? 1
                                                           : (i % 2 == 0 ? firstVariant : 1 - firstVariant);
        const bool saved = mode == "releer"
                                  ? reread(platform, state)
                                  : store(platform, state, variant, mode == "otro" ? kOtherRuc : kRuc);
        if (saved) {
            // Tells the driver this save is committed.
            std::printf("grabado\n");
            std::fflush(stdout);
        }
        if (!saved) {
            for (const auto& m : platform.messages()) std::fprintf(stderr, "%s\n", m.prompt.c_str());
            core::install(nullptr);
            return 1;
        }
    }
    core::install(nullptr);
    return 0;
}
