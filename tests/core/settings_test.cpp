#include "core/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "core/app_state.h"
#include "core/end_program.h"
#include "platform/db/database.h"
#include "platform/ini/profile.h"
#include "platform/files/account_names.h"
#include "tests/support/app_fixture.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

struct Message {
    std::string textValue, titleText;
};

void writeIniFile(const std::string& filePath, const std::string& lines) {
    std::ofstream(filePath, std::ios::binary) << "[Options]\r\n" << lines;
}

TEST(ReadConfigIni, ValuesAsTheProgramsUseThem) {
    TempDir dir;
    std::string ini = dir.file("QZ512.INI");
    struct Case {
        std::string lines;
        std::string sysPath, database, sysUser;
    } cases[] = {
        {"SysPath=/srv/suite/\r\nDBPath= /srv/datos/ \r\nDBName=base.db \r\nSysUser=ana\r\n",
         "/srv/suite/", "/srv/datos/base.db", "ana"},
        {"SysPath=  /srv/suite/  \r\nSysUser=  ana  \r\n", "/srv/suite/", "", "  ana  "},
        {"DBName=base.db\r\n", "", "base.db", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        writeIniFile(ini, c.lines);
        core::ConfigIni readBack = core::ReadConfigIni(ini);
        EXPECT_EQ(readBack.sysPath, c.sysPath) << c.lines;
        EXPECT_EQ(readBack.database, c.database) << c.lines;
        EXPECT_EQ(readBack.sysUser, c.sysUser) << c.lines;
    }
    core::ConfigIni nothing = core::ReadConfigIni(dir.file("absent.ini"));
    EXPECT_EQ(nothing.sysPath + nothing.database + nothing.sysUser, "");
}

TEST(ReadConfigIni, NamesDerivedFromTheSystemFolder) {
    struct Case {
        std::string sysPath, mdw, rpt, help;
    } cases[] = {
        {"/srv/suite/", "/srv/suite/QZ512.MDW", "/srv/suite/RPT", "/srv/suite/0938/decl938.hlp"},
        // Without its closing "/" the folder is used as it stands.
        {"/srv/suite", "/srv/suiteQZ512.MDW", "/srv/suiteRPT", "/srv/suite0938/decl938.hlp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::WorkgroupFile(c.sysPath), c.mdw);
        EXPECT_EQ(core::ReportsFolder(c.sysPath), c.rpt);
        EXPECT_EQ(core::HelpFilePath(c.sysPath), c.help);
    }
}

class Startup : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        database = sysPath() + "DATA/base.db";
        auto db = db::Database::create(database);
        db->executeScript("CREATE TABLE CAB (doc_id_d TEXT)");
        ini = iniPath();
    }

    core::Notice notice() {
        return [this](const std::string& t, const std::string& caption) { messageList.push_back({t, caption}); };
    }

    // Runs LeerIni and AbrirBase as the main window's load does; false when
    // the program was ended.
    bool start() {
        try {
            core::LeerIni(state(), ini, notice());
            core::AbrirBase(state(), ini, notice());
            return true;
        } catch (const core::EndProgram& endProgram) {
            EXPECT_EQ(endProgram.code, 1);
            return false;
        }
    }

    std::string database, ini;
    std::vector<Message> messageList;
};

TEST_F(Startup, ReadsTheStateOpensTheDatabaseAndRewritesSystemDB) {
    writeIniFile(ini, "SysPath= " + sysPath() + " \r\nDBPath=" + sysPath() + "DATA/ \r\nDBName= base.db\r\n"
                     "SysUser=  ana \r\nSystemDB=/old/QZ512.MDW\r\n");
    ASSERT_TRUE(start());
    EXPECT_TRUE(messageList.empty());
    EXPECT_EQ(state().gSysPath, sysPath());
    EXPECT_EQ(state().gBaseDatos, database);
    EXPECT_EQ(state().gDirRpt, sysPath() + "RPT");
    EXPECT_EQ(state().gUsuario, "ana");
    ASSERT_TRUE(state().gDB);
    EXPECT_TRUE(state().gDB->isOpen());
    EXPECT_EQ(std::filesystem::current_path().string() + "/", sysPath());
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", ini), sysPath() + "QZ512.MDW");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SysUser", "", ini), "  ana ");
}

// The INI in the user's own folder as a link to a file of the user's (a
// dotfiles folder) is read through the link, and a setting the start writes
// goes into the file it names, which keeps its bits; the link stays.
TEST_F(Startup, AnIniLinkedFromTheUsersOwnFolderIsFollowedAndWrittenWhereItPoints) {
    const std::filesystem::path dotfiles = dir.path() / "dotfiles";
    std::filesystem::create_directories(dotfiles);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dotfiles.c_str(), 0755), 0);
    const std::string real = (dotfiles / "QZ512.INI").string();
    writeIniFile(real, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    std::filesystem::create_symlink(real, ini);
    ASSERT_TRUE(start());
    EXPECT_TRUE(messageList.empty()) << messageList.front().textValue;
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", real), sysPath() + "QZ512.MDW");
    struct stat st{};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// An INI linked from a Windows folder others may write is not followed:
// the start ends, saying which link was refused and where it leads.
TEST_F(Startup, AnIniLinkedFromASharedWindowsFolderIsRefusedAndTheLinkSaid) {
    const std::filesystem::path dotfiles = dir.path() / "dotfiles";
    std::filesystem::create_directories(dotfiles);
    const std::string real = (dotfiles / "QZ512.INI").string();
    writeIniFile(real, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    std::filesystem::create_symlink(real, ini);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 0775), 0);
    EXPECT_FALSE(start());
    ASSERT_EQ(messageList.size(), 1u);
    EXPECT_EQ(messageList[0].textValue, "No se puede leer el archivo de configuración " + ini + ": " + ini +
                                            " es un enlace simbólico a " + real +
                                            ", y en una carpeta compartida no se sigue ningún enlace.");
    EXPECT_EQ(messageList[0].titleText, core::kSettingsTitle);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", real), "(none)");
}

// A setting that cannot be kept in the file a link of the user's own
// folder names is said naming that file, the one written, not the link.
TEST_F(Startup, ASettingThatCannotBeSavedThroughALinkNamesTheFileWritten) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const std::filesystem::path dotfiles = dir.path() / "dotfiles";
    std::filesystem::create_directories(dotfiles);
    const std::string real = (dotfiles / "QZ512.INI").string();
    writeIniFile(real, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    std::filesystem::create_symlink(real, ini);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 0755), 0);
    // The user's own, which the user may read but not write.
    ASSERT_EQ(::chmod(dotfiles.c_str(), 0555), 0);
    const std::string said = "No se pudo guardar el valor SystemDB en el archivo de configuración " + real +
                             ": Permiso denegado.";
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  if (!start()) return 1;
                  if (messageList.size() != 1) return 2;
                  return messageList.front().textValue == said ? 0 : 3;
              }),
              0);
    ::chmod(dotfiles.c_str(), 0755);
}

// A setting that cannot be kept (the INI in a folder its user may not
// write) is said with its cause; the start goes on.
TEST_F(Startup, ASettingThatCannotBeSavedIsSaidWithItsCause) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    // Everything the user's, but the INI and its folder, which the user reads only.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(windowsFolder().c_str(), 0, 0), 0);
    ASSERT_EQ(::chown(ini.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
    const std::string said = "No se pudo guardar el valor SystemDB en el archivo de configuración " + ini +
                             ": Permiso denegado.";
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  if (!start()) return 1;
                  if (messageList.size() != 1) return 2;
                  return messageList.front().textValue == said &&
                                 messageList.front().titleText == core::kSettingsTitle
                             ? 0
                             : 3;
              }),
              0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)");
}

// A co-user's INI that all may read, in a sticky Windows folder the group
// shares: the setting is not saved, and the message says whose file kept it
// beside its cause.
TEST_F(Startup, ASettingKeptByAStickyFolderForItsOwnerNamesHim) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(windowsFolder().c_str(), 0, test_support::kSuiteGroup), 0);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 03775), 0);
    ASSERT_EQ(::chown(ini.c_str(), test_support::kSecondUser, test_support::kSuiteGroup), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0644), 0);
    const std::string said = "No se pudo guardar el valor SystemDB en el archivo de configuración " + ini +
                             ": Permiso denegado (el archivo es de " + files::UserName(test_support::kSecondUser);
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  if (!start()) return 1;
                  if (messageList.size() != 1) return 2;
                  return messageList.front().textValue.starts_with(said) ? 0 : 3;
              }),
              0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)");
}

TEST_F(Startup, NoSysUserGivesAnEmptyUser) {
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(state().gUsuario, "");
}

TEST_F(Startup, DatabaseFailuresEndTheProgramWithTheirMessage) {
    struct Case {
        std::string dbName;
        std::string message;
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
        messageList.clear();
        writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=" + c.dbName + "\r\n");
        EXPECT_FALSE(start());
        ASSERT_EQ(messageList.size(), 1u);
        EXPECT_EQ(messageList[0].textValue, c.message);
        EXPECT_EQ(messageList[0].titleText, "Error de Conección");
        EXPECT_FALSE(state().gDB);
    }
}

TEST_F(Startup, DatabaseHeldByAnotherProcessShowsBaseBloqueada) {
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<db::Database> other;
        char c = 1;
        try {
            other = db::Database::open(database);
            other->executeScript("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
            c = 0;
        } catch (...) {
        }
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c = 1;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 0);
    bool started = start();
    (void)!write(release[1], &c, 1);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(started);
    ASSERT_EQ(messageList.size(), 1u);
    EXPECT_EQ(messageList[0].textValue, " 3051- Base esta bloqueda");
    EXPECT_EQ(messageList[0].titleText, "Error de Conección");
}

// A journal another member left over a database he may not write blocks
// it, never rolled into it: the fixed words are followed by that file and
// whose it is.
TEST_F(Startup, AJournalThatBlocksTheDatabaseIsNamedWithItsOwner) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        ASSERT_EQ(::lchown(entry.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chown(dir.path().c_str(), test_support::kFirstUser, test_support::kFirstUser), 0);
    ASSERT_EQ(::chmod(windowsFolder().c_str(), 0755), 0);
    // Unfinished, the other member's alone.
    const std::string journal = database + "-journal";
    std::ofstream(journal, std::ios::binary) << std::string(4096, '\xd9');
    ASSERT_EQ(::chown(journal.c_str(), test_support::kSecondUser, test_support::kSecondUser), 0);
    ASSERT_EQ(::chmod(journal.c_str(), 0600), 0);
    const std::string said = " 3051- Base esta bloqueda\nNo se usa el diario de la base de datos, '" + journal +
                             "', que es del usuario 46902 y del grupo 46902: puede escribir en él quien no puede "
                             "escribir en la base de datos, y lo que tuviera se pondría en ella. Quien administre la "
                             "carpeta debe revisarlo y quitarlo.";
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  if (start()) return 1;
                  if (messageList.size() != 1) return 2;
                  return messageList.front().textValue == said && messageList.front().titleText == "Error de Conección"
                             ? 0
                             : 3;
              }),
              0);
}

TEST_F(Startup, MissingSystemFolderIsReportedAndNothingIsWritten) {
    struct Case {
        std::string lines;
    } cases[] = {
        {""},                                                  // INI without the keys
        {"SysPath=   \r\n"},                                   // only blanks
        {"SysPath=" + dir.file("nowhere") + "/\r\n"},          // no such folder
        {"SysPath=" + database + "\r\n"},                     // a file, not a folder
    };
    for (const auto& c : cases) {
        messageList.clear();
        writeIniFile(ini, c.lines);
        std::ifstream before(ini, std::ios::binary);
        std::string bytesBefore((std::istreambuf_iterator<char>(before)), {});
        EXPECT_FALSE(start()) << c.lines;
        ASSERT_EQ(messageList.size(), 1u);
        EXPECT_EQ(messageList[0].titleText, "Error de Configuración");
        std::ifstream after(ini, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytesBefore);
    }
}

// The folders' names are glued to SysPath: a relative one, or one without
// its closing "/", is refused before SystemDB is written or the database
// opened, with the one message both programs give.
TEST_F(Startup, ARelativeOrUnclosedSysPathIsRefusedBeforeAnythingIsWritten) {
    const std::string suite = sysPath().substr(0, sysPath().size() - 1);
    const std::string which = " (SysPath del archivo " + ini + ")";
    struct Case {
        std::string sysPath, message;
    } cases[] = {
        {suite, "La carpeta del sistema \"" + suite + "\"" + which + " debe terminar con \"/\"."},
        {"suite/", "La carpeta del sistema \"suite/\"" + which + " no es una ruta completa: debe empezar con \"/\"."},
        {"./suite/", "La carpeta del sistema \"./suite/\"" + which +
                         " no es una ruta completa: debe empezar con \"/\"."},
        {"suite", "La carpeta del sistema \"suite\"" + which + " no es una ruta completa: debe empezar con \"/\"."},
    };
    // Run from the suite's parent folder, so that the relative names name a
    // real folder.
    const std::filesystem::path preview = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(suite).parent_path());
    for (const auto& c : cases) {
        messageList.clear();
        writeIniFile(ini, "SysPath=" + c.sysPath + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
        EXPECT_FALSE(start()) << c.sysPath;
        ASSERT_EQ(messageList.size(), 1u);
        EXPECT_EQ(messageList[0].textValue, c.message);
        EXPECT_EQ(messageList[0].titleText, "Error de Configuración");
        EXPECT_FALSE(state().gDB) << c.sysPath;
        EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)") << c.sysPath;
        EXPECT_EQ(core::ProblemSysPath(c.sysPath, ini), c.message);
    }
    std::filesystem::current_path(preview);
    EXPECT_EQ(core::ProblemSysPath(sysPath(), ini), "");
    EXPECT_EQ(core::ProblemSysPath("", ini), "");  // explained by its cause instead
}

TEST_F(Startup, AnEmptySysPathIsExplainedByItsCause) {
    const std::string folder = dir.file("carpeta.ini"), fifoPath = dir.file("tuberia.ini");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);
    writeIniFile(ini, "DBPath=" + sysPath() + "DATA/\r\n");
    struct Case {
        std::string iniFilePath, message;
    } cases[] = {
        {dir.file("ninguno.ini"), "No se encontró el archivo de configuración " + dir.file("ninguno.ini") + "."},
        {fifoPath, "No se puede leer el archivo de configuración " + fifoPath +
                      ": no es un archivo común o no tiene permiso para leerlo."},
        {folder, "En lugar del archivo de configuración " + folder + " hay una carpeta."},
        {ini, "No se encontró la carpeta del sistema: falta el valor SysPath en la sección [Options] del archivo " +
                  ini + "."},
    };
    for (const auto& c : cases) {
        messageList.clear();
        ini = c.iniFilePath;
        EXPECT_FALSE(start()) << c.iniFilePath;
        ASSERT_EQ(messageList.size(), 1u);
        EXPECT_EQ(messageList[0].textValue, c.message);
        EXPECT_EQ(messageList[0].titleText, "Error de Configuración");
    }
    // Nothing was written in place of a missing file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ninguno.ini")));
}

// While it lives, the lowest free descriptor is the limit: no new one can
// be had. The limit is given back however the test ends.
struct NoFreeDescriptor {
    NoFreeDescriptor() {
        if (getrlimit(RLIMIT_NOFILE, &own) != 0) return;
        const int lowest = ::dup(0);
        if (lowest < 0) return;
        ::close(lowest);
        struct rlimit low = own;
        low.rlim_cur = static_cast<rlim_t>(lowest);
        set = setrlimit(RLIMIT_NOFILE, &low) == 0;
    }
    ~NoFreeDescriptor() {
        if (set) setrlimit(RLIMIT_NOFILE, &own);
    }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;
    struct rlimit own{};
    bool set = false;
};

// With no descriptor left for the INI file, the start says so: the file
// itself is as readable as ever.
TEST_F(Startup, AnIniFileReadWithoutAFreeDescriptorSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' checks open descriptors of their own (a pipe to probe
    // memory), and report a fault of theirs when none is left.
    GTEST_SKIP() << "no descriptor can be kept from the sanitizers' own checks";
#endif
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    bool started = true;
    {
        NoFreeDescriptor none;
        ASSERT_TRUE(none.set);
        messageList.clear();
        started = start();
    }
    EXPECT_FALSE(started);
    ASSERT_EQ(messageList.size(), 1u);
    EXPECT_EQ(messageList[0].textValue, "No se puede leer el archivo de configuración " + ini + ": Demasiados archivos abiertos.");
}

// A database opened with no descriptor left is named with that cause.
TEST_F(Startup, ADatabaseOpenedWithoutAFreeDescriptorIsNamed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "no descriptor can be kept from the sanitizers' own checks";
#endif
    bool ended = false;
    {
        NoFreeDescriptor none;
        ASSERT_TRUE(none.set);
        messageList.clear();
        try {
            core::AbrirBase(database, sysPath(), false, ini, notice());
        } catch (const core::EndProgram&) {
            ended = true;
        }
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(messageList.size(), 1u);
    EXPECT_EQ(messageList[0].textValue,
              "No se pudo abrir el archivo '" + database + "': Demasiados archivos abiertos.\n 67");
}

// The system folder entered is the one judged a folder: another folder, or
// a link to one, put at its name after it was opened is not entered.
TEST_F(Startup, TheSystemFolderEnteredIsTheOneOpened) {
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\n");
    const core::ConfigIni c = core::ReadConfigIni(ini);
    const std::string folder = sysPath().substr(0, sysPath().size() - 1), judged = folder + "-judged",
                      other = folder + "-other";
    std::filesystem::create_directory(other);
    for (const bool link : {false, true}) {
        struct stat opened{}, entered{};
        ASSERT_EQ(::stat(folder.c_str(), &opened), 0);
        core::SetSystemFolder(c, ini, notice(), [&] {
            std::filesystem::rename(folder, judged);
            if (link) std::filesystem::create_directory_symlink(other, folder);
            else std::filesystem::create_directory(folder);
        });
        EXPECT_TRUE(messageList.empty()) << link;
        ASSERT_EQ(::stat(".", &entered), 0);
        EXPECT_EQ(entered.st_ino, opened.st_ino) << link;
        std::filesystem::remove(folder);
        std::filesystem::rename(judged, folder);
    }
}

TEST_F(Startup, ReceiptVariantWritesNothingIntoTheIniFile) {
    writeIniFile(ini, "SysPath=" + sysPath() + "\r\nDBPath=" + sysPath() + "DATA/\r\nDBName=base.db\r\nSysUser= ana \r\n");
    core::ConfigIni c = core::ReadConfigIni(ini);
    core::SetSystemFolder(c, ini, notice());
    auto db = core::AbrirBase(c.database, c.sysPath, false, ini, notice());
    EXPECT_TRUE(db && db->isOpen());
    EXPECT_EQ(c.sysUser, " ana ");
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "(none)", ini), "(none)");
}

}  // namespace

namespace {

// The main window's own calls: the INI file of the Windows folder, the
// message through the platform with an OK button and no icon.
class ProgramStartup : public test_support::AppFixture<> {};

TEST_F(ProgramStartup, WindowsFolderIniAndPlatformMessage) {
    writeIni({"SysPath=" + sysPath(), "DBPath=" + sysPath(), "DBName=none.db"});
    bool finished = false;
    try {
        core::LeerIni();
        core::AbrirBase();
    } catch (const core::EndProgram&) {
        finished = true;
    }

    EXPECT_TRUE(finished);
    ASSERT_EQ(platform.messages().size(), 1u);
    const auto& m = platform.messages()[0];
    EXPECT_EQ(m.prompt, "No se encuentra el archivo '" + sysPath() + "none.db'.\n 3024");
    EXPECT_EQ(m.title, "Error de Conección");
    EXPECT_EQ(m.buttons(), forms::vbOKOnly);
    EXPECT_EQ(m.icon(), 0);
    EXPECT_EQ(ini::GetPrivateProfileString("Options", "SystemDB", "", iniPath()), sysPath() + "QZ512.MDW");
}

}  // namespace
