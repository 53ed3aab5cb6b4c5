#pragma once
// A suite on disk (INI file in its own Windows folder, an empty database with
// every table), a headless platform and a desktop with the host window, for
// the tests of start-up and the main window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/arranque.h"
#include "core/end_program.h"
#include "core/mdi_frm.h"
#include "platform/db/database.h"
#include "platform/desktop/window_list.h"
#include "suite/esquema.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace mdi_test {

// Remembers the pointer and whether the main window was visible at each
// message, so a test sees which step of the load had run.
class PlataformaPrueba : public forms::TestPlatform {
public:
    forms::MsgBoxResult msgBox(const std::string& prompt, int style,
                               const std::string& title) override {
        punteroEnMensaje.push_back(mousePointer());
        return TestPlatform::msgBox(prompt, style, title);
    }
    std::vector<int> punteroEnMensaje;
};

class SuiteEnDisco : public ::testing::Test {
protected:
    void SetUp() override {
        carpetaOriginal_ = std::filesystem::current_path();
        if (const char* w = getenv("WINDIR")) windirOriginal_ = w;
        sysPath_ = (dir_.path() / "suite").string() + "/";
        windows_ = (dir_.path() / "win").string();
        std::filesystem::create_directories(dir_.path() / "suite" / "DATA");
        std::filesystem::create_directories(windows_);
        setenv("WINDIR", windows_.c_str(), 1);
        {
            auto base = db::Database::create(sysPath_ + "DATA/suite.db");
            suite::CrearEsquema(*base);
        }
        EscribirIni({"SysPath=" + sysPath_, "DBPath=" + sysPath_ + "DATA/", "DBName=suite.db",
                     "SysUser=DEMO"});

        estado_ = std::make_unique<core::AppState>();
        estado_->platform = &plataforma_;
        core::install(estado_.get());
        ventanas_.windows = {{"Velmora", true}};
        entorno_.ventanas = &ventanas_;
        entorno_.otraInstancia = [this] {
            ++consultasInstancia_;
            return otraInstancia_;
        };
    }

    void TearDown() override {
        core::install(nullptr);
        estado_.reset();
        std::filesystem::current_path(carpetaOriginal_);
        if (windirOriginal_)
            setenv("WINDIR", windirOriginal_->c_str(), 1);
        else
            unsetenv("WINDIR");
    }

    void EscribirIni(const std::vector<std::string>& claves) {
        std::ofstream ini(rutaIni(), std::ios::binary | std::ios::trunc);
        ini << "[Options]\r\n";
        for (const auto& c : claves) ini << c << "\r\n";
    }
    std::string rutaIni() const { return windows_ + "/QZ512.INI"; }
    std::string leerIni() const {
        std::ifstream ini(rutaIni(), std::ios::binary);
        return {std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
    }

    // Starts the program as its entry point does.
    std::optional<int> arrancar() { return core::Arrancar(entorno_); }
    core::AppState& estado() { return *estado_; }
    core::MDIFrm& mdi() { return *estado_->mdiFrm; }

    TempDir dir_;
    std::string sysPath_, windows_;
    PlataformaPrueba plataforma_;
    desktop::FakeWindowList ventanas_;
    core::Entorno entorno_;
    bool otraInstancia_ = false;
    int consultasInstancia_ = 0;
    std::unique_ptr<core::AppState> estado_;

private:
    std::filesystem::path carpetaOriginal_;
    std::optional<std::string> windirOriginal_;
};

}  // namespace mdi_test
