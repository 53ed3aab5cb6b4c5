#include "platform/desktop/help_viewer.h"

#include <gtest/gtest.h>

TEST(HelpViewer, MissingFileIsReportedNotOpened) {
    EXPECT_EQ(desktop::openHelpFile("/nonexistent/0938/decl938.hlp"), desktop::HelpResult::Missing);
    EXPECT_EQ(desktop::openHelpFile(""), desktop::HelpResult::Missing);
    EXPECT_EQ(desktop::openHelpFile("/tmp"), desktop::HelpResult::Missing);  // a folder is no help file
}

TEST(HelpViewer, WithoutAGuiApplicationNothingIsOpened) {
    EXPECT_EQ(desktop::openHelpFile(DECL_SOURCE_DIR "/CMakeLists.txt"), desktop::HelpResult::NoViewer);
}
