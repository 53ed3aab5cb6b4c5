// Folders named by a relative path in the environment are made full ones
// from the start folder, once: a later change of the current folder does
// not change which folder they name.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/start_folder.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(AnchorRelativeFolders, RelativeFoldersAreNamedFromTheStartFolderAndFullOnesStay) {
    TempDir dir;
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string start = std::filesystem::current_path().string();
    struct Case {
        const char* value;
        std::string anchored;
    } cases[] = {
        {"w/me", start + "/w/me"},   {"./mypdf", start + "/mypdf"}, {".", start},
        {"../x", start + "/../x"},   {"/abs/win", "/abs/win"},       {"", ""},
    };
    for (const Case& c : cases) {
        ::setenv("DECL938_TEST_FOLDER", c.value, 1);
        EXPECT_EQ(files::AnchorRelativeFolders({"DECL938_TEST_FOLDER"}), 0) << c.value;
        std::filesystem::current_path("/");
        EXPECT_EQ(std::string(::getenv("DECL938_TEST_FOLDER")), c.anchored) << c.value;
        std::filesystem::current_path(dir.path());
    }
    ::unsetenv("DECL938_TEST_FOLDER");
    EXPECT_EQ(files::AnchorRelativeFolders({"DECL938_TEST_FOLDER"}), 0);
    EXPECT_EQ(::getenv("DECL938_TEST_FOLDER"), nullptr);
    std::filesystem::current_path(was);
}

}  // namespace
