#pragma once
#include <stdexcept>
#include <string>

namespace suite {

struct OpcionesDemo {
    bool reemplazar = false;               // write over an existing demo folder
    std::string usuario = "DEMO";          // SysUser of the INI file
    std::string nombreBase = "velmora.db"; // DBName
};

// Where the demo suite was written.
struct SuiteDemo {
    std::string sysPath;     // the system folder, absolute, ending in "/"
    std::string dbPath;      // sysPath + "DATA/"
    std::string baseDatos;   // dbPath + nombreBase
    std::string archivoIni;  // the Windows folder's QZ512.INI
    std::string usuario;
};

// Refusals and failures of the demo writer, with a message for the user.
class ErrorSuiteDemo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder exists already and replacing was not asked for.
class CarpetaExistente : public ErrorSuiteDemo {
public:
    using ErrorSuiteDemo::ErrorSuiteDemo;
};

// Writes a complete demo suite: `carpeta` as the suite's system folder with
// DATA/ (the database with every table and the reference rows), RPT/, TMP/
// and 0938/, and QZ512.INI in `carpetaWindows` with SysPath, DBPath, DBName
// and SysUser (other lines of an existing INI file are kept).
// An existing `carpeta` is refused unless opciones.reemplazar; replacing
// rewrites the database and the INI keys and leaves other files alone.
SuiteDemo EscribirSuiteDemo(const std::string& carpeta, const std::string& carpetaWindows,
                            const OpcionesDemo& opciones = {});

}  // namespace suite
