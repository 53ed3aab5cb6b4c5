// A file another member wrote in a sticky folder of the group: the folder
// keeps it from being replaced by anyone but its owner, so the next member
// writes it in place when its bits let him, whole or not at all, or is told
// whose file it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <cerrno>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/vb/file_fate.h"
#include "platform/vb/file_table.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/shared_files.h"
#include "tests/support/as_user.h"
#include "tests/support/private_mount.h"

namespace fs = std::filesystem;
using test_support::kFirstUser;
using test_support::kSecondUser;

namespace {

class WriteInPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
        char tmpl[] = "/tmp/write_in_place_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        suite = dir / "suite";
        fs::create_directory(suite);
        ASSERT_TRUE(test_support::ShareWithGroup(suite, 03775));
        file = suite / "Mens.txt";
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    static std::string bytesOf(const fs::path& at) {
        std::ifstream in(at, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static struct stat lookAt(const fs::path& at) {
        struct stat st{};
        ::lstat(at.c_str(), &st);
        return st;
    }
    // Writes `bytes` as the whole of the file the way every written file of
    // the programs is (an Output file put in place at its Close), as `user`:
    // the child's exit is 0 when it landed, 1 when the Close failed; the
    // failure's fate in `said` ("<errno> kept by <owner>", "half written").
    int writeAs(uid_t user, const std::string& bytes, std::string* said = nullptr) {
        // Where the child may write: the group's folder.
        const fs::path saidFile = suite / ("said-" + std::to_string(user) + ".txt");
        const int status = test_support::RunAsUser(user, 022, [&] {
            vb::FileTable files;
            try {
                files.Open(file.string(), vb::FileTable::Mode::Output, 1, vb::FileTable::Flush::WhenFull);
                files.PrintLine(1, bytes);
                files.Close(1);
                return 0;
            } catch (const vb::FileFateError& e) {
                std::ofstream(saidFile, std::ios::binary)
                    << e.fate.error
                    << (e.fate.keptBy != vb::FileFate::kNoOwner ? " kept by " + std::to_string(e.fate.keptBy) : "")
                    << (e.fate.halfWritten ? " half written" : "") << (e.fate.inPlace() ? " in place" : "");
                return 1;
            }
        });
        if (said) *said = bytesOf(saidFile);
        fs::remove(saidFile);
        return status;
    }

    fs::path dir, suite, file;
};

// One member writes the list, the other writes it after him, and again:
// each time the whole new list is there, still the first member's file with
// his bits, so the first can write it again too.
TEST_F(WriteInPlaceTest, EveryMemberWritesTheListAfterEveryOther) {
    ASSERT_EQ(writeAs(kFirstUser, "one, a longer first list"), 0);
    const struct stat first = lookAt(file);
    EXPECT_EQ(first.st_mode & 0777, 0664);
    for (const auto& [user, list] : {std::pair{kSecondUser, "two"}, std::pair{kFirstUser, "three, of the first"},
                                     std::pair{kSecondUser, "four, a list longer than every one before it"}}) {
        SCOPED_TRACE(list);
        std::string said;
        ASSERT_EQ(writeAs(user, list, &said), 0) << said;
        EXPECT_EQ(bytesOf(file), std::string(list) + "\r\n");
        const struct stat now = lookAt(file);
        EXPECT_EQ(now.st_uid, kFirstUser);
        EXPECT_EQ(now.st_gid, test_support::kSuiteGroup);
        EXPECT_EQ(now.st_mode & 07777, 0664);
    }
    // Nothing of the temporaries stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(suite), {}), 1);
}

// Another member's file that the next may not write in place (its bits give
// the group no write, or another name reaches it) stays as it was, and the
// failure names its owner. In a folder without the sticky bit it is
// replaced as ever.
TEST_F(WriteInPlaceTest, AFileTheNextMayNotWriteNamesItsOwner) {
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool sticky;
        bool replaced;
    } cases[] = {
        {"no write for the group", [&] { ::chmod(file.c_str(), 0644); }, true, false},
        {"another name elsewhere", [&] { ::link(file.c_str(), (dir / "elsewhere").c_str()); }, true, false},
        {"no write for the group, no sticky bit", [&] { ::chmod(file.c_str(), 0644); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        fs::remove(dir / "elsewhere");
        ASSERT_TRUE(test_support::ShareWithGroup(suite, c.sticky ? 03775 : 02775));
        ASSERT_EQ(writeAs(kFirstUser, "his"), 0);
        c.plant();
        std::string said;
        EXPECT_EQ(writeAs(kSecondUser, "mine", &said), c.replaced ? 0 : 1);
        EXPECT_EQ(bytesOf(file), c.replaced ? "mine\r\n" : "his\r\n");
        if (c.replaced) continue;
        EXPECT_EQ(said, std::to_string(EPERM) + " kept by " + std::to_string(kFirstUser));
        EXPECT_EQ(lookAt(file).st_uid, kFirstUser);
    }
}

// A disk too full for the new list in place: the earlier list stays whole,
// never cut to what fitted.
TEST_F(WriteInPlaceTest, ADiskTooFullLeavesTheEarlierListWhole) {
    const fs::path small = suite / "small";
    fs::create_directory(small);
    test_support::PrivateTmpfs tmpfs(small.string(), test_support::PrivateTmpfs::Access::ReadWrite, 64 * 1024);
    if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.problem();
    ASSERT_TRUE(test_support::ShareWithGroup(small, 03775));
    file = small / "Mens.txt";
    const std::string earlier(3000, 'e');
    ASSERT_EQ(writeAs(kFirstUser, earlier), 0);
    // Its temporary fits beside it; written in place too it would not.
    const std::string longer(36 * 1024, 'n');
    std::string said;
    EXPECT_EQ(writeAs(kSecondUser, longer, &said), 1);
    EXPECT_EQ(bytesOf(file), earlier + "\r\n");
    EXPECT_EQ(said, std::to_string(ENOSPC));
    EXPECT_EQ(std::distance(fs::directory_iterator(small), {}), 1);
}

}  // namespace
