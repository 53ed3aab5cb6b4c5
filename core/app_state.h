#pragma once
#include <memory>
#include <string>

namespace db { class Database; }
namespace suite { class cUtilitarios; }
namespace forms { class Platform; }

namespace core {

// The program's module-level globals, kept under their original names so
// that each routine reads as it was specified. One instance per program,
// created by the program's entry point; reached through app().
// Members of later subsystems are added here by the code that owns them.
struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Start-up and configuration.
    std::unique_ptr<suite::cUtilitarios> gUtil;
    std::string gFormulario;   // "0938"
    std::string gPeriodo;      // "2000"
    std::string gSysPath;      // SysPath, trimmed; ends with "/"
    std::string gBaseDatos;    // DBPath + DBName
    std::string gDirRpt;       // gSysPath + "RPT"
    std::string gUsuario;      // SysUser, trimmed
    std::unique_ptr<db::Database> gDB;
    std::string gSQL;          // the shared statement text

    // Everything outside the program: message boxes, pointer, clipboard...
    forms::Platform* platform = nullptr;
};

// The program's one AppState. install() is called once by the entry point
// (and by each test that needs a fresh state); app() aborts when none is set.
AppState& app();
void install(AppState* state);

}  // namespace core
