#include "platform/desktop/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Runs tryAcquire in a child process: the lock must hold across processes.
bool acquiresInOtherProcess(const std::string& program) {
    pid_t pid = fork();
    if (pid == 0) {
        desktop::SingleInstance lock;
        _exit(lock.tryAcquire(program) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/single-instance-XXXXXX";
        folder = mkdtemp(pattern);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        saved = old ? old : "";
        hadOld = old != nullptr;
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(folder);
    }
    std::string folder, saved;
    bool hadOld = false;
};

TEST_F(SingleInstanceTest, SecondCopyFailsUntilTheFirstReleases) {
    desktop::SingleInstance first;
    ASSERT_TRUE(first.tryAcquire("decl938"));
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(acquiresInOtherProcess("decl938"));
    EXPECT_TRUE(acquiresInOtherProcess("acuse938"));  // another program, another lock
    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(acquiresInOtherProcess("decl938"));
}

TEST_F(SingleInstanceTest, LockGoesWithTheObject) {
    {
        desktop::SingleInstance lock;
        ASSERT_TRUE(lock.tryAcquire("decl938"));
        desktop::SingleInstance moved = std::move(lock);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(acquiresInOtherProcess("decl938"));
    }
    EXPECT_TRUE(acquiresInOtherProcess("decl938"));
}

TEST_F(SingleInstanceTest, LockFileLivesInTheRuntimeFolder) {
    std::string path = desktop::SingleInstance::lockPath("decl938");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(std::filesystem::path(desktop::SingleInstance::lockPath("decl938")).parent_path(),
              std::filesystem::temp_directory_path());
}

TEST_F(SingleInstanceTest, SymlinkInPlaceOfTheLockFileIsRefused) {
    std::string target = folder + "/elsewhere";
    std::filesystem::create_symlink(target, desktop::SingleInstance::lockPath("decl938"));
    desktop::SingleInstance lock;
    EXPECT_FALSE(lock.tryAcquire("decl938"));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SingleInstanceTest, NamesThatLeaveTheFolderAreRejected) {
    desktop::SingleInstance lock;
    for (const char* bad : {"", ".", "..", "../decl938", "a/b"})
        EXPECT_THROW(lock.tryAcquire(bad), std::invalid_argument) << bad;
}

}  // namespace
