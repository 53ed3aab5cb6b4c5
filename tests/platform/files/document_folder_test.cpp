#include "platform/files/document_folder.h"
#include "platform/files/file_words.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/folder_bits.h"
#include "platform/files/unique_fd.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using test_support::kSecondUser;
using test_support::kSuiteGroup;

files::FileId idOf(const fs::path& folder) {
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 ? files::FileId::of(st) : files::FileId{};
}

// The folder of documents judged as the user running the test (root, who
// plays a co-user for what the co-user puts in place), walked one name at a
// time: every link met on the way, the one at the folder's name or one
// above it, absolute or relative, is judged, and the folder reached.
TEST(DocumentFolderTest, EveryLinkOnTheWayAndTheFolderReachedAreJudged) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as another user";
    TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path shared = tmp.path() / "shared";
    const fs::path own = tmp.path() / "own";
    fs::create_directories(shared);
    fs::create_directories(own / "docs");
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    // What the co-user leaves in the shared folder.
    ASSERT_EQ(test_support::RunAsUser(kSecondUser, 0,
                                      [&] {
                                          fs::create_directory(shared / "his");
                                          fs::create_directory(shared / "his-of-the-group");
                                          fs::create_directory_symlink(own, shared / "to-own");
                                          fs::create_directory_symlink("../own/docs", shared / "relative");
                                          return ::chown((shared / "his-of-the-group").c_str(), static_cast<uid_t>(-1), kSuiteGroup);
                                      }),
              0);
    fs::create_directory_symlink("../own/docs", shared / "mine-relative");
    fs::create_directory_symlink(shared / "to-own", shared / "mine-to-his");
    std::ofstream(shared / "a-file") << "x";
    const std::string his = "el enlace simbólico ";
    const struct Case {
        fs::path path;
        std::optional<gid_t> suiteGroup;
        std::string failure;  // a part of the failure's detail; "" when used
        bool refused;
        fs::path reached;
    } cases[] = {
        {own / "docs", std::nullopt, "", false, own / "docs"},
        {shared / "mine-relative", std::nullopt, "", false, own / "docs"},
        {shared / "mine-relative" / ".." / "docs", std::nullopt, "", false, own / "docs"},
        {shared / "to-own" / "docs", std::nullopt, his + (shared / "to-own").string() + " es del usuario", true, {}},
        {shared / "relative", std::nullopt, his + (shared / "relative").string() + " es del usuario", true, {}},
        {shared / "mine-to-his", std::nullopt, his + (shared / "to-own").string() + " es del usuario", true, {}},
        {shared / "his", kSuiteGroup, "la carpeta es del usuario " + std::to_string(kSecondUser), true, {}},
        {shared / "his-of-the-group", std::nullopt, "la carpeta es del usuario", true, {}},
        {shared / "his-of-the-group", kSuiteGroup, "", false, shared / "his-of-the-group"},
        {shared / "a-file", std::nullopt, "-", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const files::DocumentFolder judged = files::JudgeDocumentFolder(c.path.string(), c.suiteGroup);
        EXPECT_EQ(judged.refused(), c.refused);
        EXPECT_FALSE(judged.missing);
        if (c.failure.empty()) {
            ASSERT_TRUE(judged.accepted()) << files::FolderFailureOf(judged).detail;
            EXPECT_EQ(judged.id, idOf(c.reached));
            // The folder opened by its name is the one judged.
            const files::UniqueFd opened(::open(c.path.c_str(), O_RDONLY | O_DIRECTORY));
            EXPECT_TRUE(files::RefusedDocumentFolder(c.path.string(), opened.get(), c.suiteGroup).ok());
        } else {
            ASSERT_FALSE(judged.accepted());
            const files::FileError failure = files::FolderFailureOf(judged);
            EXPECT_EQ(failure.path, c.path.string());
            if (c.refused) {
                EXPECT_NE(failure.detail.find(c.failure), std::string::npos) << failure.detail;
            }
        }
    }
    // Another folder opened by the caller than the one the name reaches.
    const files::UniqueFd other(::open(own.c_str(), O_RDONLY | O_DIRECTORY));
    EXPECT_FALSE(files::RefusedDocumentFolder((own / "docs").string(), other.get(), std::nullopt).ok());
}

// A missing folder is made only where no other user's link leads.
TEST(DocumentFolderTest, AMissingFolderIsMadeOnlyWhereNoOtherUsersLinkLeads) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as another user";
    TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path shared = tmp.path() / "shared";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    ASSERT_EQ(test_support::RunAsUser(kSecondUser, 0,
                                      [&] {
                                          fs::create_directory(shared / "his");
                                          fs::create_directory_symlink(shared / "his" / "pdf", shared / "m1pdf");
                                          fs::create_directory_symlink(shared / "his", shared / "above");
                                          return 0;
                                      }),
              0);
    for (const fs::path& named : {shared / "m1pdf", shared / "above" / "pdf"}) {
        SCOPED_TRACE(named.string());
        const files::DocumentFolder made = files::MakeDocumentFolder(named.string(), std::nullopt);
        EXPECT_TRUE(made.refused());
        EXPECT_FALSE(made.missing);
        EXPECT_TRUE(fs::is_empty(shared / "his"));
    }
    const fs::path mine = shared / "mine" / "2000";
    EXPECT_TRUE(files::JudgeDocumentFolder(mine.string(), std::nullopt).missing);
    const files::DocumentFolder made = files::MakeDocumentFolder(mine.string(), std::nullopt);
    ASSERT_TRUE(made.accepted()) << files::FolderFailureOf(made).detail;
    EXPECT_EQ(made.id, idOf(mine));
}

// A print killed while making its folder leaves the temporary beside it;
// another member makes the folder. The next print into that folder clears
// the temporary: its maker's at once (nobody holds it), another member's
// once it is too old to be a living maker's on its way.
TEST(DocumentFolderTest, APrintIntoTheFolderClearsTheTemporaryOfAKilledMaking) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to act as other users";
    const struct Case {
        const char* who;
        uid_t prints;
        time_t age;
        bool cleared;
    } cases[] = {
        {"the killed maker's user", test_support::kFirstUser, 0, true},
        {"another member, the temporary fresh", kSecondUser, 0, false},
        {"another member, the temporary an hour old", kSecondUser, 3600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        TempDir tmp;
        fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path suite = tmp.path() / "suite", pdf = suite / "PDF8";
        fs::create_directory(suite);
        ASSERT_TRUE(test_support::ShareWithGroup(suite));
        std::string temporary;
        test_support::RunAsUser(test_support::kFirstUser, 022, [&] {
            const files::UniqueFd parent(::open(suite.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            (void)files::MakeFolder(parent.get(), "PDF8", files::Sticky::AsParent, [](const std::string&, files::MakeStep step) {
                if (step == files::MakeStep::Held) ::raise(SIGKILL);
            });
            return 0;
        });
        for (const auto& e : fs::directory_iterator(suite)) temporary = e.path().string();
        ASSERT_TRUE(temporary.starts_with((suite / ".PDF8.").string())) << temporary;
        // Another member makes the folder; the temporary is another user's to him.
        ASSERT_EQ(test_support::RunAsUser(kSecondUser, 022, [&] {
                      return files::MakeDocumentFolder(pdf.string(), kSuiteGroup).accepted() ? 0 : 1;
                  }),
                  0);
        const struct timespec times[2] = {{::time(nullptr) - c.age, 0}, {::time(nullptr) - c.age, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        ASSERT_EQ(test_support::RunAsUser(c.prints, 022, [&] {
                      return files::MakeDocumentFolder(pdf.string(), kSuiteGroup).accepted() ? 0 : 1;
                  }),
                  0);
        EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), !c.cleared);
        EXPECT_TRUE(fs::is_directory(pdf));
    }
}

}  // namespace
