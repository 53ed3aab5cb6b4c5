#include "platform/files/folder_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A folder whose listing takes many reads of the system's buffer: every
// entry comes once, with its kind, and "." and ".." never.
TEST(FolderEntries, EveryEntryOnceWhateverTheListingsLength) {
    TempDir dir;
    std::set<std::string> regular, other;
    for (int i = 0; i < 600; ++i) {
        const std::string name = "report-with-a-rather-long-name-" + std::to_string(i) + ".PRN";
        std::ofstream(dir.path() / name) << i;
        regular.insert(name);
    }
    fs::create_directory(dir.path() / "a folder");
    fs::create_symlink(dir.path() / "report-with-a-rather-long-name-1.PRN", dir.path() / "a link");
    other = {"a folder", "a link"};

    std::multiset<std::string> seenRegular, seenOther;
    ASSERT_TRUE(files::ForEachFolderEntry(dir.path().string(), [&](int, const files::FolderEntry& e) {
        (e.isRegularFile ? seenRegular : seenOther).insert(std::string(e.name));
    }).ok());
    EXPECT_EQ(seenRegular, std::multiset<std::string>(regular.begin(), regular.end()));
    EXPECT_EQ(seenOther, std::multiset<std::string>(other.begin(), other.end()));
}

// A link standing for the folder is read through only when asked; a folder
// that is missing or a file is no folder.
TEST(FolderEntries, AFolderThatIsALinkOrMissing) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    std::ofstream(dir.path() / "real" / "one.PRN") << "1";
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "linked");
    int entries = 0;
    const auto count = [&](int, const files::FolderEntry&) { ++entries; };
    EXPECT_TRUE(files::ForEachFolderEntry((dir.path() / "linked").string(), count).ok());
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(files::ForEachFolderEntry((dir.path() / "linked").string(), count, false).ok());
    EXPECT_EQ(files::ForEachFolderEntry((dir.path() / "missing").string(), count).error, ENOENT);
    EXPECT_EQ(files::ForEachFolderEntry((dir.path() / "real" / "one.PRN").string(), count).error, ENOTDIR);
    EXPECT_EQ(entries, 1);
}

}  // namespace
