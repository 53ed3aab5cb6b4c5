/*
 * Tests how the program reads its INI file, derives folder and file names from SysPath, and opens
 * the database at startup. LeerConfigIni and the name helpers are checked as plain functions. The
 * Arranque fixture builds a system folder holding DATA/base.db and runs LeerIni and then AbrirBase
 * against an INI path, collecting messages through an Aviso callback. A failure throws EndProgram
 * with code 1, which arrancar turns into false. Each case then checks the single message, what
 * AppState holds and what was or was not written back to the INI. The last test uses the
 * no-argument forms, which read the Windows-folder INI and show messages through the platform.
 */
#include "core/configuracion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/app_state.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "tests/support/app_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Mensaje {
    std::string texto, titulo;
};

// Writes only the [Options] header with CRLF line ends, replacing earlier content, so each case
// starts from just its own lines.
void escribirIni(const std::string& ruta, const std::string& lineas) {
    std::ofstream(ruta, std::ios::binary) << "[Options]\r\n" << lineas;
}

TEST(LeerConfigIni, ValuesAsTheProgramsUseThem) {
    TempDir dir;
    std::string ini = dir.file("QZ512.INI");
    // SysPath and DBPath are trimmed, SysUser keeps its blanks, and baseDatos is DBPath glued to
    // DBName: DBPath= /srv/datos/ with DBName=base.db gives /srv/datos/base.db. With no DBPath,
    // DBName stands alone, and with neither key baseDatos is empty.
    struct Case {
        std::string lineas;
        std::string sysPath, baseDatos, sysUser;
    } cases[] = {
        {"SysPath=/srv/suite/\r\nDBPath= /srv/datos/ \r\nDBName=base.db \r\nSysUser=ana\r\n",
         "/srv/suite/", "/srv/datos/base.db", "ana"},
        {"SysPath=  /srv/suite/  \r\nSysUser=  ana  \r\n", "/srv/suite/", "", "  ana  "},
        {"DBName=base.db\r\n", "", "base.db", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        escribirIni(ini, c.lineas);
        core::ConfigIni leido = core::LeerConfigIni(ini);
        EXPECT_EQ(leido.sysPath, c.sysPath) << c.lineas;
        EXPECT_EQ(leido.baseDatos, c.baseDatos) << c.lineas;
        EXPECT_EQ(leido.sysUser, c.sysUser) << c.lineas;
    }
    // A missing file reads as all-empty values, not as an error.
    core::ConfigIni nada = core::LeerConfigIni(dir.file("absent.ini"));
    EXPECT_EQ(nada.sysPath + nada.baseDatos + nada.sysUser, "");
}

TEST(LeerConfigIni, NamesDerivedFromTheSystemFolder) {
    // Each name is a plain concatenation: SysPath + QZ512.MDW, + RPT and + 0938/decl938.hlp. A
    // folder without its closing slash therefore yields /srv/suiteRPT.
    struct Case {
        std::string sysPath, mdw, rpt, ayuda;
    } cases[] = {
        {"/srv/suite/", "/srv/suite/QZ512.MDW", "/srv/suite/RPT", "/srv/suite/0938/decl938.hlp"},
        // Without its closing "/" the folder is used as it stands.
        {"/srv/suite", "/srv/suiteQZ512.MDW", "/srv/suiteRPT", "/srv/suite0938/decl938.hlp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ArchivoGrupoTrabajo(c.sysPath), c.mdw);
        EXPECT_EQ(core::CarpetaReportes(c.sysPath), c.rpt);
        EXPECT_EQ(core::ArchivoAyuda(c.sysPath), c.ayuda);
    }
}

class Arranque : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The database sits in the DATA folder under sysPath() and gets a CAB table, unlike
        // ajena.db below, whose only table is T and which is refused.
        baseDatos = sysPath() + "DATA/base.db";
        auto db = db::Database::create(baseDatos);
        db->executeScript("CREATE TABLE CAB (doc_id_d TEXT)");
        ini = iniPath();
    }

    // Collects each message's text and title instead of showing it, so a test can check that there
    // was exactly one.
    core::Aviso aviso() {
        return [this](const std::string& t, const std::string& ti) { mensajes.push_back({t, ti}); };
    }

    // Runs LeerIni and AbrirBase as the main window's load does; false when
    // the program was ended.
    bool arrancar() {
        try {
            core::LeerIni(state(), ini, aviso());
            core::AbrirBase(state(), ini, aviso());
            return true;
        } catch (const core::EndProgram& fin) {
            // Every ending in these tests is expected to carry code 1.
            EXPECT_EQ(fin.code, 1);
            return false;
        }
    }

    std::string baseDatos, ini;
    std::vector<Mensaje> mensajes;
};

TEST_F(Arranque, ReadsTheStateOpensTheDatabaseAndRewritesSystemDB) {
    // Blanks around SysPath, DBPath and DBName are dropped, SysUser keeps its blanks in the file,
    // and the old SystemDB entry is there to be replaced.
    escribirIni(ini, "SysPath= " + sysPath() + " \r\nDBPath=" + sysPath() + "DATA/ \r\nDBName= base.db\r\n"
                     "SysUser=  ana \r\nSystemDB=/old/QZ512.MDW\r\n");
    ASSERT_TRUE(arrancar());
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(state().gSysPath, sysPath());
    EXPECT_EQ(state().gBaseDatos, baseDatos);
    EXPECT_EQ(state().gDirRpt, sysPath() + "RPT");
    // gUsuario is trimmed, even though the INI still holds "  ana ".
    EXPECT_EQ(state().gUsuario, "ana");
    ASSERT_TRUE(state().gDB);
    EXPECT_TRUE(state().gDB->isOpen());
    // Startup moves the working directory into the system folder.
    EXPECT_EQ(std::filesystem::current_path().string() + "/", sysPath());
    // SystemDB is rewritten to the workgroup file inside SysPath, while SysUser is left exactly as
    // it was.
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", ini), sysPath() + "QZ512.MDW");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysUser", "", ini), "  ana ");
}

TEST_F(Arranque, NoSysUserGivesAnEmptyUser) {
    escribirIni(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    ASSERT_TRUE(arrancar());
    EXPECT_EQ(state().gUsuario, "");
}

TEST_F(Arranque, DatabaseFailuresEndTheProgramWithTheirMessage) {
    // Each failure reaches the callback as one message titled Error de Conección, whose text names
    // the full path and ends with a number after a newline. The text, the empty file and the
    // database of another layout share one text.
    struct Case {
        std::string dbName;
        std::string mensaje;
    } cases[] = {
        {"absent.db", "No se encuentra el archivo '" + sysPath() + "DATA/absent.db'.\n 3024"},
        {"texto.txt", "Formato de base de datos no reconocido '" + sysPath() + "DATA/texto.txt'.\n 3343"},
        {"vacia.db", "Formato de base de datos no reconocido '" + sysPath() + "DATA/vacia.db'.\n 3343"},
        {"ajena.db", "Formato de base de datos no reconocido '" + sysPath() + "DATA/ajena.db'.\n 3343"},
    };
    std::ofstream(sysPath() + "DATA/texto.txt") << "nothing but a line of ordinary text in this file\n";
    std::ofstream(sysPath() + "DATA/vacia.db");
    db::Database::create(sysPath() + "DATA/ajena.db")->executeScript("CREATE TABLE T (a TEXT)");
    for (const auto& c : cases) {
        mensajes.clear();
        escribirIni(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=" + c.dbName + "\r\n");
        EXPECT_FALSE(arrancar());
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, c.mensaje);
        EXPECT_EQ(mensajes[0].titulo, "Error de Conección");
        // A failed open leaves gDB unset.
        EXPECT_FALSE(state().gDB);
    }
}

TEST_F(Arranque, DatabaseHeldByAnotherProcessShowsBaseBloqueada) {
    escribirIni(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    // The child opens the same database, takes an exclusive lock and holds it until the parent
    // writes to soltar. Through listo it reports 0 once the lock is held, or 1 if taking it
    // failed.
    int listo[2], soltar[2];
    ASSERT_EQ(pipe(listo), 0);
    ASSERT_EQ(pipe(soltar), 0);
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        std::unique_ptr<db::Database> otro;
        char c = 1;
        try {
            otro = db::Database::open(baseDatos);
            otro->executeScript("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
            c = 0;
        } catch (...) {
        }
        (void)!write(listo[1], &c, 1);
        (void)!read(soltar[0], &c, 1);
        // _exit skips the child's copies of static destructors and test teardown, so only the
        // parent reports results.
        _exit(0);
    }
    char c = 1;
    ASSERT_EQ(read(listo[0], &c, 1), 1);
    // Startup is attempted only while the lock is known to be held.
    ASSERT_EQ(c, 0);
    bool arrancado = arrancar();
    (void)!write(soltar[1], &c, 1);
    waitpid(hijo, nullptr, 0);
    EXPECT_FALSE(arrancado);
    ASSERT_EQ(mensajes.size(), 1u);
    // The locked case gets its own text, number first, under the same connection title.
    EXPECT_EQ(mensajes[0].texto, " 3051- Base esta bloqueda");
    EXPECT_EQ(mensajes[0].titulo, "Error de Conección");
}

TEST_F(Arranque, MissingSystemFolderIsReportedAndNothingIsWritten) {
    // Four ways SysPath can fail to name a folder. The INI bytes are compared before and after, so
    // not even SystemDB may be written.
    struct Case {
        std::string lineas;
    } cases[] = {
        {""},                                                  // INI without the keys
        {"SysPath=   \r\n"},                                   // only blanks
        {"SysPath=" + dir.file("nowhere") + "/\r\n"},          // no such folder
        {"SysPath=" + baseDatos + "\r\n"},                     // a file, not a folder
    };
    for (const auto& c : cases) {
        mensajes.clear();
        escribirIni(ini, c.lineas);
        std::ifstream antes(ini, std::ios::binary);
        std::string bytesAntes((std::istreambuf_iterator<char>(antes)), {});
        EXPECT_FALSE(arrancar()) << c.lineas;
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].titulo, "Error de Configuración");
        std::ifstream despues(ini, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(despues)), {}), bytesAntes);
    }
}

// The folders' names are glued to SysPath: a relative one, or one without
// its closing "/", is refused before SystemDB is written or the database
// opened, with the one message both programs give.
TEST_F(Arranque, ARelativeOrUnclosedSysPathIsRefusedBeforeAnythingIsWritten) {
    // suite is the system folder without its closing slash.
    const std::string suite = sysPath().substr(0, sysPath().size() - 1);
    const std::string cual = " (SysPath del archivo " + ini + ")";
    struct Case {
        std::string sysPath, mensaje;
    } cases[] = {
        {suite, "La carpeta del sistema \"" + suite + "\"" + cual + " debe terminar con \"/\"."},
        {"suite/", "La carpeta del sistema \"suite/\"" + cual + " no es una ruta completa: debe empezar con \"/\"."},
        {"./suite/", "La carpeta del sistema \"./suite/\"" + cual +
                         " no es una ruta completa: debe empezar con \"/\"."},
        {"suite", "La carpeta del sistema \"suite\"" + cual + " no es una ruta completa: debe empezar con \"/\"."},
    };
    // Run from the suite's parent folder, so that the relative names name a
    // real folder.
    const std::filesystem::path previa = std::filesystem::current_path();
    // From the parent folder, "suite/" and "./suite/" name a real folder, so the refusal can come
    // only from the form of the path.
    std::filesystem::current_path(std::filesystem::path(suite).parent_path());
    for (const auto& c : cases) {
        mensajes.clear();
        escribirIni(ini, "SysPath=" + c.sysPath + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
        EXPECT_FALSE(arrancar()) << c.sysPath;
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, c.mensaje);
        EXPECT_EQ(mensajes[0].titulo, "Error de Configuración");
        EXPECT_FALSE(state().gDB) << c.sysPath;
        EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)") << c.sysPath;
        // ProblemaSysPath alone gives the same text that startup showed.
        EXPECT_EQ(core::ProblemaSysPath(c.sysPath, ini), c.mensaje);
    }
    // Restored before the last checks, since the working directory is shared by the whole process.
    std::filesystem::current_path(previa);
    // A full path ending in "/" yields the empty string, meaning no problem.
    EXPECT_EQ(core::ProblemaSysPath(sysPath(), ini), "");
    EXPECT_EQ(core::ProblemaSysPath("", ini), "");  // explained by its cause instead
}

TEST_F(Arranque, AnEmptySysPathIsExplainedByItsCause) {
    const std::string carpeta = dir.file("carpeta.ini"), tuberia = dir.file("tuberia.ini");
    std::filesystem::create_directory(carpeta);
    // A named pipe is neither a regular file nor a folder, which gives the unreadable-file case.
    ASSERT_EQ(mkfifo(tuberia.c_str(), 0600), 0);
    escribirIni(ini, "DBPath=" + sysPath() + "DATA/\r\n");
    struct Case {
        // With no SysPath, the message tells why: the INI file is missing, is a pipe, is a folder,
        // or is readable but lacks the key.
        std::string rutaIni, mensaje;
    } cases[] = {
        {dir.file("ninguno.ini"), "No se encontró el archivo de configuración " + dir.file("ninguno.ini") + "."},
        {tuberia, "No se puede leer el archivo de configuración " + tuberia +
                      ": no es un archivo común o no tiene permiso para leerlo."},
        {carpeta, "En lugar del archivo de configuración " + carpeta + " hay una carpeta."},
        {ini, "No se encontró la carpeta del sistema: falta el valor SysPath en la sección [Options] del archivo " +
                  ini + "."},
    };
    for (const auto& c : cases) {
        mensajes.clear();
        // Reassigning ini makes arrancar read, and the message name, each case's own path.
        ini = c.rutaIni;
        EXPECT_FALSE(arrancar()) << c.rutaIni;
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_EQ(mensajes[0].texto, c.mensaje);
        EXPECT_EQ(mensajes[0].titulo, "Error de Configuración");
    }
    // Nothing was written in place of a missing file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ninguno.ini")));
}

TEST_F(Arranque, ReceiptVariantWritesNothingIntoTheIniFile) {
    // The receipt variant goes through LeerConfigIni, FijarCarpetaSistema and the five-argument
    // AbrirBase with false. It opens the database without adding SystemDB to the INI, and the user
    // name keeps its blanks.
    escribirIni(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\nSysUser= ana \r\n");
    core::ConfigIni c = core::LeerConfigIni(ini);
    core::FijarCarpetaSistema(c.sysPath, ini, aviso());
    auto db = core::AbrirBase(c.baseDatos, c.sysPath, false, ini, aviso());
    EXPECT_TRUE(db && db->isOpen());
    EXPECT_EQ(c.sysUser, " ana ");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)");
}

}  // namespace

namespace {

// The main window's own calls: the INI file of the Windows folder, the
// message through the platform with an OK button and no icon.
class ArranquePrograma : public test_support::AppFixture<> {};

TEST_F(ArranquePrograma, WindowsFolderIniAndPlatformMessage) {
    // Here the INI is the one writeIni places in the Windows folder, and the failure appears as a
    // platform message with OK only and no icon. SystemDB is still written, because LeerIni
    // completes before AbrirBase fails.
    writeIni({"SysPath=" + sysPath(), "DBPath=" + sysPath(), "DBName=none.db"});
    bool terminado = false;
    try {
        core::LeerIni();
        core::AbrirBase();
    } catch (const core::EndProgram&) {
        terminado = true;
    }

    EXPECT_TRUE(terminado);
    ASSERT_EQ(platform.messages().size(), 1u);
    const auto& m = platform.messages()[0];
    EXPECT_EQ(m.prompt, "No se encuentra el archivo '" + sysPath() + "none.db'.\n 3024");
    EXPECT_EQ(m.title, "Error de Conección");
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.icon(), 0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", iniPath()), sysPath() + "QZ512.MDW");
}

}  // namespace
