// On a file system without unnamed files (a network share, say), a file
// made beside another (a journal, an aside copy) is made under a temporary
// name of its own and linked in: it appears with its bits and group all the
// same, and no temporary stays. The test program's own openat stands in for
// the system's and refuses every unnamed file.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <string>

#include "platform/files/companion_file.h"
#include "platform/files/unique_fd.h"
#include "tests/support/temp_dir.h"

extern "C" int openat(int folder, const char* path, int flags, ...) {
    static const auto next = reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    va_end(args);
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(folder, path, flags, mode);
}

namespace {

namespace fs = std::filesystem;

TEST(NoUnnamedFiles, ACompanionIsMadeUnderATemporaryNameWithItsBitsAndGroup) {
    TempDir dir;
    const fs::path like = dir.path() / "velmora.db";
    ASSERT_EQ(::close(::open(like.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0640)), 0);
    ASSERT_EQ(::chmod(like.c_str(), 0640), 0);
    struct stat likeSt{};
    ASSERT_EQ(::stat(like.c_str(), &likeSt), 0);
    const files::UniqueFd folder(::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const files::MadeCompanion made = files::MakeCompanionFile(folder.get(), "velmora.db-journal", likeSt);
    ASSERT_TRUE(made.ok()) << made.error;
    EXPECT_TRUE(made.fd.valid());
    struct stat st{};
    ASSERT_EQ(::lstat((dir.path() / "velmora.db-journal").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, likeSt.st_gid);
    EXPECT_EQ(st.st_nlink, 1u);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path() == like || e.path().filename() == "velmora.db-journal") << e.path();
    // Something standing at the name already is never replaced.
    const files::MadeCompanion again = files::MakeCompanionFile(folder.get(), "velmora.db-journal", likeSt);
    EXPECT_EQ(again.error, EEXIST);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(e.path() == like || e.path().filename() == "velmora.db-journal") << e.path();
}

}  // namespace
