#pragma once
#include <functional>
#include <memory>
#include <optional>

namespace desktop { class WindowList; }
namespace suite { class cUtilitarios; }

namespace core {

// What start-up takes from outside the model.
struct Environment {
    // The desktop's top-level windows, for the host check.
    const desktop::WindowList* windowList = nullptr;
    // True when another copy of the program is already running.
    std::function<bool()> secondInstance;
    // Creates the utility component; empty means the suite's stand-in.
    std::function<std::unique_ptr<suite::cUtilitarios>()> createUtilities;
};

// The host window's title.
inline constexpr const char* kHostTitle = "Velmora";

// The program's start-up, in order: the utility component into gUtil, the
// host check, the single-instance check, then the main window shown (its
// load reads the configuration and opens the database). A failed step
// tells the user and throws EndProgram.
void Main(const Environment& environment);

// Main with every failure turned into an exit code: nothing when the main
// window is running, else the code the program ends with. A failure that
// no step reports itself is shown to the user first.
std::optional<int> Start(const Environment& environment);

}  // namespace core
