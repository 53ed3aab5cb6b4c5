#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/files/current_folder.h"
#include "platform/ini/profile.h"

namespace db { class Database; }
namespace forms { class Platform; }

namespace core {

struct AppState;

// The suite's INI file, named without a folder: it lives in the Windows
// folder (ini::WindowsFolder()).
inline constexpr const char* kIniFile = "QZ512.INI";
inline constexpr const char* kIniSection = "Options";
inline constexpr const char* kConnectionTitle = "Error de Conección";
inline constexpr const char* kSettingsTitle = "Error de Configuración";

// Shows a message to the user (an OK button, no icon) with its title.
using Notice = std::function<void(const std::string& prompt, const std::string& title)>;

// The configuration both programs read from the INI file.
struct ConfigIni {
    std::string sysPath;    // SysPath, trimmed: the suite's system folder, ending in "/"
    std::string database;  // DBPath trimmed followed by DBName trimmed (no separator added)
    std::string sysUser;    // SysUser exactly as read, blanks kept; "" when absent
    // How the one read of the file that gave these values ended (SysPath's
    // result): a SysPath read as "" is explained by this read, never by
    // another that may go otherwise.
    ini::ReadResult read{ini::ReadStatus::FileMissing, {}, 0, {}};
};

// The INI file's full path in the Windows folder.
std::string IniPath();

// Reads SysPath, DBPath, DBName and SysUser, in this order.
ConfigIni ReadConfigIni(const std::string& iniFilePath);

// Names derived from the system folder; glued to it as it stands, so a
// SysPath without its closing "/" gives names without a separator.
std::string WorkgroupFile(const std::string& sysPath);  // sysPath + "QZ512.MDW"
std::string ReportsFolder(const std::string& sysPath);      // sysPath + "RPT"
std::string HelpFilePath(const std::string& sysPath);         // sysPath + "0938/decl938.hlp"

// What is wrong with a SysPath that is not empty, "" when nothing: the
// folders' names are glued to it, so a relative one, or one without its
// closing "/", would put every file somewhere else.
std::string ProblemSysPath(const std::string& sysPath, const std::string& iniFilePath);

// Makes the system folder the process's current folder. An empty SysPath,
// a relative one, one without its closing "/" (ProblemSysPath) or one that
// names no folder is reported (title "Error de Configuración") and ends the
// program (core::EndProgram{1}) before anything is written. An empty SysPath
// is explained by the cause its read (`config.read`) found: no INI file, an
// INI file that cannot be read (with the system's cause), a folder in its
// place, or no value in it.
// The folder is opened once and entered through that descriptor
// (files::EnterFolder; `opened` lets tests act between the two).
void SetSystemFolder(const ConfigIni& config, const std::string& iniFilePath, const Notice& notice,
                     const files::FolderOpenedHook& opened = {});

// What the user is told of a setting `key` that could not be kept in the
// INI file: the file it was written to (the one a followed link names), and
// its cause (the link refused, or an errno).
std::string UnsavedSettingMessage(const std::string& key, const ini::WriteOutcome& outcome);

// Opens the suite's database. The main program first writes SystemDB =
// sysPath + "QZ512.MDW" into the INI file (writeSystemDB; a write that
// fails is said, title "Error de Configuración", and the program goes on);
// the receipt program writes nothing. On failure the message
// goes out under "Error de Conección" (an empty file, or a database
// without the suite's tables, is error 3343): for error 3051 " 3051- Base esta
// bloqueda", otherwise the error text, a line feed and the number with its
// leading blank; then the program ends (core::EndProgram{1}).
std::unique_ptr<db::Database> AbrirBase(const std::string& database, const std::string& sysPath,
                                        bool writeSystemDB, const std::string& iniFilePath,
                                        const Notice& notice);

// The message AbrirBase shows for an error number and text; for 3051 the
// `cause` the error knows (the file that blocks, and whose it is) follows
// the fixed words on a line of its own.
std::string ConnectionMessage(int errorNumber, const std::string& description, const std::string& cause = {});

// The main program's reading of the INI file into the application state:
// gSysPath (made the current folder), gBaseDatos, gDirRpt, gUsuario
// (SysUser trimmed).
void LeerIni(AppState& appState, const std::string& iniFilePath, const Notice& notice);

// The main program's opening: SystemDB written, gBaseDatos opened into gDB.
// Returns true; on failure it reports and ends the program, so a caller
// never sees false.
bool AbrirBase(AppState& appState, const std::string& iniFilePath, const Notice& notice);

// The main window's calls as its load makes them: the INI file of the
// Windows folder, messages through app().platform (OK button, no icon).
void LeerIni();
bool AbrirBase();

// Messages through a platform's message box: OK button, no icon.
Notice PlatformNotice(forms::Platform& platform);

}  // namespace core
