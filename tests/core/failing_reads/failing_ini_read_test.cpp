// The device fails reads of the INI file (EIO): the start says it could not
// read the file and why, whether the failure comes once or every time, never
// that a value is missing. The test program's own read stands in for the
// system's and fails the reads of that one file it is told to.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "core/end_program.h"
#include "core/settings.h"
#include "tests/support/app_fixture.h"

namespace {

// How many reads of `failing` still fail.
int failingReads = 0;
std::string failing;

std::string pathOf(int fd) {
    char buf[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    static const auto next = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(::dlsym(RTLD_NEXT, "read"));
    if (failingReads > 0 && pathOf(fd) == failing) {
        --failingReads;
        errno = EIO;
        return -1;
    }
    return next(fd, buffer, count);
}

namespace {

class FailingIniRead : public test_support::AppFixture<> {};

TEST_F(FailingIniRead, IsSaidAsAReadErrorWithItsCause) {
    const std::string ini = windowsFolder() + "/QZ512.INI";
    std::ofstream(ini, std::ios::binary) << "[Options]\r\nSysPath=" << sysPath() << "\r\nDBPath=" << sysPath()
                                         << "DATA/\r\nDBName=base.db\r\n";
    failing = ini;
    for (const int reads : {1, INT_MAX}) {
        SCOPED_TRACE(reads == 1 ? "a single read fails" : "every read fails");
        std::vector<std::string> said;
        failingReads = reads;
        bool ended = false;
        try {
            core::LeerIni(state(), ini, [&](const std::string& text, const std::string&) { said.push_back(text); });
        } catch (const core::EndProgram& end) {
            ended = end.code == 1;
        }
        failingReads = 0;
        EXPECT_TRUE(ended);
        EXPECT_EQ(said, std::vector<std::string>{"No se puede leer el archivo de configuración " + ini +
                                                 ": Error de E/S en el dispositivo."});
    }
}

}  // namespace
