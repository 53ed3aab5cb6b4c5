#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/contratos_formularios.h"
#include "platform/vb/currency.h"
#include "platform/vb/file_table.h"

namespace db { class Database; }
namespace suite { class cUtilitarios; }
namespace forms { class Platform; }

namespace core {

class MDIFrm;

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

    // What the dialogs hand back.
    std::string gZonaUbigeo;    // zone the location picker opens for: "1", "2" or ""
    std::string gUbigeo;        // location code handed to and back from the picker
    std::string gArchivoMens;   // full path of the inconsistency list
    std::string gAceptaInconsistencias;  // "A" once the list was accepted
    // State of the open declaration window: 0 loaded, 1 saved or order
    // number registered, 2 validated, 3 leaving or saved incomplete.
    int16_t gEstadoProceso = 0;

    // The forms that later subsystems plug into the openers.
    FabricasFormularios formas;

    // The filing-receipt program's own globals (the main program leaves them
    // alone): report and TMP folders, the line writer's destination and file.
    std::string gRutaRpt;        // gSysPath + "RPT/"
    std::string gRutaTmp;        // gSysPath + "TMP/"
    std::string gDestino;        // "ARCHIVO": the line writer writes to a file
    int16_t gArchivoSalida = 0;  // file number the line writer writes to
    bool gNuevaPagina = false;   // a page-break tag read, its marker not written yet

    // The program's open sequential files by number.
    vb::FileTable archivos;

    // The declaration on screen: a sent one (read from the history tables
    // under gCorrel) or not; the December 2000 price index of box 128's
    // update factors; the message of the last failed consistency rule.
    bool gEnviada = false;
    std::string gCorrel;
    vb::Currency gIndiceDic2000;
    std::string gMensajeRegla;

    // Main window: the command that opened a shared form (1 banks,
    // 2 countries, 3 UIT values or delete; 0 new, 1 modify...).
    int gOpcionMenu = 0;

    // Everything outside the program: message boxes, pointer, clipboard...
    forms::Platform* platform = nullptr;

    // The one main window, from start-up to the end of the program.
    std::unique_ptr<MDIFrm> mdiFrm;

    // The original's End: set once the program has ended; the entry point
    // hands in what ends its event loop (tests leave it empty).
    bool bFinalizado = false;
    int iCodigoSalida = 0;
    std::function<void(int codigo)> alFinalizar;
};

// The program's one AppState. install() is called once by the entry point
// (and by each test that needs a fresh state); app() aborts when none is set.
AppState& app();
void install(AppState* state);
// Whether an AppState is installed.
bool hasApp();

}  // namespace core
