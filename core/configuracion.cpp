/*
 * Reads the program's INI file, checks the system folder it names and opens the suite's database.
 * Any problem is reported through an Aviso callback, and EndProgram with code 1 is then thrown.
 * LeerIni must run before AbrirBase, because AbrirBase uses the gSysPath and gBaseDatos that
 * LeerIni stores. The parameterless overloads run both against RutaIni() with message boxes on
 * app().platform. A validated system folder also becomes the process working directory.
 */
#include "core/configuracion.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/app_state.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/forms/platform.h"
#include "platform/ini/profile.h"
#include "platform/vb/convert.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/strings.h"

namespace core {

namespace {

// Every database of the suite holds the declaration headers: a file without
// them is some other program's database, refused when opened.
constexpr const char* kTablaSuite = "CAB";

// Why SysPath reads as "": the INI file is not there, cannot be read, is a
// folder, or lacks the value.
std::string ProblemaSinSysPath(const std::string& rutaIni) {
    // SysPath is read again only to learn why it came back empty. Found and KeyMissing both end in
    // the missing-value message, so a value that trims to blanks is reported as missing.
    switch (ini::ReadProfileString(kSeccionIni, "SysPath", rutaIni).status) {
    case ini::ReadStatus::FileMissing:
        return "No se encontró el archivo de configuración " + rutaIni + ".";
    case ini::ReadStatus::FileUnreadable:
        return "No se puede leer el archivo de configuración " + rutaIni +
               ": no es un archivo común o no tiene permiso para leerlo.";
    case ini::ReadStatus::FileIsFolder:
        return "En lugar del archivo de configuración " + rutaIni + " hay una carpeta.";
    case ini::ReadStatus::Found:
    case ini::ReadStatus::KeyMissing: break;
    }
    return "No se encontró la carpeta del sistema: falta el valor SysPath en la sección [" +
           std::string(kSeccionIni) + "] del archivo " + rutaIni + ".";
}

}  // namespace

std::string RutaIni() { return ini::InWindowsFolder(kArchivoIni); }

std::string LeerClaveIni(const std::string& rutaIni, const std::string& clave) {
    return ini::GetPrivateProfileString(kSeccionIni, clave, "", rutaIni);
}

ConfigIni LeerConfigIni(const std::string& rutaIni) {
    ConfigIni c;
    // SysPath and each database part are trimmed separately before joining, so " /db/ " and "
    // x.mdb" give "/db/x.mdb". SysUser is left as read here and trimmed by LeerIni.
    c.sysPath = vb::Trim(LeerClaveIni(rutaIni, "SysPath"));
    c.baseDatos = vb::Trim(LeerClaveIni(rutaIni, "DBPath"));
    c.baseDatos += vb::Trim(LeerClaveIni(rutaIni, "DBName"));
    c.sysUser = LeerClaveIni(rutaIni, "SysUser");
    return c;
}

std::string ArchivoGrupoTrabajo(const std::string& sysPath) { return sysPath + "QZ512.MDW"; }
std::string CarpetaReportes(const std::string& sysPath) { return sysPath + "RPT"; }
std::string ArchivoAyuda(const std::string& sysPath) { return sysPath + "0938/" + "decl938.hlp"; }

std::string ProblemaSysPath(const std::string& sysPath, const std::string& rutaIni) {
    // An empty SysPath is explained by its cause, where the folder is set.
    if (sysPath.empty()) return "";
    const std::string cual = "La carpeta del sistema \"" + sysPath + "\" (SysPath del archivo " + rutaIni + ")";
    // The path must be absolute and end in "/", because file and folder names are appended to it
    // directly. "sys/" fails the first test and "/sys" fails the second.
    if (sysPath.front() != '/') return cual + " no es una ruta completa: debe empezar con \"/\".";
    if (sysPath.back() != '/') return cual + " debe terminar con \"/\".";
    return "";
}

void FijarCarpetaSistema(const std::string& sysPath, const std::string& rutaIni, const Aviso& aviso) {
    // An empty path gets its cause from the INI read. Otherwise the format is checked first, so
    // stat and chdir run only on a well-formed path.
    std::string problema = sysPath.empty() ? ProblemaSinSysPath(rutaIni) : ProblemaSysPath(sysPath, rutaIni);
    struct stat st {};
    // The folder must exist, be a directory and accept chdir. Because the chdir succeeds here, it
    // changes the working directory as a side effect.
    if (problema.empty() &&
        (::stat(sysPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::chdir(sysPath.c_str()) != 0)) {
        problema = "La carpeta del sistema \"" + sysPath + "\" (SysPath del archivo " + rutaIni +
                   ") no existe o no se puede abrir.";
    }
    if (problema.empty()) return;
    aviso(problema, kTituloConfiguracion);
    throw EndProgram{1};
}

std::string MensajeConexion(int numero, const std::string& texto) {
    // A locked database gets a fixed message that starts with the number. Any other error shows
    // its text with the number on the next line.
    if (numero == db::kDatabaseLocked) return vb::Str(numero) + "- Base esta bloqueda";
    return texto + "\n" + vb::Str(numero);
}

std::unique_ptr<db::Database> AbrirBase(const std::string& baseDatos, const std::string& sysPath,
                                        bool escribirSystemDB, const std::string& rutaIni,
                                        const Aviso& aviso) {
    // SystemDB is written into the INI before the open is tried, so it is written even when the
    // open then fails.
    if (escribirSystemDB)
        ini::WritePrivateProfileString(kSeccionIni, "SystemDB", ArchivoGrupoTrabajo(sysPath), rutaIni);
    try {
        // The open names CAB as the table a suite database must hold and uses the default busy
        // timeout. An open failure raised as vb::RuntimeError is shown, then ends the program.
        return db::Database::open(baseDatos, db::kDefaultBusyTimeoutMs, kTablaSuite);
    } catch (const vb::RuntimeError& e) {
        aviso(MensajeConexion(e.number, vb::DescribeError(e)), kTituloConexion);
        throw EndProgram{1};
    }
}

void LeerIni(AppState& estado, const std::string& rutaIni, const Aviso& aviso) {
    ConfigIni c = LeerConfigIni(rutaIni);
    estado.gSysPath = c.sysPath;
    // The folder is checked before the other values are stored, so after a failure gBaseDatos,
    // gDirRpt and gUsuario keep their earlier values.
    FijarCarpetaSistema(estado.gSysPath, rutaIni, aviso);
    estado.gBaseDatos = c.baseDatos;
    estado.gDirRpt = CarpetaReportes(estado.gSysPath);
    estado.gUsuario = vb::Trim(c.sysUser);
}

bool AbrirBase(AppState& estado, const std::string& rutaIni, const Aviso& aviso) {
    estado.gDB = AbrirBase(estado.gBaseDatos, estado.gSysPath, true, rutaIni, aviso);
    // Always true: failure leaves through EndProgram, not through the return value.
    return true;
}

Aviso AvisoPlataforma(forms::Platform& platform) {
    // The callback holds the platform by reference, so the platform must outlive it.
    return [&platform](const std::string& texto, const std::string& titulo) {
        platform.msgBox(texto, forms::vbOKOnly, titulo);
    };
}

void LeerIni() { LeerIni(app(), RutaIni(), AvisoPlataforma(*app().platform)); }

bool AbrirBase() { return AbrirBase(app(), RutaIni(), AvisoPlataforma(*app().platform)); }

}  // namespace core
