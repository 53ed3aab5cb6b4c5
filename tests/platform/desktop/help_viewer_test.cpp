#include "platform/desktop/help_viewer.h"

#include <sys/stat.h>

#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

TEST(HelpViewer, MissingFileIsReportedNotOpened) {
    EXPECT_EQ(desktop::openHelpFile("/nonexistent/0938/decl938.hlp").result, desktop::HelpResult::Missing);
    EXPECT_EQ(desktop::openHelpFile("").result, desktop::HelpResult::Missing);
    // A folder is no help file, and is said as what it is.
    const desktop::HelpOpening folder = desktop::openHelpFile("/tmp");
    EXPECT_EQ(folder.result, desktop::HelpResult::Unreadable);
    EXPECT_EQ(folder.cause, "con ese nombre hay una carpeta");
}

TEST(HelpViewer, WithoutAGuiApplicationNothingIsOpened) {
    EXPECT_EQ(desktop::openHelpFile(DECL_SOURCE_DIR "/CMakeLists.txt").result, desktop::HelpResult::NoViewer);
}

// Only a regular file under its own name is handed on: a link in the shared
// folder (here to a file that would open) and a pipe are no help file, and
// are said as what they are, never as a missing file.
TEST(HelpViewer, ALinkOrAPipeAtTheHelpFilesNameIsNoHelpFile) {
    TempDir dir;
    const std::string link = dir.file("decl938.hlp");
    std::filesystem::create_symlink(DECL_SOURCE_DIR "/CMakeLists.txt", link);
    const desktop::HelpOpening linked = desktop::openHelpFile(link);
    EXPECT_EQ(linked.result, desktop::HelpResult::Unreadable);
    EXPECT_EQ(linked.cause, link + " es un enlace simbólico a " DECL_SOURCE_DIR
                                   "/CMakeLists.txt, y en una carpeta compartida no se sigue ningún enlace");
    const std::string pipe = dir.file("pipe.hlp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const desktop::HelpOpening piped = desktop::openHelpFile(pipe);
    EXPECT_EQ(piped.result, desktop::HelpResult::Unreadable);
    EXPECT_EQ(piped.cause, "con ese nombre hay una tubería con nombre");
}

// The viewer is handed a copy of the file that was checked, in a folder of
// the user's own: what is put at the help file's name afterwards is never
// what it shows.
TEST(HelpViewer, TheViewerOpensACopyOfTheFileChecked) {
    TempDir dir;
    const std::string help = dir.file("decl938.hlp");
    std::ofstream(help, std::ios::binary) << "checked";
    int argc = 1;
    char name[] = "help_viewer_test";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextBrowser viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "setSource");
    EXPECT_EQ(desktop::openHelpFile(help).result, desktop::HelpResult::Opened);
    QDesktopServices::unsetUrlHandler("file");
    const std::string opened = viewer.source().toLocalFile().toStdString();
    ASSERT_FALSE(opened.empty());
    EXPECT_NE(opened, help);
    EXPECT_EQ(std::filesystem::path(opened).filename(), "decl938.hlp");
    // Someone swaps the help file for another: the copy stays what was checked.
    std::filesystem::remove(help);
    std::ofstream(help, std::ios::binary) << "swapped";
    std::ifstream in(opened, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "checked");
    struct stat st{};
    ASSERT_EQ(::stat(std::filesystem::path(opened).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    std::filesystem::remove_all(std::filesystem::path(opened).parent_path());
}
