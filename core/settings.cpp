#include "core/settings.h"

#include "core/app_state.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/forms/platform.h"
#include "platform/ini/profile.h"
#include "platform/vb/convert.h"
#include "platform/files/file_error.h"
#include "platform/files/file_words.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"
#include "suite/schema.h"

namespace core {

namespace {

// Every database of the suite holds the declaration headers: a file without
// them is some other program's database, refused when opened.
constexpr const char* kSuiteTable = "CAB";

// Why SysPath read as "": the INI file was not there, could not be read, was
// a folder, or lacked the value, as the read that gave it found.
std::string ProblemWithoutSysPath(const ini::ReadResult& read, const std::string& iniFilePath) {
    switch (read.status) {
    case ini::ReadStatus::FileMissing:
        return "No se encontró el archivo de configuración " + iniFilePath + ".";
    case ini::ReadStatus::FileUnreadable:
        if (read.refused.linkRefused())
            return "No se puede leer el archivo de configuración " + iniFilePath + ": " +
                   files::DescribeRefusedLink(read.refused) + ".";
        // What stands at its name, or the bits that refuse this user.
        if (read.error == 0 || read.error == EACCES || read.error == ENXIO || read.error == EPERM)
            return "No se puede leer el archivo de configuración " + iniFilePath +
                   ": no es un archivo común o no tiene permiso para leerlo.";
        // A run out of descriptors, the device failing a read: said as such.
        return "No se puede leer el archivo de configuración " + iniFilePath + ": " +
               vb::DescribeError(files::FileError::ofSystem(read.error, iniFilePath)) + ".";
    case ini::ReadStatus::FileIsFolder:
        return "En lugar del archivo de configuración " + iniFilePath + " hay una carpeta.";
    case ini::ReadStatus::Found:
    case ini::ReadStatus::KeyMissing: break;
    }
    return "No se encontró la carpeta del sistema: falta el valor SysPath en la sección [" +
           std::string(kIniSection) + "] del archivo " + iniFilePath + ".";
}

}  // namespace

std::string UnsavedSettingMessage(const std::string& key, const ini::WriteOutcome& outcome) {
    return "No se pudo guardar el valor " + key + " en el archivo de configuración " + outcome.written + ": " +
           ini::DescribeWriteFailure(outcome) + ".";
}

std::string IniPath() { return ini::InWindowsFolder(kIniFile); }

ConfigIni ReadConfigIni(const std::string& iniFilePath) {
    const std::vector<ini::ReadResult> keys =
        ini::ReadProfileStrings(kIniSection, {"SysPath", "DBPath", "DBName", "SysUser"}, iniFilePath);
    ConfigIni c;
    c.sysPath = vb::Trim(keys[0].value);
    c.database = vb::Trim(keys[1].value) + vb::Trim(keys[2].value);
    c.sysUser = keys[3].value;
    c.read = keys[0];
    return c;
}

std::string WorkgroupFile(const std::string& sysPath) { return sysPath + "QZ512.MDW"; }
std::string ReportsFolder(const std::string& sysPath) { return sysPath + "RPT"; }
std::string HelpFilePath(const std::string& sysPath) { return sysPath + "0938/" + "decl938.hlp"; }

std::string ProblemSysPath(const std::string& sysPath, const std::string& iniFilePath) {
    // An empty SysPath is explained by its cause, where the folder is set.
    if (sysPath.empty()) return "";
    const std::string which = "La carpeta del sistema \"" + sysPath + "\" (SysPath del archivo " + iniFilePath + ")";
    if (sysPath.front() != '/') return which + " no es una ruta completa: debe empezar con \"/\".";
    if (sysPath.back() != '/') return which + " debe terminar con \"/\".";
    return "";
}

void SetSystemFolder(const ConfigIni& config, const std::string& iniFilePath, const Notice& notice,
                     const files::FolderOpenedHook& opened) {
    const std::string& sysPath = config.sysPath;
    std::string problem =
        sysPath.empty() ? ProblemWithoutSysPath(config.read, iniFilePath) : ProblemSysPath(sysPath, iniFilePath);
    // Entered through the folder judged, whatever is put at its name meanwhile.
    if (problem.empty() && files::EnterFolder(sysPath, opened) != 0) {
        problem = "La carpeta del sistema \"" + sysPath + "\" (SysPath del archivo " + iniFilePath +
                   ") no existe o no se puede abrir.";
    }
    if (problem.empty()) return;
    notice(problem, kSettingsTitle);
    throw EndProgram{1};
}

std::string ConnectionMessage(int errorNumber, const std::string& description, const std::string& cause) {
    // The fixed words name no file: what is known of the cause follows them.
    if (errorNumber == db::kDatabaseLocked)
        return vb::Str(errorNumber) + "- Base esta bloqueda" + (cause.empty() ? "" : "\n" + cause);
    return description + "\n" + vb::Str(errorNumber);
}

std::unique_ptr<db::Database> AbrirBase(const std::string& database, const std::string& sysPath,
                                        bool writeSystemDB, const std::string& iniFilePath,
                                        const Notice& notice) {
    // A setting that cannot be kept is said with its cause; the program goes on.
    if (ini::WriteOutcome outcome;
        writeSystemDB &&
        !ini::WritePrivateProfileString(kIniSection, "SystemDB", WorkgroupFile(sysPath), iniFilePath, &outcome))
        notice(UnsavedSettingMessage("SystemDB", outcome), kSettingsTitle);
    std::unique_ptr<db::Database> db;
    try {
        // The register's indexes are made when missing: without them the
        // numbering is right, only slower, and the next open tries again.
        db = db::Database::open(database, db::kDefaultBusyTimeoutMs, kSuiteTable, suite::ReportRegisterStatements());
    } catch (const vb::RuntimeError& e) {
        // A file the engine could not open (no descriptor left for it) is named.
        std::string description = vb::DescribeError(e);
        if (const auto* file = dynamic_cast<const files::FileError*>(&e);
            file && !file->path.empty() && description.find(file->path) == std::string::npos)
            description = "No se pudo abrir el archivo '" + file->path + "': " + description + ".";
        notice(ConnectionMessage(e.number, description, e.detail), kConnectionTitle);
        throw EndProgram{1};
    }
    return db;
}

void LeerIni(AppState& appState, const std::string& iniFilePath, const Notice& notice) {
    ConfigIni c = ReadConfigIni(iniFilePath);
    appState.gSysPath = c.sysPath;
    SetSystemFolder(c, iniFilePath, notice);
    appState.gBaseDatos = c.database;
    appState.gDirRpt = ReportsFolder(appState.gSysPath);
    appState.gUsuario = vb::Trim(c.sysUser);
}

bool AbrirBase(AppState& appState, const std::string& iniFilePath, const Notice& notice) {
    appState.gDB = AbrirBase(appState.gBaseDatos, appState.gSysPath, true, iniFilePath, notice);
    return true;
}

Notice PlatformNotice(forms::Platform& platform) {
    return [&platform](const std::string& prompt, const std::string& title) {
        platform.msgBox(prompt, forms::vbOKOnly, title);
    };
}

void LeerIni() { LeerIni(app(), IniPath(), PlatformNotice(*app().platform)); }

bool AbrirBase() { return AbrirBase(app(), IniPath(), PlatformNotice(*app().platform)); }

}  // namespace core
