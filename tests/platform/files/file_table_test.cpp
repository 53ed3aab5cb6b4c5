#include "platform/files/file_table.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "tests/support/private_mount.h"

namespace fs = std::filesystem;

namespace {

class FileTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/file_table_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string bytesOf(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    int errorOf(auto&& action) {
        try {
            action();
        } catch (const vb::RuntimeError& e) {
            return e.number;
        }
        return 0;
    }

    // Names in the folder: what a run leaves behind, temporary files included.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    // A disk that fills up at the n-th write (1 = the first).
    void failWrite(int n, int err = ENOSPC) {
        writes = 0;
        files.injectFaults([this, n, err](files::FileTable::Step step, const std::string&) {
            return step == files::FileTable::Step::Write && ++writes == n ? err : 0;
        });
    }

    fs::path dir;
    files::FileTable files;
    int writes = 0;
};

TEST_F(FileTableTest, FreeFileTakesTheLowestNumberNotInUse) {
    EXPECT_EQ(files.FreeFile(), 1);
    files.Open(path("a"), files::FileTable::Mode::Output, 1);
    files.Open(path("b"), files::FileTable::Mode::Output, 2);
    EXPECT_EQ(files.FreeFile(), 3);
    files.Close(1);
    EXPECT_EQ(files.FreeFile(), 1);
}

TEST_F(FileTableTest, LinesAreWindows1252WithCrLf) {
    files.Open(path("out"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "Fec.Generación: ñ");
    files.PrintLine(1, "");
    files.Close(1);
    EXPECT_EQ(bytesOf("out"), "Fec.Generaci\xF3n: \xF1\r\n\r\n");
}

TEST_F(FileTableTest, OutputReplacesAndAppendAdds) {
    writeBytes("f", "old contents\r\n");
    files.Open(path("f"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "new");
    files.Close(1);
    files.Open(path("f"), files::FileTable::Mode::Append, 1);
    files.PrintLine(1, "more");
    files.Close(1);
    EXPECT_EQ(bytesOf("f"), "new\r\nmore\r\n");
}

TEST_F(FileTableTest, LineInputEndsAtCarriageReturnAndReadsAnUnendedLastLine) {
    // A line feed counts only right after a carriage return; a lone one stays.
    writeBytes("in", "one\r\ntwo\rthree\nstill three\r\n\r\n\xE9last");
    files.Open(path("in"), files::FileTable::Mode::Input, 1);
    std::vector<std::string> lines;
    while (!files.Eof(1)) lines.push_back(files.LineInput(1));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill three", "", "élast"}));
    EXPECT_EQ(errorOf([&] { files.LineInput(1); }), 62);
}

TEST_F(FileTableTest, FailuresCarryTheLanguagesNumbers) {
    fs::create_directory(dir / "sub");
    files.Open(path("open"), files::FileTable::Mode::Output, 3);
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"missing file for input", [&] { files.Open(path("none"), files::FileTable::Mode::Input, 1); }, 53},
        {"missing folder", [&] { files.Open(path("nofolder/x"), files::FileTable::Mode::Output, 1); }, 76},
        {"folder as a file", [&] { files.Open(path("sub"), files::FileTable::Mode::Output, 1); }, 75},
        {"number in use", [&] { files.Open(path("other"), files::FileTable::Mode::Output, 3); }, 55},
        {"file open for writing opened again",
         [&] { files.Open(path("open"), files::FileTable::Mode::Input, 1); }, 55},
        {"write to a free number", [&] { files.PrintLine(9, "x"); }, 52},
        {"read a free number", [&] { files.Eof(9); }, 52},
        {"read from an output file", [&] { files.LineInput(3); }, 54},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.number) << c.what;
    EXPECT_FALSE(files.IsOpen(1));
}

// An appended file is a regular file: a full disk is the system's answer
// to its write.
TEST_F(FileTableTest, WriteFailureIsReportedOnTheFailingLine) {
    files.Open(path("appended"), files::FileTable::Mode::Append, 1);
    files.PrintLine(1, "x");
    failWrite(1);
    EXPECT_EQ(errorOf([&] { files.PrintLine(1, "y"); }), 61);
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

// The same on a real disk that is full (a small file system filled up,
// mounted where only this test program sees it): the write that finds no
// room says 61, from the line or from Close as the file is flushed, and the
// file keeps the bytes it had.
TEST_F(FileTableTest, ARealFullDiskIsReportedAndTheFileKeepsItsBytes) {
    const fs::path small = dir / "small";
    fs::create_directory(small);
    const test_support::PrivateTmpfs disk(small.string(), test_support::PrivateTmpfs::Access::ReadWrite, 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here: " << disk.problem();
    // Whole pages of the file system: any byte more needs a page it lacks.
    const std::string earlier(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)), 'e');
    writeBytes("small/appended", earlier);
    writeBytes("small/replaced", earlier);
    {
        const int filler = ::open((small / "relleno").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(filler, 0);
        while (::write(filler, earlier.data(), earlier.size()) > 0) {}
        ASSERT_EQ(errno, ENOSPC);
        ::close(filler);
    }
    struct Case {
        const char* file;
        files::FileTable::Mode mode;
        files::FileTable::Flush flush;
        int lineNumber, closeNumber;
    };
    const Case cases[] = {
        {"appended", files::FileTable::Mode::Append, files::FileTable::Flush::EachLine, 61, 0},
        {"appended", files::FileTable::Mode::Append, files::FileTable::Flush::WhenFull, 0, 61},
        {"replaced", files::FileTable::Mode::Output, files::FileTable::Flush::EachLine, 61, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.flush == files::FileTable::Flush::EachLine ? " line by line" : " in blocks"));
        files.Open((small / c.file).string(), c.mode, 1, c.flush);
        EXPECT_EQ(errorOf([&] { files.PrintLine(1, "y"); }), c.lineNumber);
        EXPECT_EQ(errorOf([&] { files.Close(1); }), c.closeNumber);
        EXPECT_FALSE(files.IsOpen(1));
        EXPECT_EQ(bytesOf("small/" + std::string(c.file)), earlier);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(small)) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"appended", "relleno", "replaced"}));
    }
}

TEST_F(FileTableTest, BufferedLinesReachTheFileWhenClosedWithTheSameBytes) {
    files.Open(path("buf"), files::FileTable::Mode::Output, 1, files::FileTable::Flush::WhenFull);
    files.PrintLine(1, "Valor Histórico|a|b|");
    files.PrintLine(1, "");
    EXPECT_EQ(bytesOf("buf"), "");  // still in the buffer
    files.Close(1);
    EXPECT_EQ(bytesOf("buf"), "Valor Hist\xF3rico|a|b|\r\n\r\n");
    // Other files keep writing line by line: the line reaches the disk (the
    // temporary file beside the target) at once.
    files.Open(path("now"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "x");
    std::size_t written = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(".now.", 0) == 0) written = fs::file_size(e.path());
    EXPECT_EQ(written, 3u);
    files.Close(1);
    EXPECT_EQ(bytesOf("now"), "x\r\n");
}

TEST_F(FileTableTest, BufferedWriteFailureComesFromTheLineThatFillsTheBlockOrFromClose) {
    const std::string line(998, 'x');  // 1000 bytes with CR LF
    failWrite(1);
    files.Open(path("appended"), files::FileTable::Mode::Append, 1, files::FileTable::Flush::WhenFull);
    std::size_t written = 0;
    int failure = 0;
    while (failure == 0 && written < 2 * files::FileTable::kBufferSize) {
        failure = errorOf([&] { files.PrintLine(1, line); });
        written += 1000;
    }
    EXPECT_EQ(failure, 61);
    EXPECT_EQ(written, (files::FileTable::kBufferSize / 1000 + 1) * 1000);
    EXPECT_EQ(errorOf([&] { files.Close(1); }), 0);  // the failed block is not written again

    failWrite(1);
    files.Open(path("appended"), files::FileTable::Mode::Append, 2, files::FileTable::Flush::WhenFull);
    files.PrintLine(2, "short");
    EXPECT_EQ(errorOf([&] { files.Close(2); }), 61);
    EXPECT_FALSE(files.IsOpen(2));
}

TEST_F(FileTableTest, AnOutputFileTakesItsPlaceOnlyWhenClosed) {
    writeBytes("f", "earlier\r\n");
    files.Open(path("f"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "one");
    files.PrintLine(1, "two");
    // While it is written, a reader still finds the earlier file whole.
    EXPECT_EQ(bytesOf("f"), "earlier\r\n");
    files.Close(1);
    EXPECT_EQ(bytesOf("f"), "one\r\ntwo\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
}

TEST_F(FileTableTest, AConcurrentReaderNeverSeesAPartialFile) {
    const std::string earlier(2000, 'e');
    writeBytes("f", earlier);
    std::string written;
    for (int i = 0; i < 400; ++i) written += "line " + std::to_string(i) + "\r\n";
    std::atomic<bool> done{false};
    std::atomic<int> looks{0};
    std::vector<std::string> seen;
    std::thread reader([&] {
        while (!done) {
            seen.push_back(bytesOf("f"));
            ++looks;
        }
    });
    // The reader looks before the writing starts and keeps looking while it
    // goes on, however slowly the machine starts the thread.
    while (looks.load() == 0) std::this_thread::yield();
    const int before = looks.load();
    for (int round = 0; round < 5 || (looks.load() < before + 10 && round < 1000); ++round) {
        files.Open(path("f"), files::FileTable::Mode::Output, 1);
        for (int i = 0; i < 400; ++i) files.PrintLine(1, "line " + std::to_string(i));
        files.Close(1);
    }
    done = true;
    reader.join();
    ASSERT_FALSE(seen.empty());
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == earlier || bytes == written) << bytes.size();
}

TEST_F(FileTableTest, TwoWritersOfOneNameNeverShareAFile) {
    files::FileTable other;
    files.Open(path("f"), files::FileTable::Mode::Output, 1);
    other.Open(path("f"), files::FileTable::Mode::Output, 1);
    for (int i = 0; i < 3; ++i) {
        files.PrintLine(1, "first writer's line");
        other.PrintLine(1, "2nd");
    }
    files.Close(1);
    EXPECT_EQ(bytesOf("f"), "first writer's line\r\nfirst writer's line\r\nfirst writer's line\r\n");
    other.Close(1);
    EXPECT_EQ(bytesOf("f"), "2nd\r\n2nd\r\n2nd\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
}

TEST_F(FileTableTest, AFileBeingWrittenIsKnownUnderEveryNameOfItsFolder) {
    // The file does not exist under its name until it is closed, so its
    // folder tells the names apart.
    fs::create_directory(dir / "sub");
    fs::create_directory_symlink(dir / "sub", dir / "link");
    files.Open(path("sub/report.txt"), files::FileTable::Mode::Output, 1);
    struct Case {
        const char* name;
        files::FileTable::Mode mode;
        int number;
    } cases[] = {
        {"sub/report.txt", files::FileTable::Mode::Append, 55},
        {"sub/./report.txt", files::FileTable::Mode::Output, 55},
        {"link/report.txt", files::FileTable::Mode::Output, 55},
        {"sub/../sub/report.txt", files::FileTable::Mode::Input, 55},
        {"sub/other.txt", files::FileTable::Mode::Output, 0},
        {"report.txt", files::FileTable::Mode::Output, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { files.Open(path(c.name), c.mode, 2); }), c.number) << c.name;
        files.discard(2);
    }
}

TEST_F(FileTableTest, APlantedLinkIsReplacedOrRefusedNeverFollowed) {
    writeBytes("victim", "precious\r\n");
    fs::create_symlink(dir / "victim", dir / "out");
    fs::create_symlink(dir / "victim", dir / "trace");
    fs::create_symlink(dir / "victim", dir / "copy");
    writeBytes("source", "copied\r\n");

    files.Open(path("out"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "receipt");
    files.Close(1);
    EXPECT_FALSE(fs::is_symlink(dir / "out"));
    EXPECT_EQ(bytesOf("out"), "receipt\r\n");

    // An appended file is never opened through a link.
    EXPECT_EQ(errorOf([&] { files.Open(path("trace"), files::FileTable::Mode::Append, 1); }), 75);

    files.FileCopy(path("source"), path("copy"));
    EXPECT_FALSE(fs::is_symlink(dir / "copy"));
    EXPECT_EQ(bytesOf("copy"), "copied\r\n");

    EXPECT_EQ(bytesOf("victim"), "precious\r\n");
    EXPECT_EQ(files.OpenCount(), 0u);
}

// A file appended to in place that has another name elsewhere (a hard link
// planted by someone who can write the folder) may be anyone's: it is
// refused, and nothing is added to it.
TEST_F(FileTableTest, AnAppendedFileWithAnotherLinkIsRefused) {
    writeBytes("victim", "precious\r\n");
    fs::create_hard_link(dir / "victim", dir / "Trace.txt");
    EXPECT_EQ(errorOf([&] { files.Open(path("Trace.txt"), files::FileTable::Mode::Append, 1); }), 75);
    EXPECT_EQ(bytesOf("victim"), "precious\r\n");
    EXPECT_EQ(files.OpenCount(), 0u);
    // Its own file, with one name, is appended to as before.
    fs::remove(dir / "Trace.txt");
    writeBytes("Trace.txt", "one\r\n");
    files.Open(path("Trace.txt"), files::FileTable::Mode::Append, 1);
    files.PrintLine(1, "two");
    files.Close(1);
    EXPECT_EQ(bytesOf("Trace.txt"), "one\r\ntwo\r\n");
}

// Whatever is swapped in for a file's temporary while it is written (a
// symbolic link, a hard link to another file, another file, nothing), the
// bytes written are what lands under the target's name, in a file of its
// own, and the other file is left as it was. A temporary that another name
// reaches (moved away, or linked to from outside) may hold anyone's bytes:
// nothing lands and the failure is raised.
TEST_F(FileTableTest, WhateverTakesATemporarysNameTheWrittenBytesLand) {
    struct Case {
        const char* name;
        void (*swap)(const fs::path& temporary, const fs::path& victim);
        bool lands;
    };
    const Case cases[] = {
        {"symbolic link", [](const fs::path& t, const fs::path& v) { fs::remove(t); fs::create_symlink(v, t); }, true},
        {"hard link", [](const fs::path& t, const fs::path& v) { fs::remove(t); fs::create_hard_link(v, t); }, true},
        {"other file", [](const fs::path& t, const fs::path&) {
             fs::remove(t);
             std::ofstream(t, std::ios::binary) << "planted";
         }, true},
        {"removed", [](const fs::path& t, const fs::path&) { fs::remove(t); }, true},
        {"moved away", [](const fs::path& t, const fs::path& v) { fs::rename(t, v.parent_path() / "taken"); }, false},
        {"linked from outside", [](const fs::path& t, const fs::path& v) {
             fs::create_hard_link(t, v.parent_path() / "taken");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("victim", "precious\r\n");
        files.Open(path("report.txt"), files::FileTable::Mode::Output, 1);
        files.PrintLine(1, "the report");
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with(".report.txt.")) c.swap(e.path(), dir / "victim");
        EXPECT_EQ(errorOf([&] { files.Close(1); }), c.lands ? 0 : 75);
        EXPECT_EQ(bytesOf("victim"), "precious\r\n");
        if (c.lands) {
            EXPECT_EQ(bytesOf("report.txt"), "the report\r\n");
            EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "report.txt")));
            EXPECT_EQ(fs::hard_link_count(dir / "report.txt"), 1u);
            EXPECT_EQ(names(), (std::vector<std::string>{"report.txt", "victim"}));
            fs::remove(dir / "report.txt");
        } else {
            EXPECT_EQ(names(), (std::vector<std::string>{"taken", "victim"}));
            fs::remove(dir / "taken");
        }
    }
}

// A file that may take no name already taken (a document's) and whose
// temporary another user swapped for a file of theirs lands under its own
// name all the same: what was swapped in is removed from that name first.
TEST_F(FileTableTest, ASwappedTemporaryLandsUnderANameItMayNotReplace) {
    const files::PendingFolderHandle handle(dir.string());
    files::TemporaryFile document(handle, "documento.pdf", files::TemporaryFile::Place::InFolder);
    ASSERT_EQ(::write(document.fd(), "%PDF", 4), 4);
    fs::remove(document.path());
    writeBytes(fs::relative(document.path(), dir).string(), "planted");
    const files::FileFate fate = document.putInPlaceAs("documento.pdf");
    EXPECT_EQ(fate.kind, files::FileFate::Kind::Placed);
    EXPECT_TRUE(fate.foreignRemoved);
    EXPECT_EQ(bytesOf("documento.pdf"), "%PDF");
    EXPECT_EQ(names(), (std::vector<std::string>{".pending", "documento.pdf"}));
    EXPECT_TRUE(fs::is_empty(files::PendingFolder(dir.string())));
}

// A reader in a shared folder reads only a regular file of that name: a
// link, a pipe (which would make it wait) or a folder is error 75, and the
// linked file's bytes go nowhere.
TEST_F(FileTableTest, AReaderInASharedFolderReadsOnlyARegularFile) {
    writeBytes("victim", "precious\r\n");
    writeBytes("report", "line\r\n");
    fs::create_symlink(dir / "victim", dir / "link");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        int number;
    } cases[] = {{"link", 75}, {"pipe", 75}, {"folder", 75}, {"absent", 53}, {"report", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] {
                      files.Open(path(c.name), files::FileTable::Mode::Input, 1);
                      EXPECT_EQ(files.LineInput(1), "line");
                      files.Close(1);
                  }),
                  c.number)
            << c.name;
        EXPECT_EQ(errorOf([&] { files.FileCopy(path(c.name), path("copy")); }), c.number) << c.name;
        if (c.number) {
            EXPECT_FALSE(fs::exists(dir / "copy")) << c.name;
        }
        EXPECT_EQ(files.OpenCount(), 0u) << c.name;
    }
    EXPECT_EQ(bytesOf("copy"), "line\r\n");
}

TEST_F(FileTableTest, AFailedWriteOrCloseLeavesTheEarlierFileAsItWas) {
    struct Case {
        const char* what;
        files::FileTable::Step step;
        int at;  // the n-th time the step is asked
        int err;
        int number;
    } cases[] = {
        {"disk full at the first line", files::FileTable::Step::Write, 1, ENOSPC, 61},
        {"disk full at the third line", files::FileTable::Step::Write, 3, ENOSPC, 61},
        {"device error at the second line", files::FileTable::Step::Write, 2, EIO, 57},
        {"disk full on closing", files::FileTable::Step::Close, 1, ENOSPC, 61},
        {"disk full on opening", files::FileTable::Step::Open, 1, ENOSPC, 61},
        {"no access on opening", files::FileTable::Step::Open, 1, EACCES, 70},
        {"a co-user's lock on opening", files::FileTable::Step::Open, 1, EWOULDBLOCK, 75},
    };
    for (const Case& c : cases) {
        writeBytes("f", "earlier\r\n");
        int asked = 0;
        files.injectFaults([&](files::FileTable::Step step, const std::string&) {
            return step == c.step && ++asked == c.at ? c.err : 0;
        });
        int number = errorOf([&] {
            files.Open(path("f"), files::FileTable::Mode::Output, 1);
            for (int i = 0; i < 4; ++i) files.PrintLine(1, "new line");
            files.Close(1);
        });
        EXPECT_EQ(number, c.number) << c.what;
        if (files.IsOpen(1)) {
            // A file that lost a line keeps failing and never takes its place.
            EXPECT_EQ(errorOf([&] { files.PrintLine(1, "more"); }), c.number) << c.what;
            EXPECT_EQ(errorOf([&] { files.Close(1); }), c.number) << c.what;
        }
        EXPECT_EQ(bytesOf("f"), "earlier\r\n") << c.what;
        EXPECT_EQ(names(), (std::vector<std::string>{"f"})) << c.what;
        EXPECT_EQ(files.OpenCount(), 0u) << c.what;
    }
}

TEST_F(FileTableTest, ADiscardedFileLeavesItsTargetAsItWas) {
    writeBytes("f", "earlier\r\n");
    files.Open(path("f"), files::FileTable::Mode::Output, 1);
    files.PrintLine(1, "half");
    files.discard(1);
    files.discard(7);  // a free number does nothing
    EXPECT_EQ(bytesOf("f"), "earlier\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
    {
        files::FileTable ended;
        ended.Open(path("g"), files::FileTable::Mode::Output, 1);
        ended.PrintLine(1, "never closed");
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
}

TEST_F(FileTableTest, FileCopyIsWholeOrNothing) {
    std::string big(200000, 'x');
    writeBytes("source", big);
    writeBytes("copy", "earlier");
    failWrite(2);
    EXPECT_EQ(errorOf([&] { files.FileCopy(path("source"), path("copy")); }), 61);
    EXPECT_EQ(bytesOf("copy"), "earlier");
    EXPECT_EQ(names(), (std::vector<std::string>{"copy", "source"}));
    files.injectFaults(nullptr);
    files.FileCopy(path("source"), path("copy"));
    EXPECT_EQ(bytesOf("copy"), big);
    EXPECT_EQ(errorOf([&] { files.FileCopy(path("none"), path("copy")); }), 53);
    EXPECT_EQ(errorOf([&] { files.FileCopy(path("source"), path("nofolder/copy")); }), 76);
    EXPECT_EQ(bytesOf("copy"), big);
}

}  // namespace

namespace {

// The file or folder a failure names; "" when it names none.
std::string pathNamed(auto&& action) {
    try {
        action();
    } catch (const files::FileError& e) {
        return e.path;
    } catch (const vb::RuntimeError&) {
    }
    return "";
}

TEST_F(FileTableTest, AFileFailureNamesTheFileOrTheFolderNotFound) {
    writeBytes("plain", "x");
    EXPECT_EQ(pathNamed([&] { files.Open(path("nofolder/x.PRN"), files::FileTable::Mode::Output, 1); }),
              path("nofolder"));
    // A folder that is a file: its path is not found either.
    EXPECT_EQ(pathNamed([&] { files.Open(path("plain/x.PRN"), files::FileTable::Mode::Output, 1); }), path("plain"));
    failWrite(1);
    files.Open(path("f"), files::FileTable::Mode::Output, 2, files::FileTable::Flush::WhenFull);
    files.PrintLine(2, "held back");
    EXPECT_EQ(pathNamed([&] { files.FlushToDisk(2); }), path("f"));
    // Once failed, the file keeps failing and is never put in place.
    EXPECT_EQ(errorOf([&] { files.Close(2); }), 61);
    EXPECT_EQ(names(), (std::vector<std::string>{"plain"}));
}

// A file that cannot be put in place when it is closed (a folder made at its
// name since it was opened) is said, naming it, and nothing of it stays: a
// report's row is never kept for a file that is not there.
TEST_F(FileTableTest, CloseSaysAFileThatCannotBePutInPlace) {
    const files::PendingFolderHandle handle(dir.string());
    const fs::path pending = files::PendingFolder(dir.string());
    const struct Case {
        const char* name;
        std::function<void()> open;
        fs::path target;
    } cases[] = {
        {"beside its target", [&] { files.Open(path("a.txt"), files::FileTable::Mode::Output, 1); }, dir / "a.txt"},
        {"waiting in a pending folder",
         [&] { files.Open(handle, "00000001.PRN", files::TemporaryFile::Place::Waiting, 1); },
         pending / "00000001.PRN"},
        {"through a pending folder into its folder",
         [&] { files.Open(handle, "b.PRN", files::TemporaryFile::Place::InFolder, 1); }, dir / "b.PRN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        files.PrintLine(1, "lost");
        fs::create_directory(c.target);
        writeBytes(fs::relative(c.target / "inside", dir).string(), "kept");
        int number = 0;
        std::string named;
        try {
            files.Close(1);
        } catch (const files::FileError& e) {
            number = e.number;
            named = e.path;
        }
        EXPECT_EQ(number, 75);
        EXPECT_EQ(named, c.target.string());
        EXPECT_FALSE(files.IsOpen(1));
        EXPECT_EQ(bytesOf(fs::relative(c.target / "inside", dir).string()), "kept");
        fs::remove_all(c.target);
        EXPECT_EQ(names(), (std::vector<std::string>{".pending"}));
        EXPECT_TRUE(fs::is_empty(pending));
    }
}

// No name in a pending folder is anyone else's: whatever is not a regular
// file at a waiting name (an empty folder, a pipe, a link), put there before
// the file is opened or while it is written, is removed, never followed,
// and the file lands; a folder with something in it is named.
TEST_F(FileTableTest, WhateverIsNoFileAtAWaitingNameGoesAndTheFileLands) {
    const files::PendingFolderHandle handle(dir.string());
    const fs::path pending = files::PendingFolder(dir.string());
    const fs::path target = pending / "00000002.PRN";
    writeBytes("victim", "precious\r\n");
    struct Case {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& victim);
    };
    const Case cases[] = {
        {"empty folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"symbolic link", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); }},
        {"link to a folder", [](const fs::path& at, const fs::path& v) { fs::create_directory_symlink(v.parent_path(), at); }},
    };
    for (const bool whileWritten : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (whileWritten ? " while written" : " before the open"));
            if (!whileWritten) c.plant(target, dir / "victim");
            files.Open(handle, "00000002.PRN", files::TemporaryFile::Place::Waiting, 1);
            files.PrintLine(1, "the report");
            if (whileWritten) c.plant(target, dir / "victim");
            files.Close(1);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(bytesOf(".pending/00000002.PRN"), "the report\r\n");
            EXPECT_EQ(bytesOf("victim"), "precious\r\n");
            fs::remove(target);
        }
    }
    fs::create_directory(target);
    writeBytes(".pending/00000002.PRN/inside", "kept");
    try {
        files.Open(handle, "00000002.PRN", files::TemporaryFile::Place::Waiting, 1);
        ADD_FAILURE() << "opened over a folder with something in it";
    } catch (const files::FileError& e) {
        EXPECT_EQ(e.number, 75);
        EXPECT_EQ(e.path, target.string());
    }
    EXPECT_EQ(bytesOf(".pending/00000002.PRN/inside"), "kept");
}

// A file appended to or read is never waited on: a pipe in its place, read
// by nobody or by someone who never reads, is refused at once with 75, and
// so is anything else that is no regular file of one name.
TEST_F(FileTableTest, NothingOpenedInAFolderCanMakeTheProgramWait) {
    ASSERT_EQ(::mkfifo(path("Trace.txt").c_str(), 0600), 0);
    EXPECT_EQ(errorOf([&] { files.Open(path("Trace.txt"), files::FileTable::Mode::Append, 1); }), 75);
    // A reader that holds the pipe open and never reads.
    const int reader = ::open(path("Trace.txt").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(errorOf([&] { files.Open(path("Trace.txt"), files::FileTable::Mode::Append, 1); }), 75);
    ::close(reader);
    EXPECT_EQ(errorOf([&] { files.Open(path("Trace.txt"), files::FileTable::Mode::Input, 1); }), 75);
    EXPECT_EQ(errorOf([&] { files.FileCopy(path("Trace.txt"), path("copy")); }), 75);
    EXPECT_EQ(files.OpenCount(), 0u);
    EXPECT_FALSE(fs::exists(dir / "copy"));
    fs::create_directory(dir / "folder");
    EXPECT_EQ(errorOf([&] { files.Open(path("folder"), files::FileTable::Mode::Append, 1); }), 75);
}

// A child process that opens a file for output through the pending folder
// `folder` and dies without closing it.
pid_t diedWriting(const files::PendingFolderHandle& folder, const std::string& name) {
    pid_t child = ::fork();
    if (child == 0) {
        files::FileTable table;
        table.Open(folder, name, files::TemporaryFile::Place::InFolder, 1);
        table.PrintLine(1, "half");
        ::_exit(0);  // no destructor runs: the temporary file stays
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A temporary is removed only when no writer holds it: the writer's lock
// tells, not its process number, so a writer elsewhere (another machine
// sharing the folder) keeps its file while it writes.
TEST_F(FileTableTest, OnlyTemporariesNoWriterHoldsAreRemoved) {
    const files::PendingFolderHandle pending(dir.string());
    const fs::path pendingPath = files::PendingFolder(dir.string());
    diedWriting(pending, "00000007.PRN");
    // Written now by this process, and by another one that waits.
    files.Open(pending, "live.PRN", files::TemporaryFile::Place::InFolder, 1);
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        files::TemporaryFile held(pending, "00000008.PRN", files::TemporaryFile::Place::Waiting);
        char c = 'r';
        (void)!::write(fromChild[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(fromChild[0], &ready, 1), 1);
    // A held temporary whose name is of another shape: held, it stays
    // whatever its name says.
    const std::string otherShape = ".a.PRN.999999999.abcdefgh.tmp";
    std::ofstream(pendingPath / otherShape) << "held";
    const int holder = ::open((pendingPath / otherShape).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::ofstream(pendingPath / "00000001.PRN") << "waiting";
    std::ofstream(pendingPath / ".notes") << "no temporary";
    const auto named = [&](std::string_view start) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(pendingPath))
            n += e.path().filename().string().starts_with(start);
        return n;
    };
    ASSERT_EQ(named(".00000007.PRN."), 1);

    EXPECT_EQ(pending.removeDeadTemporariesAndListWaiting().files, (std::vector<std::string>{"00000001.PRN"}));
    EXPECT_EQ(named(".00000007.PRN."), 0);
    EXPECT_EQ(named(".live.PRN."), 1);
    EXPECT_EQ(named(".00000008.PRN."), 1);
    EXPECT_EQ(named(otherShape), 1);
    EXPECT_EQ(named(".notes"), 1);

    // Once their writers let go, they are dead too.
    char go = 'g';
    ASSERT_EQ(::write(toChild[1], &go, 1), 1);
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::close(holder);
    files.PrintLine(1, "whole");
    files.Close(1);
    EXPECT_EQ(bytesOf("live.PRN"), "whole\r\n");
    pending.removeDeadTemporaries();
    EXPECT_EQ(named(".00000008.PRN."), 0);
    EXPECT_EQ(named(otherShape), 0);
    EXPECT_EQ(named(".live.PRN."), 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

// The temporaries of files written or copied through a pending folder lie
// there, so a dead run's are found without reading the folder. A file named
// by its path alone has its temporary beside it, pending folder or not.
TEST_F(FileTableTest, TemporariesLieInThePendingFolderTheyAreWrittenThrough) {
    writeBytes("source.txt", "copied");
    const files::PendingFolderHandle handle(dir.string());
    const fs::path pending = files::PendingFolder(dir.string());
    ASSERT_TRUE(fs::is_directory(pending));
    diedWriting(handle, "00000007.PRN");
    files.Open(handle, "live.PRN", files::TemporaryFile::Place::InFolder, 1);
    files.Open(path("beside.txt"), files::FileTable::Mode::Output, 2);
    const auto inPending = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(pending)) all.push_back(e.path().filename().string());
        return all;
    };
    EXPECT_EQ(inPending().size(), 2u);
    const std::vector<std::string> inFolder = names();
    ASSERT_EQ(inFolder.size(), 3u);
    EXPECT_TRUE(inFolder[0].starts_with(".beside.txt.")) << inFolder[0];
    EXPECT_EQ(inFolder[1], ".pending");
    files.Close(2);
    EXPECT_EQ(names(), (std::vector<std::string>{".pending", "beside.txt", "source.txt"}));
    files.PrintLine(1, "whole");
    files.Close(1);
    files.FileCopy(path("source.txt"), handle, "copy.txt");
    EXPECT_EQ(bytesOf("live.PRN"), "whole\r\n");
    EXPECT_EQ(bytesOf("copy.txt"), "copied");
    // Only the dead writer's temporary is left, and clearing removes it.
    ASSERT_EQ(inPending().size(), 1u);
    EXPECT_TRUE(inPending()[0].starts_with(".00000007.PRN."));
    handle.removeDeadTemporaries();
    EXPECT_TRUE(inPending().empty());
}

// Clearing a pending folder lists, in the same pass, the regular files
// waiting there and apart what else stands there (folders, links, pipes);
// dead temporaries go, and so does anything of a temporary's name that is
// no regular file.
TEST_F(FileTableTest, ClearingAPendingFolderListsItsWaitingFiles) {
    const files::PendingFolderHandle handle(dir.string());
    const files::PendingFolderHandle::Waiting none = handle.removeDeadTemporariesAndListWaiting();
    EXPECT_TRUE(none.files.empty());
    EXPECT_TRUE(none.others.empty());
    const fs::path pending = files::PendingFolder(dir.string());
    std::ofstream(pending / "00000003.PRN", std::ios::binary) << "waiting";
    fs::create_directory(pending / "00000005.PRN");
    fs::create_symlink(dir / "elsewhere.PRN", pending / "00000006.PRN");
    diedWriting(handle, "00000007.PRN");
    ASSERT_EQ(::mkfifo((pending / ".00000008.PRN.abcdefghijkl.tmp").c_str(), 0600), 0);
    fs::create_symlink(dir / "elsewhere.PRN", pending / ".00000009.PRN.abcdefghijkl.tmp");
    files::PendingFolderHandle::Waiting found = handle.removeDeadTemporariesAndListWaiting();
    std::sort(found.others.begin(), found.others.end());
    EXPECT_EQ(found.files, (std::vector<std::string>{"00000003.PRN"}));
    EXPECT_EQ(found.others, (std::vector<std::string>{"00000005.PRN", "00000006.PRN"}));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(pending)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"00000003.PRN", "00000005.PRN", "00000006.PRN"}));
}

// A file written through a pending folder lands where its place says, and
// only there; a user's own folder named ".pending" is just a folder.
TEST_F(FileTableTest, FilesWrittenThroughAPendingFolderLandWhereTheirPlaceSays) {
    const files::PendingFolderHandle handle(dir.string());
    files.Open(handle, "00000001.PRN", files::TemporaryFile::Place::Waiting, 1);
    files.PrintLine(1, "waits");
    files.Close(1);
    writeBytes("source.txt", "copied");
    files.FileCopy(path("source.txt"), handle, "copy.txt");
    EXPECT_EQ(bytesOf(".pending/00000001.PRN"), "waits\r\n");
    EXPECT_EQ(bytesOf("copy.txt"), "copied");
    // A link the user named ".pending" and gave as a folder is followed as
    // the user named it, never removed.
    const fs::path own = dir / "own";
    fs::create_directory(own);
    fs::create_directory_symlink(own, dir / "mine");
    fs::create_directory(dir / "x");
    fs::create_directory_symlink(own, dir / "x" / ".pending");
    files.Open(path("x/.pending/a.txt"), files::FileTable::Mode::Output, 2);
    files.PrintLine(2, "mine");
    files.Close(2);
    EXPECT_TRUE(fs::is_symlink(dir / "x" / ".pending"));
    EXPECT_EQ(bytesOf("own/a.txt"), "mine\r\n");
}

// A link planted as the pending folder is not written through.
TEST_F(FileTableTest, APendingFolderThatIsALinkIsNotUsed) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_directory_symlink(elsewhere, files::PendingFolder(dir.string()));
    files.Open(path("a.PRN"), files::FileTable::Mode::Output, 1);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    files.Close(1);
    EXPECT_EQ(bytesOf("a.PRN"), "");
}

}  // namespace
