// The program's state installed for a benchmark over a folder of its own
// (named for the benchmark and this process); at the end the state is
// taken down and the folder removed.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "suite/schema.h"
#include "suite/utilitarios.h"

namespace forms {
class Platform;
}

namespace bench {

struct InstalledState {
    explicit InstalledState(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // An empty suite database in the folder, the demo user's period and
    // form, and `platform` to answer; not installed yet.
    void createSuite(forms::Platform& platform) {
        state.gBaseDatos = (dir / "suite.db").string();
        state.gDB = db::Database::create(state.gBaseDatos);
        suite::CreateSchema(*state.gDB);
        state.gUtil = std::make_unique<suite::cUtilitarios>();
        state.gUsuario = "DEMO";
        state.gPeriodo = "2000";
        state.gFormulario = "0938";
        state.platform = &platform;
    }
    InstalledState(const InstalledState&) = delete;
    InstalledState& operator=(const InstalledState&) = delete;
    ~InstalledState() {
        core::install(nullptr);
        state.gDB.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    core::AppState state;
};

}  // namespace bench
