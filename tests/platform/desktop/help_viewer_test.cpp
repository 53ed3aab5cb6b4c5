#include "platform/desktop/help_viewer.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

TEST(HelpViewer, MissingFileIsReportedNotOpened) {
    EXPECT_EQ(desktop::openHelpFile("/nonexistent/0938/decl938.hlp"), desktop::HelpResult::Missing);
    EXPECT_EQ(desktop::openHelpFile(""), desktop::HelpResult::Missing);
    EXPECT_EQ(desktop::openHelpFile("/tmp"), desktop::HelpResult::Missing);  // a folder is no help file
}

TEST(HelpViewer, WithoutAGuiApplicationNothingIsOpened) {
    EXPECT_EQ(desktop::openHelpFile(DECL_SOURCE_DIR "/CMakeLists.txt"), desktop::HelpResult::NoViewer);
}

// Only a regular file under its own name is handed on: a link in the shared
// folder (here to a file that would open) and a pipe are no help file.
TEST(HelpViewer, ALinkOrAPipeAtTheHelpFilesNameIsNoHelpFile) {
    TempDir dir;
    const std::string link = dir.file("decl938.hlp");
    std::filesystem::create_symlink(DECL_SOURCE_DIR "/CMakeLists.txt", link);
    EXPECT_EQ(desktop::openHelpFile(link), desktop::HelpResult::Missing);
    const std::string pipe = dir.file("pipe.hlp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(desktop::openHelpFile(pipe), desktop::HelpResult::Missing);
}
