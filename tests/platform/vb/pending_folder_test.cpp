#include "platform/vb/pending_folder.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/vb/file_fate.h"
#include "platform/vb/file_table.h"
#include "platform/vb/temporary_file.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class PendingFolderTest : public ::testing::Test {
protected:

    // A file written and put to wait as `name`, held by `folder`.
    static void waitingFile(const vb::PendingFolderHandle& folder, const std::string& name, std::string_view bytes) {
        vb::TemporaryFile file(folder, name, vb::TemporaryFile::Place::Waiting);
        ASSERT_EQ(::write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ASSERT_EQ(file.putInPlace().kind, vb::FileFate::Kind::Placed);
    }

    TempDir temp;
    const fs::path& dir = temp.path();
};

// Leaves exactly `free` descriptors to open: every lower number is taken and
// the limit sits right above them.
void leaveDescriptors(int free) {
    int highest = 2;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (const dirent* e = ::readdir(d)) highest = std::max(highest, std::atoi(e->d_name));
        ::closedir(d);
    }
    while (true) {
        const int fd = ::dup(0);
        if (fd < 0 || fd > highest) {
            if (fd >= 0) ::close(fd);
            break;
        }
    }
    const rlimit limit{static_cast<rlim_t>(highest + 1 + free), static_cast<rlim_t>(highest + 1 + free)};
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// The run's file was swapped for another one before its move, and its bytes
// can neither be written into place nor put back to wait (no descriptor is
// left for a new file): it is lost, said as lost, and nothing waits.
TEST_F(PendingFolderTest, AFileThatCanNeitherLandNorWaitAgainIsLostNotWaiting) {
    EXPECT_EXIT(
        {
            const vb::PendingFolderHandle folder(dir.string());
            waitingFile(folder, "00000001.PRN", "the report");
            const fs::path waiting = fs::path(folder.pendingPath()) / "00000001.PRN";
            fs::remove(waiting);
            std::ofstream(waiting) << "planted";
            leaveDescriptors(1);
            const vb::FileFate fate = folder.moveOut("00000001.PRN", "00000001.PRN", true);
            const bool waits = fs::exists(waiting);
            std::exit(fate.kind == vb::FileFate::Kind::Lost && fate.foreignRemoved && !waits &&
                              !fs::exists(dir / "00000001.PRN")
                          ? 0
                          : 1 + static_cast<int>(fate.kind));
        },
        ::testing::ExitedWithCode(0), "");
}

// A run out of descriptors is told by that cause (EMFILE, the language's 75),
// never as a device's failure (57): where the run's own bytes are written
// anew from the file it holds, and where a temporary swapped while it was
// written is written anew.
TEST_F(PendingFolderTest, ARunOutOfDescriptorsIsToldByThatCause) {
    EXPECT_EXIT(
        {
            const vb::PendingFolderHandle folder(dir.string());
            waitingFile(folder, "00000001.PRN", "the report");
            fs::remove(fs::path(folder.pendingPath()) / "00000001.PRN");
            leaveDescriptors(1);
            const vb::FileFate fate = folder.moveOut("00000001.PRN", "00000001.PRN", true);
            std::exit(fate.kind == vb::FileFate::Kind::Lost ? fate.error : 1000);
        },
        ::testing::ExitedWithCode(EMFILE), "");
    EXPECT_EXIT(
        {
            vb::FileTable files;
            std::string temporary;
            files.beforeTemporaryLock([&](const std::string& path) { temporary = path; });
            files.Open((dir / "R.txt").string(), vb::FileTable::Mode::Output, 1);
            files.PrintLine(1, "the text");
            std::ofstream(dir / "planted") << "planted";
            fs::rename(dir / "planted", temporary);
            leaveDescriptors(0);
            try {
                files.Close(1);
            } catch (const vb::FileFateError& e) {
                std::exit(e.number == 75 && e.fate.kind == vb::FileFate::Kind::Lost ? e.cause : 1000 + e.number);
            }
            std::exit(2000);
        },
        ::testing::ExitedWithCode(EMFILE), "");
}

// Another run's waiting file is settled only once its writer has let go:
// while the writer holds it, it is neither moved nor removed.
TEST_F(PendingFolderTest, AnotherRunsFileIsLeftWhileItsWriterHoldsIt) {
    std::optional<vb::PendingFolderHandle> writer(std::in_place, dir.string());
    waitingFile(*writer, "00000001.PRN", "held");
    waitingFile(*writer, "00000002.PRN", "held too");
    const vb::PendingFolderHandle settler(dir.string());
    EXPECT_EQ(settler.moveOut("00000001.PRN", "00000001.PRN", true).kind, vb::FileFate::Kind::Waits);
    EXPECT_FALSE(settler.remove("00000002.PRN"));
    EXPECT_TRUE(fs::exists(fs::path(settler.pendingPath()) / "00000001.PRN"));
    EXPECT_TRUE(fs::exists(fs::path(settler.pendingPath()) / "00000002.PRN"));
    EXPECT_FALSE(fs::exists(dir / "00000001.PRN"));
    // Its writer puts its own in place; the other, once let go, is settled.
    EXPECT_EQ(writer->moveOut("00000001.PRN", "00000001.PRN", true).kind, vb::FileFate::Kind::Placed);
    writer.reset();
    EXPECT_EQ(settler.moveOut("00000002.PRN", "00000002.PRN", true).kind, vb::FileFate::Kind::Placed);
    std::ifstream in(dir / "00000002.PRN");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "held too");
}

}  // namespace
