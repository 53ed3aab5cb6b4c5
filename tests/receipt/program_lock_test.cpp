// The receipt program when its single-instance lock cannot be made: its own
// message, not the one for a second copy, and nothing written.
#if DECL_WITH_ACUSE938

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/receipt/process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Acuse938Lock, ALockThatCannotBeMadeIsReportedAsSuch) {
    TempDir dir;
    // No runtime folder, and a "home" that is a file: no lock folder can be made.
    const std::string home = dir.file("casa");
    std::ofstream(home) << "x";
    receipt_test::Output s = receipt_test::Execute(
        DECL_BINARY_DIR "/apps/acuse938/acuse938", {"0938"},
        {{"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", ""}, {"HOME", home}, {"WINDIR", dir.file("win")},
         {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
        dir.file("errores.txt"));
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.errors, "Presentación Telemática: No se puede comprobar si el programa ya está en ejecución: "
                         "no se pudo crear la carpeta " + home + "/.cache/velmora (su carpeta no existe).\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("win")));
}

}  // namespace

#endif  // DECL_WITH_ACUSE938
