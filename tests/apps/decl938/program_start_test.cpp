// The real decl938 on the test's X display: it refuses to start without the
// host window and starts beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/desktop/x11_window_list.h"
#include "platform/ini/profile.h"
#include "suite/demo_suite.h"
#include "tests/apps/decl938/box_text.h"

extern char** environ;

namespace {

constexpr const char* kCaptionPrincipal =
    "938 Declaración Pago Anual Impuesto a la Renta 3ra. Categoría 2000 - v 1.1";

// A child process, ended and reaped when it goes out of scope.
class Process {
public:
    // Started in `folder` when one is given, else in the test's own.
    Process(const std::string& program, const std::vector<std::string>& environment, const std::string& folder = {}) {
        std::vector<std::string> env = environment;
        for (char** e = environ; *e; ++e) {
            std::string v(*e);
            bool replaced = false;
            for (const auto& own : environment)
                if (v.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0)
                    replaced = true;
            if (!replaced) env.push_back(v);
        }
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string arg0 = program;
        char* argv[] = {arg0.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() { finish(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool alive() {
        if (pid_ <= 0) return false;
        int estado = 0;
        if (waitpid(pid_, &estado, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }
    void finish() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int estado = 0;
        waitpid(pid_, &estado, 0);
        pid_ = -1;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool HasWindow(const std::string& titleText) {
    desktop::X11WindowList listControl;
    for (const auto& v : listControl.topLevelWindows())
        if (v.visible && v.title == titleText) return true;
    return false;
}

// Waits up to 15 seconds for a visible top-level window with the title.
bool WaitWindow(const std::string& titleText) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < limit) {
        if (HasWindow(titleText)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class Decl938Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under xvfb-run";
        char pattern[] = "/tmp/decl938-programa-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const std::string runtime = dir_ + "/run";
        std::filesystem::create_directories(runtime);
        chmod(runtime.c_str(), 0700);
        suite_ = suite::WriteSuiteDemo(dir_ + "/suite", dir_ + "/win");
        environment_ = {"WINDIR=" + dir_ + "/win", "XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=xcb"};
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string readIni() const {
        std::ifstream ini(suite_.iniFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    }

    // The main window shows before it reads the configuration, so the INI
    // file may take a moment longer to hold the key.
    bool waitInIni(const std::string& textValue) const {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < limit) {
            if (readIni().find(textValue) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string dir_;
    suite::SuiteDemo suite_;
    std::vector<std::string> environment_;
};

TEST_F(Decl938Program, RefusesToStartWithoutTheHostWindow) {
    ASSERT_FALSE(HasWindow("Velmora"));
    Process program(DECL938_PROGRAM, environment_);
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(WaitWindow("Error al ejecutar el módulo"));
    EXPECT_FALSE(HasWindow(kCaptionPrincipal));
    EXPECT_EQ(readIni().find("SystemDB"), std::string::npos);
}

TEST_F(Decl938Program, StartsBesideTheHostAndWritesSystemDB) {
    Process host(VELMORA_HOST_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow("Velmora"));
    Process program(DECL938_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow(kCaptionPrincipal));
    EXPECT_TRUE(program.alive());
    EXPECT_TRUE(waitInIni("SystemDB=" + suite_.sysPath + "QZ512.MDW"));
}

// A relative WINDIR names the folder from where the program was started,
// for the read of the INI file and for the write of SystemDB alike: not
// another folder of that name in the system folder, where the program
// works, which a co-user may have made.
TEST_F(Decl938Program, ARelativeWindowsFolderIsTheOneNamedFromTheStartFolder) {
    Process host(VELMORA_HOST_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow("Velmora"));
    const std::string planted = suite_.sysPath + "win";
    std::filesystem::create_directories(planted);
    std::ofstream(planted + "/QZ512.INI", std::ios::binary) << "[Options]\r\nSysPath=" << suite_.sysPath << "\r\n";
    std::vector<std::string> environment = environment_;
    for (std::string& v : environment)
        if (v.starts_with("WINDIR=")) v = "WINDIR=win";
    Process program(DECL938_PROGRAM, environment, dir_);
    ASSERT_TRUE(WaitWindow(kCaptionPrincipal));
    EXPECT_TRUE(waitInIni("SystemDB=" + suite_.sysPath + "QZ512.MDW"));
    std::ifstream other(planted + "/QZ512.INI", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}).find("SystemDB"), std::string::npos);
    EXPECT_FALSE(HasWindow("Error de Configuración"));
}

}  // namespace

namespace {

// A single-instance lock that cannot be made is an error of its own, not
// "already running" (whose box has the program's title).
TEST_F(Decl938Program, ALockThatCannotBeMadeIsNoSecondCopy) {
    Process host(VELMORA_HOST_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow("Velmora"));
    const std::string home = dir_ + "/casa";
    std::ofstream(home) << "x";
    std::vector<std::string> environment = environment_;
    for (std::string& v : environment)
        if (v.starts_with("XDG_RUNTIME_DIR=")) v = "XDG_RUNTIME_DIR=";
    environment.push_back("HOME=" + home);
    environment.push_back("XDG_CACHE_HOME=");
    // Qt, finding no runtime folder, makes one in the temporary folder:
    // this test's own, removed with it.
    const std::string temporary = dir_ + "/tmp";
    std::filesystem::create_directories(temporary);
    environment.push_back("TMPDIR=" + temporary);
    Process program(DECL938_PROGRAM, environment);
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(WaitWindow("Error al ejecutar el módulo"));
    EXPECT_FALSE(HasWindow("Declaración Pago Anual Impuesto a la Renta"));
    EXPECT_FALSE(HasWindow(kCaptionPrincipal));
}

}  // namespace

namespace {

// A SysPath without its closing "/" would glue every folder's name to the
// last one: the program refuses it before it writes anything.
TEST_F(Decl938Program, ASysPathWithoutItsClosingSeparatorIsRefused) {
    Process host(VELMORA_HOST_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow("Velmora"));
    const std::string noBar = suite_.sysPath.substr(0, suite_.sysPath.size() - 1);
    ini::WritePrivateProfileString("Options", "SysPath", noBar, suite_.iniFile);
    Process program(DECL938_PROGRAM, environment_);
    ASSERT_TRUE(program.started());
    EXPECT_TRUE(WaitWindow("Error de Configuración"));
    EXPECT_EQ(readIni().find("SystemDB"), std::string::npos);
}

}  // namespace

namespace {

// A registered report whose waiting file another user replaced by a link:
// the program removes it at its start, beside its main window a box says
// which report stays without its file (its text read back as a user copies
// it), and Enter, a keyboard user's answer, closes the box with the program
// going on.
TEST_F(Decl938Program, AtTheStartABoxSaysWhatTheSettlingRemovedAndEnterClosesIt) {
    {
        auto db = db::Database::open(suite_.database);
        db->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d)"
                    " VALUES ('RPJ001', '000001', '00000001.PRN', '2001-01-01 00:00:00', 'DEMO', 6, '1')");
    }
    const std::filesystem::path pending = suite_.sysPath + "RPT/.pending";
    std::filesystem::create_directories(pending);
    std::filesystem::create_symlink("/etc/hostname", pending / "00000001.PRN");
    Process host(VELMORA_HOST_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow("Velmora"));
    Process program(DECL938_PROGRAM, environment_);
    ASSERT_TRUE(WaitWindow(kCaptionPrincipal));
    const char* boxTitle = "Declaración Pago Anual Impuesto a la Renta";
    ASSERT_TRUE(WaitWindow(boxTitle));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pending / "00000001.PRN")));
    EXPECT_EQ(box_text::SelectedText(boxTitle),
              "Estos archivos de reportes registrados no están en su lugar como debían:\n" +
                  (pending / "00000001.PRN").string() + " no era el archivo de este reporte y se eliminó; " +
                  suite_.sysPath + "RPT/00000001.PRN no se pudo escribir: su reporte queda registrado sin él.");
    ASSERT_EQ(std::system("xdotool key Return"), 0);
    bool closed = false;
    for (int i = 0; i < 100 && !closed; ++i) {
        closed = !HasWindow(boxTitle);
        if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(HasWindow(kCaptionPrincipal));
    EXPECT_TRUE(program.alive());
}

}  // namespace

namespace {

// Run with at most `limit` open files, to its end: its exit status (-1 when
// it never ended by itself in 30 seconds) and what it wrote on standard error.
struct Ended {
    int status = -1;
    std::string errors;
};
Ended RunWithFileLimit(const std::vector<std::string>& environment, rlim_t limit) {
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string arg0 = DECL938_PROGRAM;
    char* argv[] = {arg0.data(), nullptr};
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 2);
        // Only the standard three are handed on, whatever the test's runner
        // left open: the system's loader needs a file or two before the
        // program runs at all.
        for (int fd = 3; fd < 1024; ++fd) ::close(fd);
        const struct rlimit files{limit, limit};
        ::setrlimit(RLIMIT_NOFILE, &files);
        ::execve(arg0.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Ended ended;
    const auto limitTime = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limitTime - std::chrono::steady_clock::now());
        struct pollfd wait{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            timedOut = true;
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        ended.errors.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    if (timedOut) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return ended;
    }
    ::waitpid(pid, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

// Started with too few files it may open, the program ends at once with its
// own words on standard error, before any library needs a file and fails
// with words of its own or ends it.
TEST_F(Decl938Program, TooFewFilesToOpenAreSaidBeforeAnythingElse) {
    for (const rlim_t limit : {4, 8}) {
        SCOPED_TRACE(limit);
        const Ended ended = RunWithFileLimit(environment_, limit);
        EXPECT_EQ(ended.status, 1);
        EXPECT_EQ(ended.errors.rfind("decl938 no puede iniciarse: el límite de archivos abiertos es " +
                                         std::to_string(limit) + " y solo quedan ",
                                     0),
                  0u)
            << ended.errors;
        EXPECT_NE(ended.errors.find("Aumente el límite (ulimit -n) y vuelva a iniciarlo."), std::string::npos);
    }
}

}  // namespace
