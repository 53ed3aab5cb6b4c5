// A file another member wrote in a sticky folder of the group: the folder
// keeps it from being replaced by anyone but its owner, so the next member
// writes it in place when its bits let him, whole or not at all, or is told
// whose file it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <cerrno>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file_fate.h"
#include "platform/files/file_table.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_in_place.h"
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
    // A fate as the tests compare it: "<errno>", then " kept by <owner>"
    // (and " why <n>", the refusal's place after NotWritable, " by <other
    // user>" where they say more), " half written", " in place".
    static std::string describe(const files::FileFate& fate) {
        std::string text = std::to_string(fate.error);
        using Refusal = files::Outcome::Refusal;
        if (fate.keptByOwner()) text += " kept by " + std::to_string(fate.owner);
        if (fate.keptByOwner() && fate.refusal != Refusal::NotWritable)
            text += " why " + std::to_string(static_cast<int>(fate.refusal) - static_cast<int>(Refusal::NotWritable));
        if (fate.otherUser != files::FileFate::kNoOwner) text += " by " + std::to_string(fate.otherUser);
        if (fate.halfWritten) text += " half written";
        if (fate.inPlace()) text += " in place";
        return text;
    }
    // Runs `body` as `user`, which answers 0 or 1 and what it has to say in
    // `said`: the child's exit (256 and up for its signal's death).
    int runAs(uid_t user, const std::function<int(std::string&)>& body, std::string* said,
              test_support::Groups in = test_support::Groups::Suite) {
        // Where the child may write: the test's own folder.
        const fs::path saidFile = dir / ("said-" + std::to_string(user) + ".txt");
        std::ofstream(saidFile).close();
        ::chmod(saidFile.c_str(), 0666);
        const int status = test_support::RunAsUser(
            user, 022,
            [&] {
                std::string words;
                const int exit = body(words);
                std::ofstream(saidFile, std::ios::binary) << words;
                return exit;
            },
            in);
        if (said) *said = bytesOf(saidFile);
        fs::remove(saidFile);
        return status;
    }
    // Writes `bytes` as the whole of the file the way every written file of
    // the programs is (an Output file put in place at its Close), as `user`:
    // the child's exit is 0 when it landed, 1 when the Close failed; the
    // failure's fate in `said`. `first` is run in the child before.
    int writeAs(uid_t user, const std::string& bytes, std::string* said = nullptr,
                const std::function<void()>& first = {}) {
        return runAs(
            user,
            [&](std::string& words) {
                if (first) first();
                files::FileTable files;
                try {
                    files.Open(file.string(), files::FileTable::Mode::Output, 1, files::FileTable::Flush::WhenFull);
                    files.PrintLine(1, bytes);
                    files.Close(1);
                    return 0;
                } catch (const files::FileFateError& e) {
                    words = describe(e.fate);
                    return 1;
                }
            },
            said);
    }
    // The bytes `bytes` written into the file in place as `user`, the way a
    // save does once the rename over it was refused, with `first` run in
    // the child before (a limit set): 0 placed, 1 not (its fate in `said`).
    int writeInPlaceAs(uid_t user, const std::string& bytes, const std::function<void()>& first,
                       std::string* said = nullptr) {
        const fs::path source = dir / "source";
        std::ofstream(source, std::ios::binary) << bytes;
        ::chmod(source.c_str(), 0644);
        const int status = runAs(
            user,
            [&](std::string& words) {
                const files::UniqueFd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
                const files::UniqueFd folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                first();
                const files::FileFate fate = files::WriteInPlace(from.get(), folder.get(), file.filename(), EPERM);
                words = describe(fate);
                return fate.inPlace() ? 0 : 1;
            },
            said);
        fs::remove(source);
        return status;
    }
    // Reads the file as the programs read one, as `user`: 0 and its bytes
    // in `read`, or 1 and the failure's words.
    int readAs(uid_t user, std::string& read, test_support::Groups in = test_support::Groups::Suite) {
        return runAs(
            user,
            [&](std::string& words) {
                files::FileTable files;
                try {
                    files.Open(file.string(), files::FileTable::Mode::Input, 1);
                    files.Close(1);
                    return 0;
                } catch (const vb::RuntimeError& e) {
                    words = vb::DescribeError(e);
                    return 1;
                }
            },
            &read, in);
    }
    static struct timespec modified(const fs::path& at) { return lookAt(at).st_mtim; }
    static bool same(const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    // A file of the first member's with `bytes`, the group's to write.
    void hisFile(const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
        ::chown(file.c_str(), kFirstUser, test_support::kSuiteGroup);
        ::chmod(file.c_str(), 0664);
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

// Only a file of the folder's own group is written in place: one of
// another group stays as it was, said with its owner and group, even for a
// member of that other group. Whose it is does not matter (root's here).
TEST_F(WriteInPlaceTest, OnlyAFileOfTheFoldersGroupIsWrittenInPlace) {
    const struct Case {
        gid_t group;
        bool written;
    } cases[] = {{kSecondUser, false}, {test_support::kSuiteGroup, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        std::ofstream(file, std::ios::binary) << "root's\r\n";
        ASSERT_EQ(::chown(file.c_str(), 0, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
        std::string said;
        EXPECT_EQ(writeAs(kSecondUser, "mine", &said), c.written ? 0 : 1) << said;
        EXPECT_EQ(bytesOf(file), c.written ? "mine\r\n" : "root's\r\n");
        if (!c.written) {
            EXPECT_EQ(said, std::to_string(EPERM) + " kept by 0 why 1");
        }
        EXPECT_EQ(lookAt(file).st_uid, 0u);
        EXPECT_EQ(lookAt(file).st_gid, c.group);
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
    const struct timespec before = modified(file);
    EXPECT_EQ(writeAs(kSecondUser, longer, &said), 1);
    EXPECT_EQ(bytesOf(file), earlier + "\r\n");
    // Refused before a byte moved: not even its time changed.
    EXPECT_TRUE(same(modified(file), before));
    EXPECT_EQ(said, std::to_string(ENOSPC));
    EXPECT_EQ(std::distance(fs::directory_iterator(small), {}), 1);
}

// What a save takes does not grow with the file it writes over, whatever
// size another member gave it: a file too large to be kept aside is refused,
// said with its owner, and stays as it was; a large one that fits is
// written with little memory.
TEST_F(WriteInPlaceTest, ALargeEarlierFileTakesNoMemory) {
    const fs::path small = suite / "small";
    fs::create_directory(small);
    test_support::PrivateTmpfs tmpfs(small.string(), test_support::PrivateTmpfs::Access::ReadWrite, 1024 * 1024);
    if (!tmpfs.mounted()) GTEST_SKIP() << tmpfs.problem();
    ASSERT_TRUE(test_support::ShareWithGroup(small, 03775));
    const struct Case {
        const char* what;
        fs::path folder;
        off_t size;       // made with truncate: no room taken
        bool fits;
        long entries;     // in its folder after
    } cases[] = {
        {"a gigabyte on a small disk", small, off_t{1} << 30, false, 1},
        {"48 megabytes that fit", suite, 48 << 20, true, 2},  // the small disk's folder too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file = c.folder / "Mens.txt";
        hisFile(std::string(4096, 'e'));
        ASSERT_EQ(::truncate(file.c_str(), c.size), 0);
        const struct timespec before = modified(file);
        std::string said;
        const int status = writeAs(kSecondUser, "mine", &said, [] {
            // Room for what the run has now and a little more, far less
            // than the file.
            std::ifstream status("/proc/self/status");
            long kb = 0;
            for (std::string word; status >> word;)
                if (word == "VmSize:" && status >> kb) break;
            const rlim_t most = static_cast<rlim_t>(kb) * 1024 + (24 << 20);
            const struct rlimit limit{most, most};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        if (c.fits) {
            EXPECT_EQ(status, 0) << said;
            EXPECT_TRUE(bytesOf(file) == "mine\r\n");
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(said, std::to_string(ENOSPC) + " kept by " + std::to_string(kFirstUser) + " why 3");
            EXPECT_EQ(lookAt(file).st_size, c.size);
            EXPECT_TRUE(same(modified(file), before));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(c.folder), {}), c.entries);
        fs::remove(file);
    }
}

// A write in place that fails on the way (the disk refuses a write) puts
// the earlier bytes back, and says why; the file is never left cut.
TEST_F(WriteInPlaceTest, AWriteThatFailsOnTheWayPutsTheEarlierBytesBack) {
    const std::string earlier(60'000, 'e');
    hisFile(earlier);
    std::string said;
    EXPECT_EQ(writeInPlaceAs(kSecondUser, std::string(300'000, 'n'),
                             [] {
                                 // Writes past this size fail (EFBIG), as a full disk's would.
                                 ::signal(SIGXFSZ, SIG_IGN);
                                 const struct rlimit limit{100'000, 100'000};
                                 ::setrlimit(RLIMIT_FSIZE, &limit);
                             },
                             &said),
              1);
    EXPECT_EQ(said, std::to_string(EFBIG));
    EXPECT_TRUE(bytesOf(file) == earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(suite), {}), 1);
}

// A run killed while it writes in place, at any moment: the next run that
// reads the file finds it whole, with its earlier bytes; one that may not
// write it to mend it is told it is half written, and how it is mended.
TEST_F(WriteInPlaceTest, AKillDuringAWriteInPlaceLeavesTheFileWholeForTheNextRun) {
    const struct Case {
        const char* what;
        std::size_t earlier, written;
        bool halfWritten;  // as the kill left it
    } cases[] = {
        {"killed while the earlier bytes are kept aside", 200'000, 20'000, false},
        {"killed while the new bytes are written", 60'000, 300'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string earlier(c.earlier, 'e');
        hisFile(earlier);
        // Killed by the system once the run's file reaches 100 KB.
        EXPECT_EQ(writeInPlaceAs(kSecondUser, std::string(c.written, 'n'),
                                 [] {
                                     const struct rlimit limit{100'000, 100'000};
                                     ::setrlimit(RLIMIT_FSIZE, &limit);
                                 }),
                  256 + SIGXFSZ);
        EXPECT_EQ(bytesOf(file) != earlier, c.halfWritten);
        std::string read;
        if (c.halfWritten) {
            // Outside the group: he may read it, not mend it.
            EXPECT_EQ(readAs(kSecondUser + 1, read, test_support::Groups::OwnOnly), 1);
            EXPECT_NE(read.find("quedó a medio escribir en su lugar; lo anterior, guardado aparte en '" +
                                (suite / ".Mens.txt.undo").string() + "'"),
                      std::string::npos)
                << read;
        }
        EXPECT_EQ(readAs(kFirstUser, read), 0) << read;
        EXPECT_TRUE(bytesOf(file) == earlier);
        // The aside copy stays, emptied, its maker's: the next writer uses it.
        EXPECT_EQ(lookAt(suite / ".Mens.txt.undo").st_size, 0);
        std::string said;
        EXPECT_EQ(writeAs(kSecondUser, "after", &said), 0) << said;
        EXPECT_EQ(bytesOf(file), "after\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(suite), {}), 1);
    }
}

// A save killed while it writes its own bytes leaves nothing beside the
// file in the sticky folder, where a temporary it left would be its maker's
// alone to remove: the file as it was, or none, and nothing else.
TEST_F(WriteInPlaceTest, ASaveKilledWhileWritingLeavesNoTemporary) {
    const struct Case {
        const char* what;
        uid_t owner;  // of the file there before; 0: none
    } cases[] = {
        {"a new file", 0},
        {"another member's file, to be written in place", kFirstUser},
        {"the killed run's own file, to be replaced", kSecondUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        const std::string earlier = "earlier\r\n";
        if (c.owner) {
            hisFile(earlier);
            ::chown(file.c_str(), c.owner, test_support::kSuiteGroup);
        }
        // Killed by the system once the run's file reaches 100 KB.
        EXPECT_EQ(writeAs(kSecondUser, std::string(300'000, 'n'), nullptr,
                          [] {
                              const struct rlimit limit{100'000, 100'000};
                              ::setrlimit(RLIMIT_FSIZE, &limit);
                          }),
                  256 + SIGXFSZ);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(suite)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, c.owner ? std::vector<std::string>{"Mens.txt"} : std::vector<std::string>{});
        if (c.owner) {
            EXPECT_EQ(bytesOf(file), earlier);
        }
    }
}

// Of two writers of one file, neither lands in the middle of the other's
// write: while one writes it in place (here the test holds its writer's
// lock), its owner's save by rename and another member's in place are
// refused, the file unchanged, each told who writes it.
TEST_F(WriteInPlaceTest, AWriterBlockedByAnothersWriteIsToldWhoWritesIt) {
    hisFile("his\r\n");
    const files::UniqueFd held(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    for (const uid_t user : {kFirstUser, kSecondUser}) {
        SCOPED_TRACE(user);
        std::string said;
        EXPECT_EQ(writeAs(user, "mine", &said), 1);
        EXPECT_EQ(said, std::to_string(EWOULDBLOCK) + " kept by " + std::to_string(kFirstUser) + " why 2 by 0");
        EXPECT_EQ(bytesOf(file), "his\r\n");
    }
    // The write in place itself asks for the lock, whoever calls it.
    std::string said;
    EXPECT_EQ(writeInPlaceAs(kSecondUser, "mine", [] {}, &said), 1);
    EXPECT_EQ(said, std::to_string(EWOULDBLOCK) + " kept by " + std::to_string(kFirstUser) + " why 2 by 0");
    EXPECT_EQ(bytesOf(file), "his\r\n");
}

}  // namespace
