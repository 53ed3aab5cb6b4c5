// The real decl938 on the test's X display: it refuses to start without the
// host window and starts beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/x11_window_list.h"
#include "platform/ini/profile.h"
#include "suite/demo_suite.h"

// Declared here so that the child's environment can be built from the test's own variables.
extern char** environ;

namespace {

// The main window's title, which must match a window's title exactly.
constexpr const char* kCaptionPrincipal =
    "938 Declaración Pago Anual Impuesto a la Renta 3ra. Categoría 2000 - v 1.1";

// A child process, ended and reaped when it goes out of scope.
class Proceso {
public:
    // The variables in `entorno` come first, then each variable of the test's own environment
    // whose name `entorno` does not set, so the test's values override the inherited ones.
    Proceso(const std::string& programa, const std::vector<std::string>& entorno) {
        std::vector<std::string> env = entorno;
        for (char** e = environ; *e; ++e) {
            std::string v(*e);
            bool reemplazada = false;
            // Compares the names including their '=': for "WINDIR=/x" the first seven characters
            // "WINDIR=" are compared, so "WINDIR=C:" is replaced but "WINDIRS=y" is kept.
            for (const auto& propia : entorno)
                if (v.compare(0, propia.find('=') + 1, propia, 0, propia.find('=') + 1) == 0)
                    reemplazada = true;
            if (!reemplazada) env.push_back(v);
        }
        std::vector<char*> envp;
        // The pointers point into `env`'s strings, which stay alive until posix_spawn has copied
        // them.
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string arg0 = programa;
        // The program's path is its only argument, as argv[0].
        char* argv[] = {arg0.data(), nullptr};
        // If the spawn fails, pid_ stays -1: iniciado() then reports false, and vivo() and
        // terminar() do nothing.
        if (posix_spawn(&pid_, programa.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
    }
    // Ending the child here means a failed ASSERT still leaves no program running on the display.
    ~Proceso() { terminar(); }
    // Copying is deleted so that one child is reaped only once.
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    bool vivo() {
        if (pid_ <= 0) return false;
        int estado = 0;
        // With WNOHANG this returns the pid only once the child has ended; it then reaps the child
        // and forgets the pid. While the child runs it returns 0.
        if (waitpid(pid_, &estado, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }
    void terminar() {
        if (pid_ <= 0) return;
        // SIGTERM is sent, then a blocking waitpid reaps the child so that no zombie is left.
        kill(pid_, SIGTERM);
        int estado = 0;
        waitpid(pid_, &estado, 0);
        pid_ = -1;
    }
    bool iniciado() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Lists the display's top-level windows anew on each call. A window counts only if it is visible
// and its title matches exactly.
bool HayVentana(const std::string& titulo) {
    desktop::X11WindowList lista;
    for (const auto& v : lista.topLevelWindows())
        if (v.visible && v.title == titulo) return true;
    return false;
}

// Waits up to 15 seconds for a visible top-level window with the title.
bool EsperarVentana(const std::string& titulo) {
    // Polls every 100 ms. steady_clock keeps the 15-second limit unaffected by changes to the wall
    // clock.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < limite) {
        if (HayVentana(titulo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class ProgramaDecl938 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getenv("DISPLAY"), nullptr) << "runs under xvfb-run";
        // mkdtemp fills in the XXXXXX in place, so `plantilla` then holds the created folder's
        // name.
        char plantilla[] = "/tmp/decl938-programa-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
        const std::string runtime = dir_ + "/run";
        std::filesystem::create_directories(runtime);
        // The XDG base directory spec wants the runtime folder to be accessible by its owner only.
        chmod(runtime.c_str(), 0700);
        // Writes the demo suite under dir_, with its Windows folder at dir_/win, which WINDIR
        // names below.
        suite_ = suite::EscribirSuiteDemo(dir_ + "/suite", dir_ + "/win");
        entorno_ = {"WINDIR=" + dir_ + "/win", "XDG_RUNTIME_DIR=" + runtime, "QT_QPA_PLATFORM=xcb"};
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing in TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string leerIni() const {
        // If the file is missing, the stream fails and the result is an empty string, so every
        // find on it fails.
        std::ifstream ini(suite_.archivoIni, std::ios::binary);
        return {std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    }

    // The main window shows before it reads the configuration, so the INI
    // file may take a moment longer to hold the key.
    bool esperarEnIni(const std::string& texto) const {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < limite) {
            if (leerIni().find(texto) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string dir_;
    suite::SuiteDemo suite_;
    std::vector<std::string> entorno_;
};

TEST_F(ProgramaDecl938, RefusesToStartWithoutTheHostWindow) {
    // A host window already on the display would defeat the premise of this test.
    ASSERT_FALSE(HayVentana("Velmora"));
    Proceso programa(DECL938_PROGRAM, entorno_);
    ASSERT_TRUE(programa.iniciado());
    EXPECT_TRUE(EsperarVentana("Error al ejecutar el módulo"));
    EXPECT_FALSE(HayVentana(kCaptionPrincipal));
    // A refused start never writes SystemDB into the INI file.
    EXPECT_EQ(leerIni().find("SystemDB"), std::string::npos);
}

TEST_F(ProgramaDecl938, StartsBesideTheHostAndWritesSystemDB) {
    // The host window must be visible before the program starts, since the program looks for it at
    // start-up.
    Proceso anfitrion(VELMORA_HOST_PROGRAM, entorno_);
    ASSERT_TRUE(EsperarVentana("Velmora"));
    Proceso programa(DECL938_PROGRAM, entorno_);
    ASSERT_TRUE(EsperarVentana(kCaptionPrincipal));
    EXPECT_TRUE(programa.vivo());
    // sysPath is joined directly to the file name, so it must end with its separator.
    EXPECT_TRUE(esperarEnIni("SystemDB=" + suite_.sysPath + "QZ512.MDW"));
}

}  // namespace

namespace {

// A single-instance lock that cannot be made is an error of its own, not
// "already running" (whose box has the program's title).
TEST_F(ProgramaDecl938, ALockThatCannotBeMadeIsNoSecondCopy) {
    Proceso anfitrion(VELMORA_HOST_PROGRAM, entorno_);
    ASSERT_TRUE(EsperarVentana("Velmora"));
    // HOME becomes a plain file and both XDG variables are empty, so neither a runtime, cache nor
    // home folder is usable for the lock.
    const std::string casa = dir_ + "/casa";
    std::ofstream(casa) << "x";
    std::vector<std::string> entorno = entorno_;
    for (std::string& v : entorno)
        if (v.starts_with("XDG_RUNTIME_DIR=")) v = "XDG_RUNTIME_DIR=";
    // Appended after entorno_'s entries; because it is named here, the constructor drops the
    // test's own HOME.
    entorno.push_back("HOME=" + casa);
    entorno.push_back("XDG_CACHE_HOME=");
    Proceso programa(DECL938_PROGRAM, entorno);
    ASSERT_TRUE(programa.iniciado());
    EXPECT_TRUE(EsperarVentana("Error al ejecutar el módulo"));
    // The "already running" box carries this title; its absence tells the two errors apart.
    EXPECT_FALSE(HayVentana("Declaración Pago Anual Impuesto a la Renta"));
    EXPECT_FALSE(HayVentana(kCaptionPrincipal));
}

}  // namespace

namespace {

// A SysPath without its closing "/" would glue every folder's name to the
// last one: the program refuses it before it writes anything.
TEST_F(ProgramaDecl938, ASysPathWithoutItsClosingSeparatorIsRefused) {
    Proceso anfitrion(VELMORA_HOST_PROGRAM, entorno_);
    ASSERT_TRUE(EsperarVentana("Velmora"));
    // Drops the last character, the closing separator: ".../suite/" becomes ".../suite".
    const std::string sinBarra = suite_.sysPath.substr(0, suite_.sysPath.size() - 1);
    // Written before the program starts, so it reads this value.
    ini::WritePrivateProfileString("Options", "SysPath", sinBarra, suite_.archivoIni);
    Proceso programa(DECL938_PROGRAM, entorno_);
    ASSERT_TRUE(programa.iniciado());
    EXPECT_TRUE(EsperarVentana("Error de Configuración"));
    EXPECT_EQ(leerIni().find("SystemDB"), std::string::npos);
}

}  // namespace
