#include "platform/files/folder_bits.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/pending_folder.h"
#include "platform/files/file_error.h"
#include "platform/files/file_words.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/unique_fd.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A report folder the suite's group shares, in a folder every user passes
// through, and the folder a run makes in it.
class FolderBitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
        fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        folder = temp.path() / "RPT";
        fs::create_directory(folder);
        ASSERT_TRUE(test_support::ShareWithGroup(folder));
        parent.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(parent.valid());
    }

    // Everything in the report folder but the folder made: what a making left.
    std::vector<std::string> leftBeside() const {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename() != kName) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        return left;
    }

    // The folder made, under its name, with the group folder's bits.
    void expectMadeWhole(const files::MadeFolder& made) const {
        EXPECT_TRUE(made.ok()) << made.error;
        ASSERT_TRUE(made.fd.valid());
        struct stat st{}, named{};
        ASSERT_EQ(::fstat(made.fd.get(), &st), 0);
        ASSERT_EQ(::lstat((folder / kName).c_str(), &named), 0);
        EXPECT_TRUE(files::SameFile(st, named));
        EXPECT_EQ(named.st_mode & 07777, 02775u);
        EXPECT_EQ(named.st_gid, test_support::kSuiteGroup);
        EXPECT_EQ(leftBeside(), std::vector<std::string>{});
    }

    static inline const std::string kName = "PDF";
    TempDir temp;
    fs::path folder;
    files::UniqueFd parent;
};

// Another run clears the dead temporaries of the folder it makes while a
// living maker holds its own: whoever clears, the maker's temporary stays
// under it, and the maker puts it in place.
TEST_F(FolderBitsTest, ALivingMakersTemporaryOutlivesEveryOtherRunsClearing) {
    const struct Case {
        const char* who;
        std::function<void()> clear;
    } cases[] = {
        {"a run of the maker's user", [&] { files::RemoveDeadFolderTemporaries(parent.get(), kName); }},
        {"another member, who cannot open it to test its lock",
         [&] {
             EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                           const files::UniqueFd at(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                           files::RemoveDeadFolderTemporaries(at.get(), kName);
                           return 0;
                       }),
                       0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        fs::remove_all(folder / kName);
        bool outlived = false;
        const files::MadeFolder made = files::MakeFolder(
            parent.get(), kName, files::Sticky::AsParent,
            [&](const std::string& temporary, files::MakeStep step) {
                if (step != files::MakeStep::Held) return;
                c.clear();
                outlived = fs::is_directory(fs::symlink_status(temporary));
            },
            folder.string());
        EXPECT_TRUE(outlived);
        expectMadeWhole(made);
    }
}

// What killed runs left is cleared by the next run, and only that: a
// temporary nobody holds that the clearing user can open, and another
// user's that cannot be opened once it is too old to be a maker's on its
// way; a fresh one of another user's stays for its owner's runs.
TEST_F(FolderBitsTest, DeadTemporariesAreClearedByTheNextRun) {
    const struct Case {
        const char* what;
        uid_t owner;
        time_t age;
        bool cleared;
    } cases[] = {
        {"the clearing user's own", test_support::kSecondUser, 0, true},
        {"another member's, fresh", test_support::kFirstUser, 0, false},
        {"another member's, an hour old", test_support::kFirstUser, 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dead = folder / ".PDF.abcdefghijkl.tmp";
        fs::create_directory(dead);
        ASSERT_EQ(::chown(dead.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(dead.c_str(), 0700), 0);
        const struct timespec times[2] = {{::time(nullptr) - c.age, 0}, {::time(nullptr) - c.age, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dead.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                      const files::UniqueFd at(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                      files::RemoveDeadFolderTemporaries(at.get(), kName);
                      return 0;
                  }),
                  0);
        EXPECT_EQ(fs::exists(dead), !c.cleared);
        fs::remove_all(dead);
    }
}

// A temporary taken for a dead run's and removed before its maker holds
// it, or once held before it is in place, is made again: the folder is
// made whole all the same.
TEST_F(FolderBitsTest, ATemporaryLostOnItsWayIsMadeAgain) {
    for (const files::MakeStep at : {files::MakeStep::Made, files::MakeStep::Held}) {
        SCOPED_TRACE(at == files::MakeStep::Made ? "before it is opened" : "once held");
        fs::remove_all(folder / kName);
        int lost = 0;
        const files::MadeFolder made = files::MakeFolder(
            parent.get(), kName, files::Sticky::AsParent,
            [&](const std::string& temporary, files::MakeStep step) {
                if (step == at && lost++ == 0) fs::remove(temporary);
            },
            folder.string());
        EXPECT_EQ(lost, 2);
        expectMadeWhole(made);
    }
}

// Another run makes the folder between this run's making and its rename:
// that folder, and what that run puts in it, stays; this run is told
// (EEXIST) and opens it, and nothing of its own is left beside it.
TEST_F(FolderBitsTest, AFolderAnotherRunMadeMeanwhileIsNeverReplaced) {
    struct stat theirs{};
    const files::MadeFolder made = files::MakeFolder(
        parent.get(), kName, files::Sticky::AsParent,
        [&](const std::string&, files::MakeStep step) {
            if (step != files::MakeStep::Held) return;
            fs::create_directory(folder / kName);
            ::lstat((folder / kName).c_str(), &theirs);
        },
        folder.string());
    EXPECT_FALSE(made.fd.valid());
    EXPECT_EQ(made.error, EEXIST);
    struct stat named{};
    ASSERT_EQ(::lstat((folder / kName).c_str(), &named), 0);
    EXPECT_TRUE(files::SameFile(named, theirs));
    EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// A maker outside the group of the folder it makes in: what his own group
// is left keeps no more than everyone and no setgid bit; a folder whose
// group or setgid bit cannot be what its folder gives is not made (or, one
// there already, not used), said with the group, unless the group adds
// nothing to what everyone may do; a file that takes its folder's group
// from the folder's setgid bit is made.
TEST_F(FolderBitsTest, AMakerOutsideTheFoldersGroupWidensNothing) {
    const gid_t othersGroup = test_support::kSuiteGroup + 99;
    const std::string group = std::to_string(othersGroup);
    const struct Case {
        const char* what;
        uid_t folderOwner;
        mode_t folderBits;
        std::function<void(const fs::path& in)> make;
        fs::path made;    // in the folder
        std::string said;  // "" when made
        mode_t bits;       // of what stands at `made` afterwards (0: nothing)
        gid_t gid;
    } cases[] = {
        {"a folder in a folder everyone writes",
         0, 02777,
         [](const fs::path& in) {
             if (const files::FolderOutcome made = files::MakeFolders((in / "PDF").string()); !made.ok()) throw files::FolderFailureOf(made);
         },
         "PDF", "", 0777, othersGroup},
        {"a folder in his own folder of another group, setgid",
         test_support::kFirstUser, 02770,
         [](const fs::path& in) {
             if (const files::FolderOutcome made = files::MakeFolders((in / "PDF").string()); !made.ok()) throw files::FolderFailureOf(made);
         },
         "PDF", "Permiso denegado al darle el bit setgid del grupo " + group + " de su carpeta", 0, 0},
        {"a file in his own folder of another group, setgid",
         test_support::kFirstUser, 02770,
         [](const fs::path& in) {
             bool made = false;
             const files::OpenedFile opened = files::OpenOrMakeRegularFile((in / "Trace.txt").string(), O_WRONLY, made);
             if (opened.error) throw files::FailureOf(opened, (in / "Trace.txt").string());
         },
         "Trace.txt", "", 0660, othersGroup},
        {"his pending folder of his own group, left there by an earlier run",
         test_support::kFirstUser, 02775,
         [](const fs::path& in) {
             const fs::path pending = files::PendingFolder(in.string());
             fs::create_directory(pending);
             if (::chown(pending.c_str(), static_cast<uid_t>(-1), ::getgid()) != 0 || ::chmod(pending.c_str(), 02775) != 0)
                 throw std::runtime_error("not planted");
             const files::PendingFolderHandle handle(in.string());
         },
         ".pending", "Permiso denegado al darle el grupo " + group + " de su carpeta", 0755, test_support::kFirstUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, othersGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderBits), 0);
        const fs::path at = folder / c.made;
        EXPECT_EQ(test_support::RunAsUser(
                      test_support::kFirstUser, 022,
                      [&] {
                          try {
                              c.make(folder);
                          } catch (const files::FileError& e) {
                              return vb::DescribeError(e) == c.said && e.path == at.string() ? 0 : 1;
                          }
                          return c.said.empty() ? 0 : 2;
                      },
                      test_support::Groups::OwnOnly),
                  0);
        struct stat st{};
        const bool there = ::lstat(at.c_str(), &st) == 0;
        EXPECT_EQ(there, c.bits != 0);
        if (there) {
            EXPECT_EQ(st.st_mode & 07777, c.bits);
            EXPECT_EQ(st.st_gid, c.gid);
        }
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path() != at) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

}  // namespace
