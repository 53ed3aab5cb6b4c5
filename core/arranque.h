#pragma once
#include <functional>
#include <memory>
#include <optional>

namespace desktop { class WindowList; }
namespace suite { class cUtilitarios; }

namespace core {

// What start-up takes from outside the model.
struct Entorno {
    // The desktop's top-level windows, for the host check.
    const desktop::WindowList* ventanas = nullptr;
    // True when another copy of the program is already running.
    std::function<bool()> otraInstancia;
    // Creates the utility component; empty means the suite's stand-in.
    std::function<std::unique_ptr<suite::cUtilitarios>()> crearUtilitarios;
};

// The host window's title.
inline constexpr const char* kTituloAnfitrion = "Velmora";

// The program's start-up, in order: the utility component into gUtil, the
// host check, the single-instance check, then the main window shown (its
// load reads the configuration and opens the database). A failed step
// tells the user and throws EndProgram.
void Main(const Entorno& entorno);

// Main with every failure turned into an exit code: nothing when the main
// window is running, else the code the program ends with. A failure that
// no step reports itself is shown to the user first.
std::optional<int> Arrancar(const Entorno& entorno);

}  // namespace core
