/*
 * Tests the per-program lock that keeps a second copy of a program from running, proving it holds
 * across processes by forking a child that tries the same lock. The fixture points XDG_RUNTIME_DIR
 * at a fresh temporary folder and HOME at a home inside it, and clears XDG_CACHE_HOME, so every
 * lock lands in folders the test owns. The cases cover release and moves, which folder each
 * environment picks, the message given when the lock cannot be made, and names that would leave
 * the lock folder.
 */
#include "platform/desktop/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Runs tryAcquire in a child process: the lock must hold across processes.
bool acquiresInOtherProcess(const std::string& program) {
    // The child is a separate process, so a lock held by the parent counts as another program's;
    // _exit skips the parent's atexit handlers and static destructors, and exit code 0 means the
    // child got the lock.
    pid_t pid = fork();
    if (pid == 0) {
        desktop::SingleInstance lock;
        _exit(lock.tryAcquire(program) ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal, or exiting with any code but 0, counts as not having acquired
    // the lock.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Keeps an environment variable across a test that changes it.
class SavedVariable {
public:
    // had_ tells an unset variable from one set to an empty value, so the destructor restores
    // exactly what was there.
    explicit SavedVariable(const char* name) : name_(name) {
        const char* v = std::getenv(name);
        had_ = v != nullptr;
        if (had_) value_ = v;
    }
    ~SavedVariable() {
        if (had_) setenv(name_, value_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string value_;
    bool had_ = false;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; TearDown
        // removes the folder and everything in it.
        char pattern[] = "/tmp/single-instance-XXXXXX";
        folder = mkdtemp(pattern);
        home = folder + "/home";
        std::filesystem::create_directories(home);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Members are built before SetUp changes the environment and destroyed after TearDown, so they
    // save and restore the caller's values; TMPDIR is saved because one test sets it.
    SavedVariable runtime{"XDG_RUNTIME_DIR"}, homeVar{"HOME"}, cache{"XDG_CACHE_HOME"}, tmpdir{"TMPDIR"};
    std::string folder, home;
};

// The message of the LockError that tryAcquire throws; "" when it throws none.
std::string lockErrorOf(const std::string& program) {
    try {
        desktop::SingleInstance lock;
        lock.tryAcquire(program);
    } catch (const desktop::LockError& e) {
        return e.what();
    }
    return "";
}

TEST_F(SingleInstanceTest, SecondCopyFailsUntilTheFirstReleases) {
    desktop::SingleInstance first;
    ASSERT_TRUE(first.tryAcquire("decl938"));
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(acquiresInOtherProcess("decl938"));
    // A different program name maps to a different lock file, so it is free while decl938 is held.
    EXPECT_TRUE(acquiresInOtherProcess("acuse938"));  // another program, another lock
    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(acquiresInOtherProcess("decl938"));
}

TEST_F(SingleInstanceTest, LockGoesWithTheObject) {
    {
        desktop::SingleInstance lock;
        ASSERT_TRUE(lock.tryAcquire("decl938"));
        // The moved-from object reports no lock, yet the lock stays held until `moved` is
        // destroyed at the end of the block.
        desktop::SingleInstance moved = std::move(lock);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(acquiresInOtherProcess("decl938"));
    }
    EXPECT_TRUE(acquiresInOtherProcess("decl938"));
}

TEST_F(SingleInstanceTest, LockFolderIsOneOnlyTheUserCanWrite) {
    namespace fs = std::filesystem;
    const std::string shared = folder + "/shared", foreign = folder + "/foreign";
    fs::create_directories(shared);
    // World-writable with the sticky bit, so the case whose runtime folder is `shared` must fall
    // back to the home cache.
    chmod(shared.c_str(), 01777);  // like /tmp
    fs::create_directories(foreign);
    const bool root = geteuid() == 0;
    // Only root can give a folder to uid 65534; without root the last case is just the
    // unset-runtime fallback again.
    if (root) {
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    }
    const std::string unset = "(unset)";
    // "(unset)" removes the variable, while "" sets it empty. Expected picks: a runtime folder
    // that exists and that only the user writes wins, even over a cache home; otherwise an
    // absolute XDG_CACHE_HOME plus /velmora; otherwise HOME/.cache/velmora.
    struct Case {
        std::string runtime, cacheHome;
        std::string folder;
    } cases[] = {
        {folder, unset, folder},
        {unset, unset, home + "/.cache/velmora"},
        {"", unset, home + "/.cache/velmora"},
        {shared, unset, home + "/.cache/velmora"},
        {folder, "/unused", folder},
        {unset, folder + "/cache", folder + "/cache/velmora"},
        {unset, "relative/cache", home + "/.cache/velmora"},
        {folder + "/absent", unset, home + "/.cache/velmora"},
        {root ? foreign : unset, unset, home + "/.cache/velmora"},
    };
    auto put = [&unset](const char* name, const std::string& value) {
        if (value == unset) unsetenv(name);
        else setenv(name, value.c_str(), 1);
    };
    for (const auto& c : cases) {
        put("XDG_RUNTIME_DIR", c.runtime);
        put("XDG_CACHE_HOME", c.cacheHome);
        const fs::path path = desktop::SingleInstance::lockPath("decl938");
        // The streamed environment labels which case failed.
        EXPECT_EQ(path, fs::path(c.folder) / "decl938.lock") << c.runtime << " " << c.cacheHome;
        struct stat st {};
        ASSERT_EQ(stat(c.folder.c_str(), &st), 0);
        // 022 masks the group and other write bits.
        EXPECT_EQ(st.st_mode & 022, 0u) << c.folder;  // nobody else writes there
    }
    // The folder made in the home is the user's alone.
    struct stat st {};
    ASSERT_EQ(stat((home + "/.cache/velmora").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, ASecondEnvironmentDoesNotMakeASecondLock) {
    // Without a runtime folder the lock no longer follows TMPDIR.
    unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::create_directories(folder + "/one");
    std::filesystem::create_directories(folder + "/two");
    setenv("TMPDIR", (folder + "/one").c_str(), 1);
    desktop::SingleInstance first;
    ASSERT_TRUE(first.tryAcquire("decl938"));
    setenv("TMPDIR", (folder + "/two").c_str(), 1);
    EXPECT_FALSE(acquiresInOtherProcess("decl938"));
}

TEST_F(SingleInstanceTest, ALockThatCannotBeMadeHasItsOwnMessage) {
    namespace fs = std::filesystem;
    const std::string prefix = "No se puede comprobar si el programa ya está en ejecución: ";
    // A symbolic link in place of the lock file is never followed.
    const std::string target = folder + "/elsewhere";
    fs::create_symlink(target, desktop::SingleInstance::lockPath("decl938"));
    EXPECT_EQ(lockErrorOf("decl938"), prefix + "no se pudo crear el archivo de bloqueo " + folder +
                                          "/decl938.lock (hay un enlace simbólico en su lugar).");
    // The link's target was never created, which shows the link was not followed.
    EXPECT_FALSE(fs::exists(target));

    // A folder in its place.
    fs::create_directory(folder + "/acuse938.lock");
    // rfind with position 0 is a prefix test; only the start of this message is compared.
    EXPECT_EQ(lockErrorOf("acuse938").rfind(prefix + "no se pudo crear el archivo de bloqueo", 0), 0u)
        << lockErrorOf("acuse938");

    // No runtime folder and a home in which no folder can be made.
    unsetenv("XDG_RUNTIME_DIR");
    std::ofstream(folder + "/file") << "x";
    // HOME names a regular file, so HOME/.cache/velmora cannot be made under it.
    setenv("HOME", (folder + "/file").c_str(), 1);
    EXPECT_EQ(lockErrorOf("decl938"), prefix + "no se pudo crear la carpeta " + folder +
                                          "/file/.cache/velmora (su carpeta no existe).");

    // A lock folder that others can write into is refused, not used.
    setenv("HOME", home.c_str(), 1);
    fs::create_directories(home + "/.cache/velmora");
    // A group- and world-writable lock folder makes tryAcquire throw instead of using it.
    chmod((home + "/.cache/velmora").c_str(), 0777);
    EXPECT_EQ(lockErrorOf("decl938"), prefix + "la carpeta " + home +
                                          "/.cache/velmora no es una carpeta propia que solo el usuario "
                                          "pueda modificar.");
}

TEST_F(SingleInstanceTest, NamesThatLeaveTheFolderAreRejected) {
    desktop::SingleInstance lock;
    // Each name is empty, names the folder or its parent, or contains a slash; all are rejected
    // with invalid_argument.
    for (const char* bad : {"", ".", "..", "../decl938", "a/b"})
        EXPECT_THROW(lock.tryAcquire(bad), std::invalid_argument) << bad;
}

}  // namespace
