#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/support/app_fixture.h"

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

// The receipt program's state: the report and TMP folders of the system
// folder, which is the current folder (the trace file lands there, as the
// start-up leaves it), and only the services the program has, message
// boxes and a clock fixed at 05/04/2001 09:08:07, with no form host.
class ReceiptFixture : public test_support::AppFixture<> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        state().gSysPath = sysPath();
        state().gRutaRpt = state().gSysPath + "RPT/";
        state().gRutaTmp = state().gSysPath + "TMP/";
        state().platform = nullptr;
        state().messageService = &platform;
        state().clockService = &platform;
        platform.setNow({2001, 4, 5, 9, 8, 7});
        fs::current_path(systemFolder());
    }

    fs::path systemFolder() const { return fs::path(sysPath()); }
    fs::path rpt(const std::string& nombre) const { return systemFolder() / "RPT" / nombre; }
};

}  // namespace receipt_test
