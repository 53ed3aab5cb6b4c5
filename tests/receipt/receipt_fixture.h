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

inline std::string ReadBytes(const fs::path& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path& filePath, const std::string& bytes) {
    std::ofstream(filePath, std::ios::binary) << bytes;
}

inline fs::path TemporaryFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    return pattern;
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
    fs::path rpt(const std::string& nameText) const { return systemFolder() / "RPT" / nameText; }
};

}  // namespace receipt_test
