#include "platform/files/shared_files.h"
#include "platform/files/file_words.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/files/file_identity.h"
#include "platform/files/file_table.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/as_user.h"

namespace fs = std::filesystem;

namespace {

class SharedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/shared_files_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Other users go through it to the suite's folder inside.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        suite = dir / "suite";
        fs::create_directory(suite);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeBytes(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static struct stat lookAt(const fs::path& file) {
        struct stat st{};
        ::lstat(file.c_str(), &st);
        return st;
    }

    fs::path dir, suite;
};

// A member writes the list another member (or anything else) left at its
// name: replaced whenever the folder lets it, whatever the file's own bits,
// and the new file is the group's to replace and read again, whatever the
// writer's umask. A folder in the way is refused, naming the file.
TEST_F(SharedFilesTest, AMemberReplacesWhatStandsAtAWrittenFilesNameWhenTheFolderLetsIt) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_TRUE(test_support::ShareWithGroup(suite));
    const fs::path list = suite / "Mens.txt";
    struct Case {
        const char* what;
        std::function<void()> plant;
        int number;  // 0: replaced
    } cases[] = {
        {"a member's list, readable by all, writable by its owner alone",
         [&] {
             writeBytes(list, "old\r\n");
             ::chown(list.c_str(), test_support::kFirstUser, test_support::kSuiteGroup);
             ::chmod(list.c_str(), 0644);
         },
         0},
        {"another user's file nobody may write",
         [&] {
             writeBytes(list, "old\r\n");
             ::chmod(list.c_str(), 0444);
         },
         0},
        {"a link to a file of the writer's", [&] { fs::create_symlink(dir / "private", list); }, 0},
        {"a pipe", [&] { ::mkfifo(list.c_str(), 0666); }, 0},
        {"nothing", [] {}, 0},
        {"a folder", [&] { fs::create_directory(list); }, 75},
    };
    for (const Case& c : cases) {
        fs::remove_all(list);
        writeBytes(dir / "private", "the writer's own\r\n");
        ::chown((dir / "private").c_str(), test_support::kSecondUser, test_support::kSecondUser);
        c.plant();
        const int status = test_support::RunAsUser(test_support::kSecondUser, 077, [&] {
            files::FileTable files;
            try {
                files.Open(list.string(), files::FileTable::Mode::Output, 1);
                files.PrintLine(1, "new");
                files.Close(1);
            } catch (const files::FileError& e) {
                return e.number == c.number && e.path == list.string() ? 100 : 1;
            }
            return c.number == 0 ? 0 : 2;
        });
        if (c.number) {
            EXPECT_EQ(status, 100) << c.what;
            EXPECT_TRUE(fs::is_directory(list)) << c.what;
            continue;
        }
        ASSERT_EQ(status, 0) << c.what;
        EXPECT_EQ(bytesOf(list), "new\r\n") << c.what;
        EXPECT_EQ(bytesOf(dir / "private"), "the writer's own\r\n") << c.what;
        const struct stat st = lookAt(list);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_mode & 07777, 0664u) << c.what;
        EXPECT_EQ(st.st_gid, test_support::kSuiteGroup) << c.what;
        // The first member replaces it in turn.
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                      files::FileTable files;
                      files.Open(list.string(), files::FileTable::Mode::Output, 1);
                      files.PrintLine(1, "again");
                      files.Close(1);
                      return 0;
                  }),
                  0)
            << c.what;
        EXPECT_EQ(bytesOf(list), "again\r\n") << c.what;
    }
}

// A file a member adds to (a trace), made by the first run, takes the
// folder's bits and group whatever that run's umask: the next member adds
// to it.
TEST_F(SharedFilesTest, AFileMadeToAddToIsTheGroupsWhateverTheUmask) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_TRUE(test_support::ShareWithGroup(suite, 0770));
    const fs::path trace = suite / "Trace.txt";
    for (uid_t user : {test_support::kFirstUser, test_support::kSecondUser}) {
        EXPECT_EQ(test_support::RunAsUser(user, 077, [&] {
                      files::FileTable files;
                      files.Open(trace.string(), files::FileTable::Mode::Append, 1);
                      files.PrintLine(1, std::to_string(::getuid()));
                      files.Close(1);
                      return 0;
                  }),
                  0);
    }
    EXPECT_EQ(bytesOf(trace), std::to_string(test_support::kFirstUser) + "\r\n" +
                                  std::to_string(test_support::kSecondUser) + "\r\n");
    EXPECT_EQ(lookAt(trace).st_mode & 07777, 0660u);
    EXPECT_EQ(lookAt(trace).st_gid, test_support::kSuiteGroup);
}

// A member who cannot give what he makes the group of its folder (he owns
// the suite but is no member of its group) makes nothing there: each file or
// folder is refused, naming it, the group and why, and nothing is left with
// his own group in the others' way. Where the folder's group has no more
// than everyone (a folder all may write), the maker's group is given just
// that, and nothing is said.
TEST_F(SharedFilesTest, WhatCannotTakeItsFoldersGroupIsNotMadeAndSaid) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const gid_t othersGroup = test_support::kSuiteGroup + 99;
    const std::string said = "Permiso denegado al darle el grupo " + std::to_string(othersGroup) + " de su carpeta";
    const struct Case {
        const char* what;
        std::function<void(const fs::path& at)> make;
    } cases[] = {
        {"a file written whole",
         [](const fs::path& at) {
             files::FileTable files;
             files.Open(at.string(), files::FileTable::Mode::Output, 1);
             files.PrintLine(1, "x");
             files.Close(1);
         }},
        {"a file added to",
         [](const fs::path& at) {
             files::FileTable files;
             files.Open(at.string(), files::FileTable::Mode::Append, 1);
             files.PrintLine(1, "x");
             files.Close(1);
         }},
        {"a folder",
         [](const fs::path& at) {
             if (const files::FolderOutcome made = files::MakeFolders(at.string()); !made.ok()) throw files::FolderFailureOf(made);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(suite);
        fs::create_directory(suite);
        ASSERT_EQ(::chown(suite.c_str(), test_support::kFirstUser, othersGroup), 0);
        ASSERT_EQ(::chmod(suite.c_str(), 0770), 0);
        const fs::path made = suite / "Trace.txt";
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 002, [&] {
                      try {
                          c.make(made);
                      } catch (const files::FileError& e) {
                          return e.number == 70 && e.path == made.string() && vb::DescribeError(e) == said ? 0 : 1;
                      }
                      return 2;
                  }),
                  0);
        EXPECT_TRUE(fs::is_empty(suite));

        // Everyone may write the folder: the group adds nothing.
        ASSERT_EQ(::chown(suite.c_str(), 0, othersGroup), 0);
        ASSERT_EQ(::chmod(suite.c_str(), 0777), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 077, [&] {
                      c.make(made);
                      return 0;
                  }),
                  0);
        const struct stat st = lookAt(made);
        EXPECT_EQ(st.st_gid, test_support::kFirstUser);
        EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0777u : 0666u);
    }
}

// Every folder made on the way to a folder named takes its parent's bits,
// setgid and group, whatever the maker's umask: another member makes the
// pending folder and files in it.
TEST_F(SharedFilesTest, FoldersMadeTakeTheirParentsPermissionsAndGroup) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_TRUE(test_support::ShareWithGroup(suite));
    const fs::path pdf = suite / "PDF" / "2000";
    EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] { return files::MakeFolders(pdf.string()).ok() ? 0 : 1; }), 0);
    for (const fs::path& made : {suite / "PDF", pdf}) {
        EXPECT_EQ(lookAt(made).st_mode & 07777, 02775u) << made;
        EXPECT_EQ(lookAt(made).st_gid, test_support::kSuiteGroup) << made;
    }
    // Already there: nothing to do, and nothing changed.
    EXPECT_TRUE(files::MakeFolders(pdf.string()).ok());
    EXPECT_EQ(lookAt(pdf).st_uid, test_support::kFirstUser);
    EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022, [&] {
                  files::FileTable files;
                  const files::PendingFolderHandle folder(pdf.string());
                  files.Open(folder, "documento.pdf", files::TemporaryFile::Place::InFolder, 1);
                  files.PrintLine(1, "%PDF");
                  files.Close(1);
                  return 0;
              }),
              0);
    EXPECT_EQ(bytesOf(pdf / "documento.pdf"), "%PDF\r\n");
    // A file in the way of a folder is said by its cause, naming it and
    // what it is.
    writeBytes(suite / "file", "");
    const files::FolderOutcome made = files::MakeFolders((suite / "file" / "sub").string());
    ASSERT_FALSE(made.ok());
    const std::optional<files::FileError> inTheWay = files::FolderFailureOf(made);
    EXPECT_EQ(inTheWay->cause, ENOTDIR);
    EXPECT_EQ(inTheWay->path, (suite / "file").string());
    EXPECT_EQ(inTheWay->detail, "(con ese nombre hay un archivo, que no se reemplaza)");
}

// A replaced file keeps the plain bits and group of the file it replaces
// when the user owns that file, never a bit that runs it as its owner or
// group (setuid, setgid) nor the sticky bit; another user's file gives it
// nothing: it takes its folder's bits.
TEST_F(SharedFilesTest, AReplacedFileNeverKeepsASetuidSetgidOrStickyBit) {
    ASSERT_EQ(::chmod(suite.c_str(), 0755), 0);
    const fs::path file = suite / "QZ512.INI";
    struct Case {
        mode_t bits;
        bool another;  // owned by another user
        mode_t expected;
    } cases[] = {
        {04755, false, 0755}, {02775, false, 0775}, {01644, false, 0644},
        {07777, false, 0777}, {0600, false, 0600},  {04777, true, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        if (c.another && !test_support::CanActAsOtherUsers()) continue;
        writeBytes(file, "old");
        if (c.another) {
            ASSERT_EQ(::chown(file.c_str(), test_support::kSecondUser, test_support::kSecondUser), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.bits), 0);
        const struct stat old = lookAt(file);
        const files::FileFate fate = files::ReplaceFile(file.string(), "new", &old);
        EXPECT_EQ(fate.kind, files::FileFate::Kind::Placed);
        EXPECT_EQ(bytesOf(file), "new");
        const struct stat st = lookAt(file);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}

// A member's file she replaces keeps its group and bits where she may
// keep them. A group she is no longer in is never widened to the folder's:
// where it gave more than everyone, nothing is replaced (said) and no other
// member reads the file; where it gave no more, the new file gives the
// group it takes no more than everyone.
TEST_F(SharedFilesTest, AReplacedFilesGroupIsNeverWidened) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_TRUE(test_support::ShareWithGroup(suite));
    const gid_t formerGroup = test_support::kSuiteGroup + 99;
    const fs::path file = suite / "QZ512.INI";
    const struct Case {
        const char* what;
        gid_t group;
        mode_t bits;
        bool placed;
        mode_t expectedBits;
        gid_t expectedGroup;
        bool memberReads;
    } cases[] = {
        {"her file of the office's group", test_support::kSuiteGroup, 0640, true, 0640, test_support::kSuiteGroup, true},
        {"her file of a group she left, which read it", formerGroup, 0640, true, 0600, test_support::kSuiteGroup,
         false},
        {"her file of a group she left, which had nothing", formerGroup, 0600, true, 0600, test_support::kSuiteGroup,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        writeBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), test_support::kFirstUser, c.group), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.bits), 0);
        EXPECT_EQ(test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
                      const struct stat old = lookAt(file);
                      const files::FileFate fate = files::ReplaceFile(file.string(), "new", &old);
                      return fate.kind == files::FileFate::Kind::Placed ? 0 : fate.error;
                  }),
                  c.placed ? 0 : EPERM);
        EXPECT_EQ(bytesOf(file), c.placed ? "new" : "old");
        const struct stat st = lookAt(file);
        EXPECT_EQ(st.st_uid, test_support::kFirstUser);
        EXPECT_EQ(st.st_gid, c.expectedGroup);
        EXPECT_EQ(st.st_mode & 07777, c.expectedBits);
        EXPECT_EQ(test_support::RunAsUser(test_support::kSecondUser, 022,
                                          [&] { return files::UniqueFd(::open(file.c_str(), O_RDONLY)).valid() ? 0 : 1; }),
                  c.memberReads ? 0 : 1);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(suite)) ++entries;
        EXPECT_EQ(entries, 1u);
    }
}

// A file being written is its writer's alone until it has its bits: a
// user whom those bits keep out cannot open it a moment before, to read
// what is written into it afterwards.
TEST_F(SharedFilesTest, AFileBeingWrittenIsOpenToNobodyBeforeItsBits) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    ASSERT_TRUE(test_support::ShareWithGroup(suite, 02771));
    const fs::path list = suite / "Mens.txt";
    const mode_t mask = ::umask(022);
    int opened = -1;
    files::FileTable files;
    files.beforeTemporaryLock([&](const std::string& temporary) {
        opened = test_support::RunAsUser(
            test_support::kSecondUser, 022,
            [&] { return files::UniqueFd(::open(temporary.c_str(), O_RDONLY)).valid() ? 0 : errno; },
            test_support::Groups::OwnOnly);
    });
    files.Open(list.string(), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "the list");
    files.Close(1);
    ::umask(mask);
    EXPECT_EQ(opened, EACCES);
    EXPECT_EQ(lookAt(list).st_mode & 07777, 0660u);
}

// Two runs make a file to add to (Mens.txt, a trace) at once: the one that
// finds the other's made first between its look and its making opens that
// file as it is, and adds to it.
TEST_F(SharedFilesTest, AFileAnotherRunMadeFirstIsOpenedAsItIs) {
    const fs::path list = suite / "Mens.txt";
    for (bool raced : {false, true}) {
        SCOPED_TRACE(raced);
        fs::remove(list);
        bool made = false;
        std::string asked;
        files::OpenedFile opened = files::OpenOrMakeRegularFile(list.string(), O_WRONLY | O_APPEND, made,
                                                          [&](const std::string& path) {
                                                              asked = path;
                                                              if (raced) writeBytes(list, "the other run's\r\n");
                                                          });
        ASSERT_EQ(opened.error, 0);
        EXPECT_EQ(made, !raced);
        EXPECT_EQ(asked, list.string());
        ASSERT_EQ(::write(opened.fd.get(), "ours\r\n", 6), 6);
        EXPECT_EQ(bytesOf(list), raced ? "the other run's\r\nours\r\n" : "ours\r\n");
    }
}

// A file is removed only while it still is the one looked at: one put at
// its name since stays.
TEST_F(SharedFilesTest, RemovingAFileLeavesWhatWasPutAtItsNameSince) {
    writeBytes(suite / "documento.pdf", "ours");
    const files::UniqueFd folder(::open(suite.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const files::UniqueFd ours(::open((suite / "documento.pdf").c_str(), O_RDONLY | O_CLOEXEC));
    const files::PlacedFile placed = files::NotePlacedFile(folder.get(), "documento.pdf", ours.get());
    const struct stat seen = lookAt(suite / "documento.pdf");

    // Swapped for another's file of the same name.
    fs::rename(suite / "documento.pdf", dir / "moved");
    writeBytes(suite / "documento.pdf", "another's");
    EXPECT_EQ(files::RemoveIfStill(folder.get(), "documento.pdf", files::FileId::of(seen)).error, EEXIST);
    EXPECT_EQ(files::RemovePlacedFile(placed).error, EEXIST);
    EXPECT_EQ(bytesOf(suite / "documento.pdf"), "another's");

    // Back again: it goes.
    fs::remove(suite / "documento.pdf");
    fs::rename(dir / "moved", suite / "documento.pdf");
    EXPECT_EQ(files::RemovePlacedFile(placed).error, 0);
    EXPECT_FALSE(fs::exists(suite / "documento.pdf"));
}

// What stands at a name read: only a regular file is opened, never waited
// on; a link is refused in a shared folder and followed in the user's own.
TEST_F(SharedFilesTest, AFileIsReadByTheRulesOfItsFolder) {
    const fs::path own = dir / "own";
    fs::create_directory(own);
    ::setenv("WINDIR", own.c_str(), 1);
    writeBytes(dir / "dotfile", "x");
    for (const fs::path& folder : {suite, own}) {
        fs::create_symlink(dir / "dotfile", folder / "link");
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
        fs::create_directory(folder / "folder");
        writeBytes(folder / "file", "x");
    }
    struct Case {
        fs::path path;
        int error;
    } cases[] = {
        {suite / "link", ELOOP},  {suite / "pipe", ENXIO}, {suite / "folder", EISDIR},
        {suite / "file", 0},      {suite / "none", ENOENT}, {own / "link", 0},
        {own / "pipe", ENXIO},    {own / "file", 0},
    };
    for (const Case& c : cases) {
        const files::OpenedFile opened = files::OpenRegularFile(c.path.string());
        EXPECT_EQ(opened.error, c.error) << c.path;
        EXPECT_EQ(opened.fd.valid(), c.error == 0) << c.path;
    }
    EXPECT_TRUE(files::PlaceFile((own / "QZ512.INI").string()).usersOwn);
    EXPECT_FALSE(files::PlaceFile((suite / "QZ512.INI").string()).usersOwn);
    ::unsetenv("WINDIR");
}

}  // namespace
