// The program's state installed for a benchmark over a folder of its own
// (named for the benchmark and this process); at the end the state is
// taken down and the folder removed.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/app_state.h"
#include "platform/db/database.h"

namespace bench {

struct InstalledState {
    explicit InstalledState(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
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
