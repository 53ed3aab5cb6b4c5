// Two runs that make a file to add to at once (the receipt's trace): the
// one whose exclusive create finds the file just made by the other adds to
// it as it is. The test program's own open stands in for the system's and
// plays the other run, making the file right before the create it names.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace {

// The path whose next exclusive create another run wins; "" for none.
std::string& createdFirst() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    static const auto next = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if ((flags & O_CREAT) && (flags & O_EXCL) && !createdFirst().empty() && createdFirst() == path) {
        createdFirst().clear();
        const int other = next(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (other >= 0) {
            const char line[] = "the other run\r\n";
            if (::write(other, line, sizeof line - 1) < 0) std::abort();
            ::close(other);
        }
    }
    return next(path, flags, mode);
}

namespace {

TEST(AppendRace, TheRunThatLosesTheCreateAddsToTheFileTheOtherMade) {
    TempDir temp;
    const std::string trace = (temp.path() / "Trace.txt").string();
    createdFirst() = trace;
    vb::FileTable files;
    ASSERT_NO_THROW(files.Open(trace, vb::FileTable::Mode::Append, 1));
    EXPECT_TRUE(createdFirst().empty());
    files.PrintLine(1, "this run");
    files.Close(1);
    std::ifstream in(trace, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the other run\r\nthis run\r\n");
}

}  // namespace
