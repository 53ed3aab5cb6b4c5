// How a file's fate is said to the user.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <type_traits>

#include "core/file_outcome.h"

namespace {

using Kind = files::FileFate::Kind;

// A fate is told by the step that moved the file: none is assumed.
static_assert(!std::is_default_constructible_v<files::FileFate>);

TEST(FateText, SaysWhatBecameOfTheFileAndOfTheOneItWasToReplace) {
    struct Case {
        const char* what;
        core::FileOutcome file;
        std::string said;
    } cases[] = {
        {"placed", {"", "R/1.PRN", files::FileFate::placed(), "", 0}, "R/1.PRN quedó en su lugar."},
        {"placed, its folder not synced", {"", "R/1.PRN", {Kind::PlacedUnsynced, EIO}, "", 0},
         "R/1.PRN quedó en su lugar, pero el sistema no pudo asegurar su carpeta en el disco: Error de E/S en el "
         "dispositivo."},
        {"not written", {"", "R/1.PRN", files::FileFate::lost(ENOSPC), "", 0},
         "R/1.PRN no se pudo escribir: Disco lleno; el anterior de ese nombre quedó como estaba."},
        // The run's rename took the name (and the earlier file with it), but
        // what landed was not what it wrote, and went.
        {"swapped while written", {"", "R/1.PRN", files::FileFate::lost(EAGAIN, true), "", 0},
         "R/1.PRN no se pudo escribir: Error de acceso a la ruta o al archivo; lo que quedó con ese nombre no era "
         "lo escrito y se quitó: el anterior de ese nombre ya no está."},
        // A name found taken is said as what was taken: a copy's every
        // numbered name, or the one name of a report's file, whether it
        // waits for it or was lost when something else took it again before
        // it could be taken back.
        {"a copy, every name taken", {"P/.pending/1.x.pdf", "P/1.pdf", {Kind::Waits, EEXIST, false, true}, "", 0},
         "P/.pending/1.x.pdf debe ir a P/1.pdf: ya existen ese nombre y los 998 que le siguen (-2 a -999). Espera y se "
         "pondrá en su lugar cuando tenga un nombre libre, al imprimir otro reporte en PDF o al iniciar el programa."},
        // A receipt never places a PDF: only a print into its folder does.
        {"a copy that waits", {"P/.pending/1.x.pdf", "P/1.pdf", files::FileFate::waits(ENOSPC), "", 0},
         "P/.pending/1.x.pdf debe ir a P/1.pdf: Disco lleno. Espera y se pondrá en su lugar al imprimir otro reporte "
         "en PDF o al iniciar el programa."},
        {"a report file, its one name taken", {"R/.pending/1.PRN", "R/1.PRN", files::FileFate::waits(EEXIST), "", 0},
         "R/.pending/1.PRN debe ir a R/1.PRN: ya hay algo con ese nombre, que no se reemplaza. Espera y se pondrá en "
         "su lugar cuando tenga un nombre libre, al registrar otro reporte o al iniciar el programa."},
        {"a report file whose name was taken again", {"R/.pending/1.PRN", "R/1.PRN", files::FileFate::lost(EEXIST), "", 0},
         "R/.pending/1.PRN no está; R/1.PRN no se pudo escribir: ya hay algo con ese nombre, que no se reemplaza."},
    };
    for (const Case& c : cases) EXPECT_EQ(core::FateText(c.file), c.said) << c.what;
}

}  // namespace
