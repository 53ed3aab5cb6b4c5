// A writer never waits on a lock it did not take: a new temporary that
// another run takes or removes before its writer holds it is given up for a
// new one, a bounded number of times. Each writer runs in a child process
// that an alarm ends, so a writer that waits fails its test, never hangs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/files/file_table.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"

namespace {

namespace fs = std::filesystem;

// Far longer than a writer takes; only a writer that waits meets it.
constexpr unsigned kGuardSeconds = 10;

void waitFor(pid_t pid, int* status = nullptr) {
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

// Runs `writer` in a child process that SIGALRM ends after kGuardSeconds;
// what it said, or how it ended.
std::string inGuardedChild(const std::function<std::string()>& writer) {
    int said[2];
    if (::pipe(said) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        ::alarm(kGuardSeconds);
        std::string text;
        try {
            text = writer();
        } catch (const std::exception& e) {
            text = std::string("unexpected: ") + e.what();
        }
        (void)!::write(said[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(said[1]);
    std::string text;
    char block[512];
    for (;;) {
        const ssize_t n = ::read(said[0], block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(block, static_cast<std::size_t>(n));
    }
    ::close(said[0]);
    int status = 0;
    waitFor(child, &status);
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return text;
}

// Other runs, each a process of its own, that get at a writer's new
// temporary before the writer holds it. Those that take its lock hold it
// until the writer lets them go, once its own file is in place.
class OtherRuns {
public:
    enum class Act { Take, Remove, MoveAwayAndReplace };

    OtherRuns() { (void)!::pipe(release_); }
    ~OtherRuns() { letGo(); }

    // Acts on the temporary at `path`; false when it could not.
    bool act(Act act, const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            char done = 'n';
            if (act == Act::Take) {
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) done = 'y';
            } else if (act == Act::Remove) {
                if (::unlink(path.c_str()) == 0) done = 'y';
            } else if (::rename(path.c_str(), (path + ".moved").c_str()) == 0) {
                std::ofstream(path) << "theirs";
                done = 'y';
            }
            (void)!::write(ready[1], &done, 1);
            ::close(ready[1]);
            // Holds what it took until the writer lets go, or ends.
            if (act == Act::Take) (void)!::read(release_[0], &done, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char done = 'n';
        const bool told = ::read(ready[0], &done, 1) == 1;
        ::close(ready[0]);
        pids_.push_back(pid);
        return told && done == 'y';
    }

    void letGo() {
        if (release_[1] >= 0) ::close(release_[1]);
        if (release_[0] >= 0) ::close(release_[0]);
        release_[0] = release_[1] = -1;
        for (pid_t pid : pids_) waitFor(pid);
        pids_.clear();
    }

private:
    int release_[2] = {-1, -1};
    std::vector<pid_t> pids_;
};

class LostTemporary : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lost_temporary_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string bytesOf(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> pendingNames() const {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(files::PendingFolder(dir.string())))
            all.insert(e.path().filename().string());
        return all;
    }

    // Writes "mine" into dir/a.PRN through the pending folder; the other
    // runs act on each new temporary for which `interferes(n)` (n from 1).
    // Says how it ended.
    std::string write(OtherRuns::Act act, const std::function<bool(int n)>& interferes) {
        return inGuardedChild([&] {
            OtherRuns others;
            int made = 0;
            bool acted = true;
            std::string last;
            files::FileTable files;
            files.beforeTemporaryLock([&](const std::string& path) {
                last = path;
                if (interferes(++made)) acted = others.act(act, path) && acted;
            });
            std::string said;
            try {
                const files::PendingFolderHandle folder(dir.string());
                files.Open(folder, "a.PRN", files::TemporaryFile::Place::InFolder, 1);
                files.PrintLine(1, "mine");
                files.Close(1);
                said = "put, temporaries made: " + std::to_string(made);
            } catch (const files::FileError& e) {
                said = "error " + std::to_string(e.number) +
                       (e.path == last ? " naming the last temporary" : " naming " + e.path) +
                       ", temporaries made: " + std::to_string(made);
            }
            others.letGo();
            return said + (acted ? "" : ", another run could not act");
        });
    }

    fs::path dir;
};

// The first new temporary is lost to another run: the writer goes on at
// once with a new one (a run that took the lock still holds it when the
// file is in place) and leaves nothing of the lost one under its name.
TEST_F(LostTemporary, AWriterGoesOnAtOnceWithANewTemporary) {
    using Act = OtherRuns::Act;
    const struct Case {
        const char* name;
        Act act;
        std::size_t left;  // entries left in the pending folder: the other run's
    } cases[] = {
        {"its lock taken", Act::Take, 0},
        {"removed", Act::Remove, 0},
        {"moved away and another file put at its name", Act::MoveAwayAndReplace, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / ".pending");
        fs::remove(dir / "a.PRN");
        EXPECT_EQ(write(c.act, [](int n) { return n == 1; }), "put, temporaries made: 2");
        EXPECT_EQ(bytesOf(dir / "a.PRN"), "mine\r\n");
        EXPECT_EQ(pendingNames().size(), c.left);
        for (const std::string& name : pendingNames()) {
            if (!name.ends_with(".moved")) {
                EXPECT_EQ(bytesOf(dir / ".pending" / name), "theirs");
            }
        }
    }
}

// Every new temporary is lost: after the bound (16 temporaries, no more
// and no fewer) the writer fails, naming the temporary it lost last (not a
// folder that is there), and nothing is put at its target.
TEST_F(LostTemporary, AWriterThatLosesEveryTemporaryFailsSayingWhy) {
    for (const OtherRuns::Act act : {OtherRuns::Act::Take, OtherRuns::Act::Remove}) {
        SCOPED_TRACE(act == OtherRuns::Act::Take ? "taken" : "removed");
        EXPECT_EQ(write(act, [](int) { return true; }), "error 75 naming the last temporary, temporaries made: 16");
        EXPECT_FALSE(fs::exists(dir / "a.PRN"));
        EXPECT_TRUE(pendingNames().empty());
    }
}

}  // namespace
