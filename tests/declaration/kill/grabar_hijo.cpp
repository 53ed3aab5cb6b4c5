// Saves full declarations on a headless declaration form, as the user's
// "&Grabar" does: grabar_hijo <database> A|B|alternar [times].
// "A" and "B" save that declaration; "alternar" saves B, A, B, ... (for
// ever without a count); "otro" saves declaration A of a second taxpayer.
// Prints "listo" once the database is open.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "declaration/frm938.h"
#include "platform/db/database.h"
#include "suite/utilitarios.h"
#include "tests/declaration/declaracion_llena.h"
#include "tests/support/test_platform.h"

namespace {

constexpr const char* kRuc = "20100070970";
constexpr const char* kOtroRuc = "20100080975";

// A fresh form each time, so that the rows depend on the variant alone
// and not on what an earlier save left: the taxpayer is put in place
// without the choice's handler (which would load, or refuse a taxpayer
// whose declaration is stored), every field typed, then saved.
bool guardar(forms::TestPlatform& platform, core::AppState& state, int variante,
             const std::string& ruc = kRuc) {
    declaration::Frm938 f(platform, state);
    f.iAccion = 0;
    f.load();
    f.CmbRuc.Click = nullptr;
    for (int i = 0; i < f.CmbRuc.listCount(); ++i)
        if (f.CmbRuc.list(i).rfind(ruc, 0) == 0) f.CmbRuc.setListIndex(i);
    f.sRuc = ruc;
    frm938test::llenarDeclaracion(f, variante);
    return f.grabar();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: grabar_hijo <base> A|B|alternar|otro [veces]\n");
        return 2;
    }
    const std::string modo = argv[2];
    const long veces = argc > 3 ? std::atol(argv[3]) : (modo == "alternar" ? -1 : 1);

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
    std::printf("listo\n");
    std::fflush(stdout);

    for (long i = 0; veces < 0 || i < veces; ++i) {
        const int variante = modo == "A" || modo == "otro" ? 0 : modo == "B" ? 1 : (i % 2 == 0 ? 1 : 0);
        if (!guardar(platform, state, variante, modo == "otro" ? kOtroRuc : kRuc)) {
            for (const auto& m : platform.messages()) std::fprintf(stderr, "%s\n", m.prompt.c_str());
            core::install(nullptr);
            return 1;
        }
    }
    core::install(nullptr);
    return 0;
}
