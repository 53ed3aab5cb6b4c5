// The one walk of a path, by each caller's rules: how many links it
// follows, where it stops and what it names there.
#include "platform/files/path_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/document_folder.h"
#include "platform/files/file_identity.h"
#include "platform/files/shared_files.h"
#include "tests/support/as_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

files::WalkRules everyLink(bool endsAtEntry) {
    files::WalkRules rules;
    rules.mayFollow = [](const struct stat&) { return true; };
    rules.endsAtEntry = endsAtEntry;
    return rules;
}

files::WalkRules usersOrRootsLinks() {
    files::WalkRules rules;
    rules.mayFollow = [](const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; };
    return rules;
}

// A chain of `links` links in `dir`, l1 -> l2 -> ... -> the folder "end";
// the path of its first link.
std::string chain(const TempDir& dir, int links) {
    fs::create_directory(dir.path() / "end");
    for (int i = 1; i <= links; ++i)
        fs::create_symlink(i == links ? "end" : "l" + std::to_string(i + 1), dir.path() / ("l" + std::to_string(i)));
    return dir.file("l1");
}

// Up to the system's own limit a chain is followed, by every rule that
// follows links; one more is a loop, and the rule that follows none stops
// at the first. The own folder's chains and the PDF folder's count alike.
TEST(PathWalk, FortyLinksAreFollowedAndTheFortyFirstIsALoopByEveryRule) {
    const struct Rule {
        const char* name;
        files::WalkRules rules;
    } rules[] = {
        {"every link", everyLink(false)},
        {"the user's or root's links", usersOrRootsLinks()},
        {"every link, to an entry", everyLink(true)},
    };
    for (const int links : {files::kMostLinks, files::kMostLinks + 1}) {
        TempDir dir;
        const std::string first = chain(dir, links);
        for (const Rule& rule : rules) {
            SCOPED_TRACE(std::string(rule.name) + ", " + std::to_string(links) + " links");
            const files::Walk walk = files::WalkPath(first, rule.rules);
            if (links <= files::kMostLinks) {
                ASSERT_TRUE(walk.ok()) << walk.where;
                struct stat end{}, reached{};
                ASSERT_EQ(::stat(dir.file("end").c_str(), &end), 0);
                ASSERT_EQ(::fstat(rule.rules.endsAtEntry ? walk.end.fd.get() : walk.folder.get(), &reached), 0);
                EXPECT_TRUE(files::SameFile(end, reached));
                EXPECT_EQ(walk.links.size(), static_cast<std::size_t>(links));
            } else {
                EXPECT_EQ(walk.stop, files::WalkStop::TooManyLinks);
                EXPECT_EQ(walk.error, ELOOP);
                EXPECT_EQ(walk.where, dir.file("l" + std::to_string(links)));
                EXPECT_FALSE(walk.folder.valid());
            }
        }
        const files::Walk none = files::WalkPath(first, files::NoLinkAnywhere());
        EXPECT_EQ(none.stop, files::WalkStop::Link);
        EXPECT_EQ(none.where, first);
        EXPECT_EQ(none.linkText, "l2");
        EXPECT_TRUE(none.atLastName);
        // The PDF folder's judgement and the own folder's chain say it as a loop.
        const files::DocumentFolder judged = files::JudgeDocumentFolder(first, std::nullopt);
        EXPECT_EQ(judged.accepted(), links <= files::kMostLinks);
    }
    // The user's own link counts as the chain's first: 40 in all are
    // followed, the 41st is a loop, said as the link the count ran out at.
    for (const int links : {files::kMostLinks - 1, files::kMostLinks}) {
        SCOPED_TRACE("own folder, " + std::to_string(links + 1) + " links");
        TempDir dir;
        const std::string first = chain(dir, links);
        std::ofstream(dir.file("end/file")) << "x";
        fs::create_directory(dir.path() / "own");
        fs::permissions(dir.path() / "own", fs::perms::owner_all);
        fs::create_symlink(first + "/file", dir.path() / "own" / "link");
        ::setenv("WINDIR", dir.file("own").c_str(), 1);
        const files::FilePlace place = files::PlaceFile(dir.file("own/link"));
        ::unsetenv("WINDIR");
        ASSERT_TRUE(place.usersOwn);
        EXPECT_EQ(place.error, links < files::kMostLinks ? 0 : ELOOP);
        if (place.error) EXPECT_EQ(place.link, dir.file("l" + std::to_string(links)));
        else EXPECT_EQ(place.path, dir.file("end/file"));
    }
}

// Where a walk that follows no link meets one, it stops there and names
// it: in the middle of the path, or at its last name; a ".." is named as it
// stands.
TEST(PathWalk, NoLinkAnywhereNamesTheFirstLinkWhereverItIs) {
    TempDir dir;
    fs::create_directories(dir.path() / "a" / "real" / "c");
    std::ofstream(dir.file("a/real/c/f")) << "x";
    fs::create_symlink("real", dir.path() / "a" / "b");
    fs::create_symlink("f", dir.path() / "a" / "real" / "c" / "lf");
    const struct Case {
        std::string path;
        files::WalkStop stop;
        std::string where, text;
        bool last;
    } cases[] = {
        {dir.file("a/b/c/f"), files::WalkStop::Link, dir.file("a/b"), "real", false},
        {dir.file("a/real/c/lf"), files::WalkStop::Link, dir.file("a/real/c/lf"), "f", true},
        {dir.file("a/real/../b/c/f"), files::WalkStop::Link, dir.file("a/real/../b"), "real", false},
        {dir.file("a/real/c/f"), files::WalkStop::Done, "", "", false},
        {dir.file("a/real/c/f/g"), files::WalkStop::NoFolder, dir.file("a/real/c/f"), "", false},
        {dir.file("a/nothing/f"), files::WalkStop::Failed, dir.file("a/nothing"), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const files::Walk walk = files::WalkPath(c.path, files::NoLinkAnywhere());
        EXPECT_EQ(walk.stop, c.stop);
        EXPECT_EQ(walk.where, c.where);
        EXPECT_EQ(walk.linkText, c.text);
        EXPECT_EQ(walk.atLastName, c.last);
        if (c.stop == files::WalkStop::Done) {
            EXPECT_EQ(walk.endName, "f");
            EXPECT_TRUE(S_ISREG(walk.end.st.st_mode));
            EXPECT_EQ(walk.path.path, dir.file("a/real/c"));
        }
    }
}

// A link another user set is not followed where only the user's and
// root's are, and is named with whose it is; a folder the rules do not go
// through stops the walk before anything in it is opened.
TEST(PathWalk, AnothersLinkAndAFolderOthersMayChangeStopTheWalk) {
    if (!test_support::CanActAsOtherUsers()) GTEST_SKIP() << "needs root to give a link to another user";
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::create_symlink("real", dir.path() / "his");
    ASSERT_EQ(::lchown(dir.file("his").c_str(), test_support::kFirstUser, test_support::kSuiteGroup), 0);
    const files::Walk walk = files::WalkPath(dir.file("his"), usersOrRootsLinks());
    EXPECT_EQ(walk.stop, files::WalkStop::Link);
    EXPECT_EQ(walk.where, dir.file("his"));
    EXPECT_EQ(walk.stoppedAt.st.st_uid, test_support::kFirstUser);

    fs::create_directory(dir.path() / "open");
    fs::permissions(dir.path() / "open", fs::perms::all);
    files::WalkRules closedOnly;
    closedOnly.mayPass = [](const struct stat& folder, const struct stat*) {
        return !(folder.st_mode & S_IWOTH) || (folder.st_mode & S_ISVTX);
    };
    const files::Walk stopped = files::WalkPath(dir.file("open/missing/x"), closedOnly);
    EXPECT_EQ(stopped.stop, files::WalkStop::Unpassable);
    EXPECT_EQ(stopped.where, dir.file("open"));
    EXPECT_FALSE(stopped.stoppedAt.opened());
}

}  // namespace

namespace {

// A name changed under the walk, once it opened what stood there, changes
// nothing it goes on in: the folder it opened is the one it walks, not the
// link put at that name since.
TEST(PathWalk, ANameChangedUnderTheWalkLeavesItInWhatItOpened) {
    TempDir dir;
    fs::create_directories(dir.path() / "a" / "b");
    fs::create_directory(dir.path() / "other");
    std::ofstream(dir.file("a/b/f")) << "mine";
    std::ofstream(dir.file("other/f")) << "other";
    struct stat mine{}, b{};
    ASSERT_EQ(::stat(dir.file("a/b/f").c_str(), &mine), 0);
    ASSERT_EQ(::stat(dir.file("a/b").c_str(), &b), 0);
    files::WalkRules rules = files::NoLinkAnywhere();
    bool swapped = false;
    // Heard once the walk opened "b": another run puts a link there.
    rules.mayPass = [&](const struct stat&, const struct stat* entry) {
        if (entry && !swapped && files::SameFile(*entry, b)) {
            fs::rename(dir.path() / "a" / "b", dir.path() / "a" / "old");
            fs::create_symlink(dir.path() / "other", dir.path() / "a" / "b");
            swapped = true;
        }
        return true;
    };
    const files::Walk walk = files::WalkPath(dir.file("a/b/f"), rules);
    ASSERT_TRUE(swapped);
    ASSERT_TRUE(walk.ok()) << walk.where;
    EXPECT_TRUE(files::SameFile(walk.end.st, mine));
    // The same path walked again meets the link, and names it.
    const files::Walk again = files::WalkPath(dir.file("a/b/f"), files::NoLinkAnywhere());
    EXPECT_EQ(again.stop, files::WalkStop::Link);
    EXPECT_EQ(again.where, dir.file("a/b"));
}

}  // namespace
