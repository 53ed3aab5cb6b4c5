#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/app_state.h"
#include "tests/support/test_platform.h"

namespace receipt_test {

namespace fs = std::filesystem;

inline std::string LeerBytes(const fs::path& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void EscribirBytes(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

inline fs::path CarpetaTemporal(const char* prefijo) {
    std::string plantilla = (fs::temp_directory_path() / (std::string(prefijo) + "_XXXXXX")).string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    return plantilla;
}

// A fresh application state with a scripted platform and a fixed clock, and
// the report and TMP folders of a system folder in a temporary folder.
class ReciboTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = CarpetaTemporal("recibo");
        fs::create_directories(dir / "RPT");
        fs::create_directories(dir / "TMP");
        estado.gSysPath = dir.string() + "/";
        estado.gRutaRpt = estado.gSysPath + "RPT/";
        estado.gRutaTmp = estado.gSysPath + "TMP/";
        estado.platform = &plataforma;
        plataforma.setNow({2001, 4, 5, 9, 8, 7});
        core::install(&estado);
        // The trace file lands in the current folder, as the start-up leaves it.
        previa = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        estado.archivos.CloseAll();
        core::install(nullptr);
        fs::current_path(previa);
        fs::remove_all(dir);
    }

    fs::path rpt(const std::string& nombre) const { return dir / "RPT" / nombre; }

    fs::path dir;
    fs::path previa;
    core::AppState estado;
    forms::TestPlatform plataforma;
};

}  // namespace receipt_test
