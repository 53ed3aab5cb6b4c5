// Decisions on a suite folder are made on the descriptor one open gave:
// what is put at its name after that open changes nothing decided.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/current_folder.h"
#include "platform/files/folder_group.h"
#include "platform/files/look_through.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

ino_t InodeOf(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Goes back to the folder the test started in, however it ends.
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : was_(fs::current_path()) {}
    ~KeepCurrentFolder() { fs::current_path(was_); }

private:
    fs::path was_;
};

// The folder judged is the folder entered: another folder, or a link to
// one, put at its name between the open and the change is not entered.
TEST(EnterFolder, EntersTheFolderOpenedWhateverIsPutAtItsNameMeanwhile) {
    const KeepCurrentFolder keep;
    TempDir dir;
    const std::string system = dir.file("system"), judged = dir.file("judged"), other = dir.file("other");
    fs::create_directory(other);
    for (const bool link : {false, true}) {
        fs::create_directory(system);
        const ino_t opened = InodeOf(system);
        EXPECT_EQ(files::EnterFolder(system + "/",
                                     [&] {
                                         fs::rename(system, judged);
                                         if (link) fs::create_directory_symlink(other, system);
                                         else fs::create_directory(system);
                                     }),
                  0)
            << link;
        EXPECT_EQ(InodeOf("."), opened) << link;
        EXPECT_EQ(files::CurrentFolder(), fs::canonical(judged).string()) << link;
        fs::current_path(dir.path());
        fs::remove(system);
        fs::remove_all(judged);
    }
}

// A folder the user named through a link of his is entered; anything else
// at the name is no folder, and a pipe there is never waited on.
TEST(EnterFolder, ALinkTheUserSetIsFollowedAndNothingElseIsAFolder) {
    const KeepCurrentFolder keep;
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "linked");
    std::ofstream(dir.file("file")) << "x";
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    EXPECT_EQ(files::EnterFolder(dir.file("linked") + "/"), 0);
    EXPECT_EQ(InodeOf("."), InodeOf(dir.file("real")));
    EXPECT_EQ(files::CurrentFolder(), fs::canonical(dir.path() / "real").string());
    fs::current_path(dir.path());
    const struct {
        std::string path;
        int error;
    } cases[] = {{dir.file("file"), ENOTDIR}, {dir.file("pipe"), ENOTDIR}, {dir.file("nowhere"), ENOENT}};
    for (const auto& c : cases) {
        EXPECT_EQ(files::EnterFolder(c.path), c.error) << c.path;
        EXPECT_EQ(InodeOf("."), InodeOf(dir.path().string())) << c.path;
    }
}

// The report folder is an entry of the shared system folder: a link at its
// name is no folder of the suite's, and the group is the held folder's.
TEST(FolderGroup, ReadOnTheFolderHeldAndNeverThroughALinkAtItsName) {
    TempDir dir;
    const std::string rpt = dir.file("RPT"), elsewhere = dir.file("elsewhere");
    fs::create_directory(rpt);
    fs::create_directory(elsewhere);
    const gid_t group = test_support::CanActAsOtherUsers() ? test_support::kSuiteGroup : ::getegid();
    ASSERT_EQ(::chown(rpt.c_str(), static_cast<uid_t>(-1), group), 0);
    const files::UniqueFd held = files::OpenSharedFolder(rpt);
    ASSERT_TRUE(held.valid());
    EXPECT_EQ(files::FolderGroup(held.get()), group);
    // Another folder at its name since: the held one still answers.
    fs::rename(rpt, dir.file("moved"));
    fs::create_directory(rpt);
    if (test_support::CanActAsOtherUsers()) {
        ASSERT_EQ(::chown(rpt.c_str(), static_cast<uid_t>(-1), 0), 0);
    }
    EXPECT_EQ(files::FolderGroup(held.get()), group);
    fs::remove(rpt);
    fs::create_directory_symlink(dir.file("moved"), rpt);
    EXPECT_FALSE(files::OpenSharedFolder(rpt).valid());
    EXPECT_FALSE(files::OpenSharedFolder("").valid());
    EXPECT_EQ(files::FolderGroup(-1), std::nullopt);
}

// A name is looked through from the folder held: what its path names now
// plays no part, and nothing at it is waited on.
TEST(LookThrough, LooksFromTheFolderHeld) {
    TempDir dir;
    fs::create_directory(dir.path() / "held");
    std::ofstream(dir.file("held/file.txt")) << "x";
    fs::create_symlink("file.txt", dir.path() / "held" / "link.txt");
    ASSERT_EQ(::mkfifo(dir.file("held/pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", dir.path() / "held" / "to-pipe");
    const files::UniqueFd held(::open(dir.file("held").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    fs::rename(dir.path() / "held", dir.path() / "moved");
    fs::create_directory(dir.path() / "held");
    EXPECT_TRUE(files::LookThrough(held.get(), "link.txt").is(S_IFREG));
    EXPECT_TRUE(files::LookThrough(held.get(), "to-pipe").is(S_IFIFO));
    EXPECT_EQ(files::LookThrough(held.get(), "none").error, ENOENT);
    EXPECT_EQ(files::LookThrough(AT_FDCWD, dir.file("held/link.txt")).error, ENOENT);
}

}  // namespace
