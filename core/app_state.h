#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/form_contracts.h"
#include "core/report_steps.h"
#include "platform/vb/currency.h"
#include "platform/files/file_table.h"

namespace db { class Database; }
namespace suite { class cUtilitarios; }
namespace forms { class Platform; class MessageService; class ClockService; }
namespace vb { class Clock; }

namespace core {

class MDIFrm;

// The program's module-level globals. Each keeps the name its routines use
// for it (gDB, gSQL, gUsuario, ...), the name the documentation of those
// routines gives it, so that code and documentation read alike. One
// instance per program, created by the program's entry point; reached
// through app().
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
    // The lines this run's last inconsistency report wrote into gArchivoMens,
    // as the file holds them; none when it wrote none whole. The viewer and
    // its print read these, never what stands at the name since.
    std::optional<std::vector<std::string>> inconsistencyLines;
    std::string gAceptaInconsistencias;  // "A" once the list was accepted
    // State of the open declaration window: 0 loaded, 1 saved or order
    // number registered, 2 validated, 3 leaving or saved incomplete.
    int16_t gEstadoProceso = 0;

    // Handed to the annex registers by the declaration form's register
    // buttons: the declaration's RUC, the mode ("0" add, "1" modify) and the
    // selected grid row (document type and number, or year and amount, then
    // the non-domiciled row's other columns, the country as its code).
    std::string gRucReg;
    std::string gModoReg;
    std::string gCampo1Reg;
    std::string gCampo2Reg;
    std::string gBeneficiarioReg;
    std::string gPaisReg;
    std::string gDireccionReg;
    std::string gNoRetencionReg;
    std::string gRetencionReg;
    std::string gMtoRetenidoReg;

    // The forms of the declaration, the assistants, the registers and the
    // print-out, which the entry point plugs into the openers: core reaches
    // them only through these.
    FormFactories formFactories;

    // The filing-receipt program's own globals (the main program leaves them
    // alone): report and TMP folders, the line writer's destination and file.
    std::string gRutaRpt;        // gSysPath + "RPT/"
    std::string gRutaTmp;        // gSysPath + "TMP/"
    std::string gDestino;        // "ARCHIVO": the line writer writes to a file
    int16_t gArchivoSalida = 0;  // file number the line writer writes to
    bool gNuevaPagina = false;   // a page-break tag read, its marker not written yet

    // The program's open sequential files by number.
    files::FileTable files;

    // The declaration on screen: a sent one (read from the history tables
    // under gCorrel) or not; the December 2000 price index of box 128's
    // update factors; the message of the last failed consistency rule.
    bool gEnviada = false;
    std::string gCorrel;
    vb::Currency gIndiceDic2000;
    std::string gMensajeRegla;
    // Whether the last inconsistency report found a failed rule (0 or 1).
    int16_t gInconsistencia = 0;

    // Main window: the command that opened a shared form (1 banks,
    // 2 countries, 3 UIT values or delete; 0 new, 1 modify...).
    int gOpcionMenu = 0;

    // Everything outside the program. A program with windows sets `platform`:
    // the host of its forms with every service (message boxes, pointer,
    // clipboard, help, clock, printer). The receipt program shows no form:
    // it leaves `platform` empty and sets only the services it uses.
    forms::Platform* platform = nullptr;
    forms::MessageService* messageService = nullptr;
    const forms::ClockService* clockService = nullptr;
    // The message boxes and the clock in use, for code that both programs
    // run: the platform's when there is one, else the services set alone;
    // nullptr and the system's clock when there are none.
    forms::MessageService* messages() const;
    const vb::Clock& clock() const;

    // Hears the steps of keeping each registered report (core/report_steps.h);
    // only tests set it.
    ReportStepHook reportSteps;

    // The one main window, from start-up to the end of the program.
    std::unique_ptr<MDIFrm> mdiFrm;

    // The original's End: set once the program has ended; the entry point
    // hands in what ends its event loop (tests leave it empty).
    bool finished = false;
    int exitCode = 0;
    std::function<void(int code)> onFinish;
};

// The program's one AppState. install() is called once by the entry point
// (and by each test that needs a fresh state); app() aborts when none is set.
AppState& app();
void install(AppState* state);
// Whether an AppState is installed.
bool hasApp();

}  // namespace core
