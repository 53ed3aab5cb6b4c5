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

#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace {

// The path whose next exclusive create another run wins; "" for none.
std::string& createdFirst() {
    static std::string path;
    return path;
}

}  // namespace

namespace {

// Plays the other run when `name` is the file whose create it wins: makes
// it, with its line, right before this run's own create.
void otherRunCreatesFirst(int flags, const char* name) {
    static const auto next = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    if (!(flags & O_CREAT) || !(flags & O_EXCL) || createdFirst().empty()) return;
    const std::string path = createdFirst();
    if (path != name && std::filesystem::path(path).filename() != name) return;
    createdFirst().clear();
    const int other = next(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (other >= 0) {
        const char line[] = "the other run\r\n";
        if (::write(other, line, sizeof line - 1) < 0) std::abort();
        ::close(other);
    }
}

mode_t modeOf(int flags, va_list args) {
    return (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

// The file may be made by its path or by its name in its open folder.
extern "C" int open(const char* path, int flags, ...) {
    static const auto next = reinterpret_cast<int (*)(const char*, int, ...)>(::dlsym(RTLD_NEXT, "open"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    otherRunCreatesFirst(flags, path);
    return next(path, flags, mode);
}

extern "C" int openat(int folder, const char* name, int flags, ...) {
    static const auto next = reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    otherRunCreatesFirst(flags, name);
    return next(folder, name, flags, mode);
}

namespace {

TEST(AppendRace, TheRunThatLosesTheCreateAddsToTheFileTheOtherMade) {
    TempDir temp;
    const std::string trace = (temp.path() / "Trace.txt").string();
    createdFirst() = trace;
    files::FileTable files;
    ASSERT_NO_THROW(files.Open(trace, files::FileTable::Mode::Append, 1));
    EXPECT_TRUE(createdFirst().empty());
    files.PrintLine(1, "this run");
    files.Close(1);
    std::ifstream in(trace, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the other run\r\nthis run\r\n");
}

}  // namespace
