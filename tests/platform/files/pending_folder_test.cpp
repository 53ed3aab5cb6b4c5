#include "platform/files/pending_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_fate.h"
#include "platform/files/file_table.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/temporary_file.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class PendingFolderTest : public ::testing::Test {
protected:

    // A file written and put to wait as `name`, held by `folder`.
    static void waitingFile(const files::PendingFolderHandle& folder, const std::string& name, std::string_view bytes) {
        files::TemporaryFile file(folder, name, files::TemporaryFile::Place::Waiting);
        ASSERT_EQ(::write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ASSERT_EQ(file.putInPlace().kind, files::FileFate::Kind::Placed);
    }

    TempDir temp;
    const fs::path& dir = temp.path();
};

// Leaves exactly `free` descriptors to open: every lower number is taken and
// the limit sits right above them.
void leaveDescriptors(int free) {
    int highest = 2;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (const dirent* e = ::readdir(d)) highest = std::max(highest, std::atoi(e->d_name));
        ::closedir(d);
    }
    while (true) {
        const int fd = ::dup(0);
        if (fd < 0 || fd > highest) {
            if (fd >= 0) ::close(fd);
            break;
        }
    }
    const rlimit limit{static_cast<rlim_t>(highest + 1 + free), static_cast<rlim_t>(highest + 1 + free)};
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// The run's file was swapped for another one before its move, and its bytes
// can neither be written into place nor put back to wait (no descriptor is
// left for a new file): it is lost, said as lost, and nothing waits.
TEST_F(PendingFolderTest, AFileThatCanNeitherLandNorWaitAgainIsLostNotWaiting) {
    EXPECT_EXIT(
        {
            const files::PendingFolderHandle folder(dir.string());
            waitingFile(folder, "00000001.PRN", "the report");
            const fs::path waiting = fs::path(folder.pendingPath()) / "00000001.PRN";
            fs::remove(waiting);
            std::ofstream(waiting) << "planted";
            leaveDescriptors(1);
            const files::FileFate fate = folder.moveOut("00000001.PRN", "00000001.PRN");
            const bool waits = fs::exists(waiting);
            std::exit(fate.kind == files::FileFate::Kind::Lost && fate.foreignRemoved && !waits &&
                              !fs::exists(dir / "00000001.PRN")
                          ? 0
                          : 1 + static_cast<int>(fate.kind));
        },
        ::testing::ExitedWithCode(0), "");
}

// A run out of descriptors is told by that cause (EMFILE, the language's 67),
// never as a device's failure (57): where the run's own bytes are written
// anew from the file it holds, and where a temporary swapped while it was
// written is written anew.
TEST_F(PendingFolderTest, ARunOutOfDescriptorsIsToldByThatCause) {
    EXPECT_EXIT(
        {
            const files::PendingFolderHandle folder(dir.string());
            waitingFile(folder, "00000001.PRN", "the report");
            fs::remove(fs::path(folder.pendingPath()) / "00000001.PRN");
            leaveDescriptors(1);
            const files::FileFate fate = folder.moveOut("00000001.PRN", "00000001.PRN");
            std::exit(fate.kind == files::FileFate::Kind::Lost ? fate.error : 1000);
        },
        ::testing::ExitedWithCode(EMFILE), "");
    EXPECT_EXIT(
        {
            files::FileTable files;
            std::string temporary;
            files.beforeTemporaryLock([&](const std::string& path) { temporary = path; });
            files.Open((dir / "R.txt").string(), files::FileTable::Mode::Output, 1);
            files.PrintLine(1, "the text");
            std::ofstream(dir / "planted") << "planted";
            fs::rename(dir / "planted", temporary);
            leaveDescriptors(0);
            try {
                files.Close(1);
            } catch (const files::FileFateError& e) {
                std::exit(e.number == 67 && e.fate.kind == files::FileFate::Kind::Lost ? e.cause : 1000 + e.number);
            }
            std::exit(2000);
        },
        ::testing::ExitedWithCode(EMFILE), "");
}

// Another run's waiting file is settled only once its writer has let go:
// while the writer holds it, it is neither moved nor removed.
TEST_F(PendingFolderTest, AnotherRunsFileIsLeftWhileItsWriterHoldsIt) {
    std::optional<files::PendingFolderHandle> writer(std::in_place, dir.string());
    waitingFile(*writer, "00000001.PRN", "held");
    waitingFile(*writer, "00000002.PRN", "held too");
    const files::PendingFolderHandle settler(dir.string());
    EXPECT_EQ(settler.moveOut("00000001.PRN", "00000001.PRN").kind, files::FileFate::Kind::Waits);
    EXPECT_FALSE(settler.removeWaiting("00000002.PRN").ok());
    EXPECT_TRUE(fs::exists(fs::path(settler.pendingPath()) / "00000001.PRN"));
    EXPECT_TRUE(fs::exists(fs::path(settler.pendingPath()) / "00000002.PRN"));
    EXPECT_FALSE(fs::exists(dir / "00000001.PRN"));
    // Its writer puts its own in place; the other, once let go, is settled.
    EXPECT_EQ(writer->moveOut("00000001.PRN", "00000001.PRN").kind, files::FileFate::Kind::Placed);
    writer.reset();
    EXPECT_EQ(settler.moveOut("00000002.PRN", "00000002.PRN").kind, files::FileFate::Kind::Placed);
    std::ifstream in(dir / "00000002.PRN");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "held too");
}


// A pending folder is made with the permission bits, setgid bit and group
// of the folder it is in, whatever the umask of the user who makes it: in a
// folder a group shares, every user of the group can write it.
TEST_F(PendingFolderTest, APendingFolderTakesItsFoldersPermissionsWhateverTheUmask) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
        mode_t umask;
    } cases[] = {
        {"shared by the group, setgid", 02775, 0, 022},
        {"shared by the group, a private umask", 02770, 0, 077},
        {"writable by the group, no setgid", 0770, 0, 022},
        {"the user's own", 0700, test_support::kFirstUser, 022},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directory(folder);
        ASSERT_TRUE(test_support::ShareWithGroup(folder, c.mode));
        ASSERT_EQ(::chown(folder.c_str(), c.owner, test_support::kSuiteGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, c.umask, [&] {
                      const files::PendingFolderHandle made(folder.string());
                      return 0;
                  }),
                  0);
        struct stat st{};
        ASSERT_EQ(::stat(files::PendingFolder(folder.string()).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
        EXPECT_EQ(st.st_uid, test_support::kFirstUser);
    }
}

// A group folder for the tests as other users: `name` in the test's folder,
// which they may pass through, owned by `owner`:`group` with `mode`.
fs::path groupFolder(const fs::path& dir, const std::string& name, mode_t mode, uid_t owner = 0,
                     gid_t group = test_support::kSuiteGroup) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = dir / name;
    fs::create_directory(folder);
    if (::chown(folder.c_str(), owner, group) != 0 || ::chmod(folder.c_str(), mode) != 0) return {};
    return folder;
}

// Everything in `folder` but its pending folder: what a making left.
std::vector<std::string> leftBeside(const fs::path& folder) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != files::kPendingFolderName) left.push_back(e.path().filename().string());
    return left;
}

// Whether `user` can put a file to wait in the pending folder of `folder`
// and move it into place.
int FilesThere(uid_t user, const fs::path& folder, const std::string& name) {
    return test_support::RunAsUser(user, 022, [&] {
        const files::PendingFolderHandle handle(folder.string());
        files::TemporaryFile file(handle, name, files::TemporaryFile::Place::Waiting);
        if (::write(file.fd(), "x", 1) != 1 || !file.putInPlace().inPlace()) return 1;
        return handle.moveOut(name, name).kind == files::FileFate::Kind::Placed ? 0 : 2;
    });
}

// A member whose run is stopped while it makes a pending folder, out of
// descriptors or killed, leaves no folder at its name but one with its
// folder's bits and group: every other member's run uses it, and what the
// stopped run left beside it is gone once its owner's next run has used
// the folder, also in a sticky folder, where no other member may remove it.
TEST_F(PendingFolderTest, APendingFolderAppearsWithItsFoldersBitsOrNotAtAll) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> run;
    } cases[] = {
        {"no descriptor left for the made folder",
         [](const fs::path& folder) {
             leaveDescriptors(1);
             const files::PendingFolderHandle handle(folder.string());
         }},
        {"killed between its making and its bits",
         [](const fs::path& folder) {
             const files::PendingFolderHandle handle(folder.string(),
                                                  [](const std::string&, files::MakeStep) { ::raise(SIGKILL); });
         }},
    };
    int n = 0;
    for (const mode_t mode : {02775, 03775}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(mode);
            const fs::path folder = groupFolder(dir, "RPT" + std::to_string(++n), mode);
            ASSERT_FALSE(folder.empty());
            test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                c.run(folder);
                return 0;
            });
            const fs::path pending = files::PendingFolder(folder.string());
            struct stat st{};
            if (::lstat(pending.c_str(), &st) == 0) {
                EXPECT_EQ(st.st_mode & 07777, 02775u);
                EXPECT_EQ(st.st_gid, test_support::kSuiteGroup);
            }
            EXPECT_EQ(FilesThere(test_support::kSecondUser, folder, "00000001.PRN"), 0);
            EXPECT_EQ(FilesThere(test_support::kFirstUser, folder, "00000002.PRN"), 0);
            std::vector<std::string> left = leftBeside(folder);
            std::sort(left.begin(), left.end());
            EXPECT_EQ(left, (std::vector<std::string>{"00000001.PRN", "00000002.PRN"}));
        }
    }
}

// A member who cannot give a pending folder the group of its folder (he
// owns the suite but is no member of its group) makes none, and is told
// which folder, which group and why: no folder of his own group stands in
// every member's way.
TEST_F(PendingFolderTest, APendingFolderThatCannotTakeItsFoldersGroupIsNotMadeAndSaid) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const gid_t othersGroup = test_support::kSuiteGroup + 99;
    const fs::path folder = groupFolder(dir, "RPT", 0770, test_support::kFirstUser, othersGroup);
    ASSERT_FALSE(folder.empty());
    const std::string pending = files::PendingFolder(folder.string());
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  try {
                      const files::PendingFolderHandle handle(folder.string());
                  } catch (const files::FileError& e) {
                      const std::string said = vb::DescribeError(e);
                      return e.number == 70 && e.path == pending && e.cause == EPERM &&
                                     said == "Permiso denegado al darle el grupo " + std::to_string(othersGroup) +
                                                 " de su carpeta"
                                 ? 0
                                 : 1;
                  }
                  return 2;
              }),
              0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(pending)));
    EXPECT_TRUE(leftBeside(folder).empty());
}

// In a sticky folder (members may not move or remove each other's files
// there), the pending folder is not sticky: a file one member left waiting
// is put in place by another member's settling. One an earlier run left
// sticky is mended by its owner's next run.
TEST_F(PendingFolderTest, AnyMembersSettlingMovesAWaitingFileInAStickyFolder) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const fs::path folder = groupFolder(dir, "RPT", 03775);
    ASSERT_FALSE(folder.empty());
    const fs::path pending = files::PendingFolder(folder.string());
    for (const bool leftSticky : {false, true}) {
        SCOPED_TRACE(leftSticky ? "a pending folder left sticky" : "a new pending folder");
        fs::remove_all(pending);
        if (leftSticky) {
            fs::create_directory(pending);
            ASSERT_EQ(::chown(pending.c_str(), test_support::kFirstUser, test_support::kSuiteGroup), 0);
            ASSERT_EQ(::chmod(pending.c_str(), 03775), 0);
        }
        ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                      const files::PendingFolderHandle writer(folder.string());
                      waitingFile(writer, "00000001.PRN", "the first member's");
                      return 0;
                  }),
                  0);
        struct stat st{};
        ASSERT_EQ(::stat(pending.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 02775u);
        EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                      const files::PendingFolderHandle settler(folder.string());
                      return settler.moveOut("00000001.PRN", "00000001.PRN").kind == files::FileFate::Kind::Placed ? 0 : 1;
                  }),
                  0);
        std::ifstream in(folder / "00000001.PRN");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the first member's");
        fs::remove(folder / "00000001.PRN");
    }
}

// In a sticky folder everyone may write (an office that opened its share
// to all), the pending folder stays sticky: nobody but its writer's runs
// moves a member's waiting file out, nor puts his own in its place.
TEST_F(PendingFolderTest, APendingFolderWhereEveryoneWritesStaysSticky) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const fs::path folder = groupFolder(dir, "RPT", 01777, 0, 0);
    ASSERT_FALSE(folder.empty());
    const fs::path pending = files::PendingFolder(folder.string());
    const fs::path waiting = pending / "00000001.PRN";
    ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  const files::PendingFolderHandle writer(folder.string());
                  waitingFile(writer, "00000001.PRN", "the member's");
                  return 0;
              }),
              0);
    struct stat st{};
    ASSERT_EQ(::stat(pending.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    EXPECT_EQ(test_support::RunAsUser(
                  test_support::kSecondUser, 022,
                  [&] {
                      if (::rename(waiting.c_str(), (folder / "moved").c_str()) == 0 || errno != EPERM) return 1;
                      const files::PendingFolderHandle settler(folder.string());
                      return settler.moveOut("00000001.PRN", "00000001.PRN").kind == files::FileFate::Kind::Waits ? 0 : 2;
                  },
                  test_support::Groups::OwnOnly),
              0);
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                  const files::PendingFolderHandle owner(folder.string());
                  return owner.moveOut("00000001.PRN", "00000001.PRN").kind == files::FileFate::Kind::Placed ? 0 : 1;
              }),
              0);
    std::ifstream in(folder / "00000001.PRN");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the member's");
}

// A waiting file that this run cannot open (another user's, readable only
// by its owner) is left to its owner's runs, which can tell whether its
// writer lives: it is neither moved, nor removed, nor taken for lost; so is
// that user's dead temporary. Its owner's next run moves it.
TEST_F(PendingFolderTest, AnotherUsersFileThatThisRunCannotOpenIsLeftToItsOwner) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = dir / "RPT";
    fs::create_directory(folder);
    ASSERT_TRUE(test_support::ShareWithGroup(folder));
    // The first user writes with a private umask and dies writing another.
    ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                  const files::PendingFolderHandle writer(folder.string());
                  waitingFile(writer, "00000001.PRN", "the first user's");
                  new files::TemporaryFile(writer, "00000002.PRN", files::TemporaryFile::Place::Waiting);
                  return 0;
              }),
              0);
    const fs::path pending = files::PendingFolder(folder.string());
    const auto waiting = [&] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(pending)) ++n;
        return n;
    };
    ASSERT_EQ(waiting(), 2u);
    // Made readable by their owner alone (the programs give them the
    // folder's bits; an older run or a hand did not).
    for (const auto& e : fs::directory_iterator(pending)) fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                  const files::PendingFolderHandle settler(folder.string());
                  settler.removeDeadTemporaries();
                  const files::FileFate fate = settler.moveOut("00000001.PRN", "00000001.PRN");
                  if (fate.kind != files::FileFate::Kind::Waits || fate.error != EACCES) return 1;
                  if (settler.removeWaiting("00000001.PRN").ok()) return 2;
                  return 0;
              }),
              0);
    EXPECT_EQ(waiting(), 2u);
    EXPECT_FALSE(fs::exists(folder / "00000001.PRN"));
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                  const files::PendingFolderHandle owner(folder.string());
                  owner.removeDeadTemporaries();
                  return owner.moveOut("00000001.PRN", "00000001.PRN").kind == files::FileFate::Kind::Placed ? 0 : 1;
              }),
              0);
    EXPECT_EQ(waiting(), 0u);
    std::ifstream in(folder / "00000001.PRN");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the first user's");
}

// A killed run's temporary in a shared pending folder, readable by its owner
// alone: another member cannot test its writer's lock, so he leaves it
// while it may be a living writer's, and removes it once it is unchanged
// long enough to be plainly a dead run's.
TEST_F(PendingFolderTest, AnotherMembersDeadTemporaryIsClearedOnceItIsOldEnough) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path folder = dir / "RPT";
    fs::create_directory(folder);
    ASSERT_TRUE(test_support::ShareWithGroup(folder));
    const fs::path pending = files::PendingFolder(folder.string());
    const struct Case {
        const char* what;
        time_t age;
        bool cleared;
    } cases[] = {
        {"fresh", 0, false},
        {"unchanged for nine minutes", 9 * 60, false},
        {"unchanged for eleven minutes", 11 * 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first user dies writing it (its writer's lock goes with him).
        ASSERT_EQ(test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                      const files::PendingFolderHandle writer(folder.string());
                      new files::TemporaryFile(writer, "00000001.PRN", files::TemporaryFile::Place::Waiting);
                      return 0;
                  }),
                  0);
        std::vector<fs::path> left;
        for (const auto& e : fs::directory_iterator(pending)) left.push_back(e.path());
        ASSERT_EQ(left.size(), 1u);
        fs::permissions(left[0], fs::perms::owner_read | fs::perms::owner_write);
        const struct timespec times[2] = {{::time(nullptr) - c.age, 0}, {::time(nullptr) - c.age, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, left[0].c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                      files::PendingFolderHandle(folder.string()).removeDeadTemporaries();
                      return 0;
                  }),
                  0);
        EXPECT_EQ(fs::exists(fs::symlink_status(left[0])), !c.cleared);
        fs::remove(left[0]);
    }
}

// Whatever another user does to a dead run's waiting file between the look
// at it and its open, or between the open and its move, nothing but that
// file with no other name stays in place: a pipe, a file swapped in, a file
// linked from outside never do; a folder with something in it goes back
// where it was found, its contents untouched; the outside file stays as it was.
TEST_F(PendingFolderTest, OnlyAnotherRunsOwnFileWithOneNameIsMovedIntoPlace) {
    const fs::path outside = dir / "outside.txt";
    enum class At { Open, Move };
    const struct Case {
        const char* name;
        At at;
        void (*plant)(const fs::path& waiting, const fs::path& outside);
    } cases[] = {
        {"a pipe swapped in before the open", At::Open,
         [](const fs::path& w, const fs::path&) {
             fs::remove(w);
             ASSERT_EQ(::mkfifo(w.c_str(), 0600), 0);
         }},
        {"a folder swapped in before the open", At::Open,
         [](const fs::path& w, const fs::path&) {
             fs::remove(w);
             fs::create_directories(w / "x");
         }},
        {"a link from outside made before the move", At::Move,
         [](const fs::path& w, const fs::path& o) { fs::create_hard_link(w, o); }},
        {"another file swapped in before the move", At::Move,
         [](const fs::path& w, const fs::path&) {
             fs::remove(w);
             std::ofstream(w) << "planted";
         }},
        {"a folder with something in it swapped in before the move", At::Move,
         [](const fs::path& w, const fs::path&) {
             fs::remove(w);
             fs::create_directories(w / "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            const files::PendingFolderHandle writer(dir.string());
            waitingFile(writer, "00000001.PRN", "the dead run's");
        }
        files::PendingFolderHandle settler(dir.string());
        const fs::path waiting = fs::path(settler.pendingPath()) / "00000001.PRN";
        auto plant = [&](const std::string&) { c.plant(waiting, outside); };
        if (c.at == At::Open) settler.beforeOpen(plant);
        else settler.beforeMove(plant);
        const files::FileFate fate = settler.moveOut("00000001.PRN", "00000001.PRN");
        EXPECT_FALSE(fate.inPlace());
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "00000001.PRN")));
        if (fs::exists(outside)) {
            EXPECT_EQ(fs::hard_link_count(outside), 1u);
        }
        if (fs::is_directory(waiting)) {
            EXPECT_TRUE(fs::exists(waiting / "x"));
        }
        fs::remove(outside);
    }
}

// Nothing at a report's name is ever moved over: whether the waiting file
// is the run's own, the run's own linked from outside, or another run's, an
// older file at the name keeps its bytes. What only the run wrote keeps
// waiting; what another name reaches is lost, its outside name untouched.
TEST_F(PendingFolderTest, AMoveNeverTakesTheNameOfAnOlderFile) {
    enum class Waiting { Own, OwnLinkedFromOutside, AnotherRuns };
    struct Case {
        const char* name;
        Waiting waiting;
        files::FileFate::Kind kind;
        int error;
    };
    const Case cases[] = {
        {"the run's own", Waiting::Own, files::FileFate::Kind::Waits, EEXIST},
        {"the run's own, linked from outside", Waiting::OwnLinkedFromOutside, files::FileFate::Kind::Lost, EMLINK},
        {"another run's", Waiting::AnotherRuns, files::FileFate::Kind::Waits, EEXIST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "00000001.PRN") << "older";
        const fs::path outside = dir / "outside";
        {
            const files::PendingFolderHandle writer(dir.string());
            waitingFile(writer, "00000001.PRN", "the report");
            const fs::path waiting = fs::path(writer.pendingPath()) / "00000001.PRN";
            if (c.waiting == Waiting::OwnLinkedFromOutside) fs::create_hard_link(waiting, outside);
            if (c.waiting != Waiting::AnotherRuns) {
                const files::FileFate fate = writer.moveOut("00000001.PRN", "00000001.PRN");
                EXPECT_EQ(fate.kind, c.kind);
                EXPECT_EQ(fate.error, c.error);
            }
        }
        if (c.waiting == Waiting::AnotherRuns) {
            const files::PendingFolderHandle settler(dir.string());
            const files::FileFate fate = settler.moveOut("00000001.PRN", "00000001.PRN");
            EXPECT_EQ(fate.kind, c.kind);
            EXPECT_EQ(fate.error, c.error);
        }
        std::ifstream in(dir / "00000001.PRN");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
        if (c.kind == files::FileFate::Kind::Waits) {
            std::ifstream waiting(fs::path(files::PendingFolder(dir.string())) / "00000001.PRN");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(waiting), {}), "the report");
        }
        if (c.waiting == Waiting::OwnLinkedFromOutside) {
            std::ifstream kept(outside);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the report");
        }
    }
}

// A link, a pipe or an empty folder at a waiting name that no run holds is
// nobody's report: the move removes it and says the file lost, so that no
// one is promised a placing that never comes; nothing is left there.
TEST_F(PendingFolderTest, SomethingThatIsNoFileAtAWaitingNameNoRunHoldsIsClearedAndLost) {
    const std::function<void(const fs::path&)> plants[] = {
        [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); },
        [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
        [](const fs::path& at) { fs::create_directory(at); },
    };
    for (const auto& plant : plants) {
        const files::PendingFolderHandle settler(dir.string());
        const fs::path waiting = fs::path(settler.pendingPath()) / "00000001.PRN";
        plant(waiting);
        const files::FileFate fate = settler.moveOut("00000001.PRN", "00000001.PRN");
        EXPECT_EQ(fate.kind, files::FileFate::Kind::Lost);
        EXPECT_TRUE(fate.foreignRemoved);
        EXPECT_FALSE(fs::exists(fs::symlink_status(waiting)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "00000001.PRN")));
    }
}

// A file that may take no name already taken (a document's) leaves a file,
// a link or a folder at that name as it is, and can take another name.
TEST_F(PendingFolderTest, PutInPlaceAsNeverTakesANameSomethingHas) {
    const std::function<void(const fs::path&)> plants[] = {
        [](const fs::path& at) { std::ofstream(at) << "someone's"; },
        [this](const fs::path& at) {
            std::ofstream(dir / "target") << "someone's";
            fs::create_symlink(dir / "target", at);
        },
        [](const fs::path& at) { fs::create_directories(at / "x"); },
    };
    for (const auto& plant : plants) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        plant(dir / "documento.pdf");
        const files::PendingFolderHandle handle(dir.string());
        files::TemporaryFile document(handle, "documento.pdf", files::TemporaryFile::Place::InFolder);
        ASSERT_EQ(::write(document.fd(), "%PDF", 4), 4);
        const files::FileFate fate = document.putInPlaceAs("documento.pdf");
        EXPECT_EQ(fate.kind, files::FileFate::Kind::Lost);
        EXPECT_EQ(fate.error, EEXIST);
        if (fs::is_directory(fs::symlink_status(dir / "documento.pdf"))) {
            EXPECT_TRUE(fs::exists(dir / "documento.pdf" / "x"));
        } else {
            std::ifstream in(dir / "documento.pdf");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's");
        }
        EXPECT_EQ(document.putInPlaceAs("documento-2.pdf").kind, files::FileFate::Kind::Placed);
        std::ifstream in(dir / "documento-2.pdf");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF");
    }
}

}  // namespace
