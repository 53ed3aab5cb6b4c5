/*
 * Tests FileTable, a table of numbered open files, along with the pending-folder helpers, each
 * test in a fresh temporary folder. Output goes to a hidden temporary file beside the target, or
 * in the pending folder when one exists. That file takes the target's name only on a successful
 * Close, so readers see either the earlier file or the new one whole. Failed, discarded or
 * abandoned writes leave the target and the folder as they were. Faults are simulated through
 * injectFaults, whose hook returns an errno value for a chosen step, and each failure is checked
 * against the RuntimeError number the table reports.
 */
#include "platform/vb/file_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

#include "platform/vb/runtime_error.h"

namespace fs = std::filesystem;

namespace {

class FileTableTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's with a unique name and creates the folder, so each test starts
    // empty; TearDown removes it with everything left inside.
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
    // Returns the RuntimeError number the action throws, or 0 when it throws none.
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
        files.injectFaults([this, n, err](vb::FileTable::Step step, const std::string&) {
            return step == vb::FileTable::Step::Write && ++writes == n ? err : 0;
        });
    }

    fs::path dir;
    vb::FileTable files;
    int writes = 0;
};

// Numbers start at 1, and a closed number is handed out again.
TEST_F(FileTableTest, FreeFileTakesTheLowestNumberNotInUse) {
    EXPECT_EQ(files.FreeFile(), 1);
    files.Open(path("a"), vb::FileTable::Mode::Output, 1);
    files.Open(path("b"), vb::FileTable::Mode::Output, 2);
    EXPECT_EQ(files.FreeFile(), 3);
    files.Close(1);
    EXPECT_EQ(files.FreeFile(), 1);
}

// Each accented letter becomes its single Windows-1252 byte, and every line, the empty one too,
// ends in CR LF.
TEST_F(FileTableTest, LinesAreWindows1252WithCrLf) {
    files.Open(path("out"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "Fec.Generación: ñ");
    files.PrintLine(1, "");
    files.Close(1);
    EXPECT_EQ(bytesOf("out"), "Fec.Generaci\xF3n: \xF1\r\n\r\n");
}

// Output drops the earlier contents, while Append keeps them and adds after.
TEST_F(FileTableTest, OutputReplacesAndAppendAdds) {
    writeBytes("f", "old contents\r\n");
    files.Open(path("f"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "new");
    files.Close(1);
    files.Open(path("f"), vb::FileTable::Mode::Append, 1);
    files.PrintLine(1, "more");
    files.Close(1);
    EXPECT_EQ(bytesOf("f"), "new\r\nmore\r\n");
}

TEST_F(FileTableTest, LineInputEndsAtCarriageReturnAndReadsAnUnendedLastLine) {
    // A line feed counts only right after a carriage return; a lone one stays.
    writeBytes("in", "one\r\ntwo\rthree\nstill three\r\n\r\n\xE9last");
    // CR LF ends "one", and a lone CR ends "two". A lone LF stays inside the third line, and the
    // CR LF right after that gives an empty line. The last line is read without an ending, and its
    // 0xE9 byte comes back as the UTF-8 é. Reading past the end is error 62.
    files.Open(path("in"), vb::FileTable::Mode::Input, 1);
    std::vector<std::string> lines;
    while (!files.Eof(1)) lines.push_back(files.LineInput(1));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill three", "", "élast"}));
    EXPECT_EQ(errorOf([&] { files.LineInput(1); }), 62);
}

TEST_F(FileTableTest, FailuresCarryTheLanguagesNumbers) {
    fs::create_directory(dir / "sub");
    // Number 3 stays open for output throughout, so the number-in-use and already-open cases have
    // something to clash with.
    files.Open(path("open"), vb::FileTable::Mode::Output, 3);
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    } cases[] = {
        {"missing file for input", [&] { files.Open(path("none"), vb::FileTable::Mode::Input, 1); }, 53},
        {"missing folder", [&] { files.Open(path("nofolder/x"), vb::FileTable::Mode::Output, 1); }, 76},
        {"folder as a file", [&] { files.Open(path("sub"), vb::FileTable::Mode::Output, 1); }, 75},
        {"number in use", [&] { files.Open(path("other"), vb::FileTable::Mode::Output, 3); }, 55},
        {"file open for writing opened again",
         [&] { files.Open(path("open"), vb::FileTable::Mode::Input, 1); }, 55},
        {"write to a free number", [&] { files.PrintLine(9, "x"); }, 52},
        {"read a free number", [&] { files.Eof(9); }, 52},
        {"read from an output file", [&] { files.LineInput(3); }, 54},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.number) << c.what;
    // Every failed Open left number 1 free.
    EXPECT_FALSE(files.IsOpen(1));
}

TEST_F(FileTableTest, WriteFailureIsReportedOnTheFailingLine) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full accepts the open but fails every write with a full disk. In line-by-line mode this
    // shows on the PrintLine itself, as 61.
    files.Open("/dev/full", vb::FileTable::Mode::Append, 1);
    EXPECT_EQ(errorOf([&] { files.PrintLine(1, "x"); }), 61);
    // CloseAll still frees the failed number.
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST_F(FileTableTest, BufferedLinesReachTheFileWhenClosedWithTheSameBytes) {
    // WhenFull holds lines in a buffer of kBufferSize bytes instead of writing each one at once.
    files.Open(path("buf"), vb::FileTable::Mode::Output, 1, vb::FileTable::Flush::WhenFull);
    files.PrintLine(1, "Valor Histórico|a|b|");
    files.PrintLine(1, "");
    EXPECT_EQ(bytesOf("buf"), "");  // still in the buffer
    files.Close(1);
    EXPECT_EQ(bytesOf("buf"), "Valor Hist\xF3rico|a|b|\r\n\r\n");
    // Other files keep writing line by line: the line reaches the disk (the
    // temporary file beside the target) at once.
    files.Open(path("now"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "x");
    // The temporary's name starts with a dot, the target name and another dot. Its size shows the
    // three bytes of "x" and CR LF already written.
    std::size_t written = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(".now.", 0) == 0) written = fs::file_size(e.path());
    EXPECT_EQ(written, 3u);
    files.Close(1);
    EXPECT_EQ(bytesOf("now"), "x\r\n");
}

TEST_F(FileTableTest, BufferedWriteFailureComesFromTheLineThatFillsTheBlockOrFromClose) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Each line is 1000 bytes with CR LF, so the line that pushes the buffer past kBufferSize is
    // the one whose write fails. The loop stops there, or after twice the buffer size.
    const std::string line(998, 'x');  // 1000 bytes with CR LF
    files.Open("/dev/full", vb::FileTable::Mode::Append, 1, vb::FileTable::Flush::WhenFull);
    std::size_t written = 0;
    int failure = 0;
    while (failure == 0 && written < 2 * vb::FileTable::kBufferSize) {
        failure = errorOf([&] { files.PrintLine(1, line); });
        written += 1000;
    }
    EXPECT_EQ(failure, 61);
    // written also counts the failing line, giving one line more than the whole lines that fit in
    // the buffer.
    EXPECT_EQ(written, (vb::FileTable::kBufferSize / 1000 + 1) * 1000);
    EXPECT_EQ(errorOf([&] { files.Close(1); }), 0);  // the failed block is not written again

    // A short line never fills the buffer, so the failure only shows on Close, which still frees
    // number 2.
    files.Open("/dev/full", vb::FileTable::Mode::Append, 2, vb::FileTable::Flush::WhenFull);
    files.PrintLine(2, "short");
    EXPECT_EQ(errorOf([&] { files.Close(2); }), 61);
    EXPECT_FALSE(files.IsOpen(2));
}

TEST_F(FileTableTest, AnOutputFileTakesItsPlaceOnlyWhenClosed) {
    writeBytes("f", "earlier\r\n");
    files.Open(path("f"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "one");
    files.PrintLine(1, "two");
    // While it is written, a reader still finds the earlier file whole.
    EXPECT_EQ(bytesOf("f"), "earlier\r\n");
    files.Close(1);
    EXPECT_EQ(bytesOf("f"), "one\r\ntwo\r\n");
    // The temporary was renamed onto the target, so no other name remains.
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
    // Only this thread touches seen until join; after that the main thread reads it.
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
    // Runs at least five rounds, and more until the reader has looked ten times since writing
    // began, with a cap of 1000 rounds.
    for (int round = 0; round < 5 || (looks.load() < before + 10 && round < 1000); ++round) {
        files.Open(path("f"), vb::FileTable::Mode::Output, 1);
        for (int i = 0; i < 400; ++i) files.PrintLine(1, "line " + std::to_string(i));
        files.Close(1);
    }
    done = true;
    reader.join();
    ASSERT_FALSE(seen.empty());
    // Every snapshot must be the whole earlier file or the whole new one, never a prefix or a mix.
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == earlier || bytes == written) << bytes.size();
}

TEST_F(FileTableTest, TwoWritersOfOneNameNeverShareAFile) {
    vb::FileTable other;
    files.Open(path("f"), vb::FileTable::Mode::Output, 1);
    // Both tables open the same name for output without error 55, since each writes its own
    // temporary.
    other.Open(path("f"), vb::FileTable::Mode::Output, 1);
    for (int i = 0; i < 3; ++i) {
        files.PrintLine(1, "first writer's line");
        other.PrintLine(1, "2nd");
    }
    files.Close(1);
    // Each Close puts its own file in place, so the last one to close wins and no temporary is
    // left.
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
    // The target is matched by folder and name, so the same folder reached through ".", "..", or a
    // link still counts as the same file.
    files.Open(path("sub/report.txt"), vb::FileTable::Mode::Output, 1);
    struct Case {
        const char* name;
        vb::FileTable::Mode mode;
        int number;
    } cases[] = {
        {"sub/report.txt", vb::FileTable::Mode::Append, 55},
        {"sub/./report.txt", vb::FileTable::Mode::Output, 55},
        {"link/report.txt", vb::FileTable::Mode::Output, 55},
        {"sub/../sub/report.txt", vb::FileTable::Mode::Input, 55},
        {"sub/other.txt", vb::FileTable::Mode::Output, 0},
        {"report.txt", vb::FileTable::Mode::Output, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf([&] { files.Open(path(c.name), c.mode, 2); }), c.number) << c.name;
        // discard frees number 2 whether or not the Open succeeded, so each case starts with it
        // free.
        files.discard(2);
    }
}

TEST_F(FileTableTest, APlantedLinkIsReplacedOrRefusedNeverFollowed) {
    writeBytes("victim", "precious\r\n");
    fs::create_symlink(dir / "victim", dir / "out");
    fs::create_symlink(dir / "victim", dir / "trace");
    fs::create_symlink(dir / "victim", dir / "copy");
    writeBytes("source", "copied\r\n");

    // Output through a planted link replaces the link itself with a regular file; the file it
    // pointed to keeps its bytes, as checked below.
    files.Open(path("out"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "receipt");
    files.Close(1);
    EXPECT_FALSE(fs::is_symlink(dir / "out"));
    EXPECT_EQ(bytesOf("out"), "receipt\r\n");

    // An appended file is never opened through a link.
    EXPECT_EQ(errorOf([&] { files.Open(path("trace"), vb::FileTable::Mode::Append, 1); }), 75);

    files.FileCopy(path("source"), path("copy"));
    EXPECT_FALSE(fs::is_symlink(dir / "copy"));
    EXPECT_EQ(bytesOf("copy"), "copied\r\n");

    EXPECT_EQ(bytesOf("victim"), "precious\r\n");
    EXPECT_EQ(files.OpenCount(), 0u);
}

// A reader that refuses links reads only a regular file of that name: a
// link, a pipe (which would make it wait) or a folder is error 75, and the
// linked file's bytes go nowhere.
TEST_F(FileTableTest, AReaderThatRefusesLinksReadsOnlyARegularFile) {
    using Links = vb::FileTable::Links;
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
        // LineInput and Close run only when the Open succeeded, which happens only in the report
        // case.
        EXPECT_EQ(errorOf([&] {
                      files.Open(path(c.name), vb::FileTable::Mode::Input, 1, vb::FileTable::Flush::EachLine,
                                 Links::Refuse);
                      EXPECT_EQ(files.LineInput(1), "line");
                      files.Close(1);
                  }),
                  c.number)
            << c.name;
        // FileCopy with Links::Refuse rejects the same sources with the same numbers and creates
        // no copy on failure.
        EXPECT_EQ(errorOf([&] { files.FileCopy(path(c.name), path("copy"), Links::Refuse); }), c.number) << c.name;
        if (c.number) {
            EXPECT_FALSE(fs::exists(dir / "copy")) << c.name;
        }
        EXPECT_EQ(files.OpenCount(), 0u) << c.name;
    }
    // Only the report case made a copy.
    EXPECT_EQ(bytesOf("copy"), "line\r\n");
    // Where links may be followed, the link is read as before.
    files.Open(path("link"), vb::FileTable::Mode::Input, 1);
    EXPECT_EQ(files.LineInput(1), "precious");
    files.Close(1);
}

TEST_F(FileTableTest, AFailedWriteOrCloseLeavesTheEarlierFileAsItWas) {
    struct Case {
        const char* what;
        vb::FileTable::Step step;
        int at;  // the n-th time the step is asked
        int err;
        int number;
    } cases[] = {
        {"disk full at the first line", vb::FileTable::Step::Write, 1, ENOSPC, 61},
        {"disk full at the third line", vb::FileTable::Step::Write, 3, ENOSPC, 61},
        {"device error at the second line", vb::FileTable::Step::Write, 2, EIO, 57},
        {"disk full on closing", vb::FileTable::Step::Close, 1, ENOSPC, 61},
        {"disk full on opening", vb::FileTable::Step::Open, 1, ENOSPC, 61},
        {"no access on opening", vb::FileTable::Step::Open, 1, EACCES, 75},
    };
    // Each case rewrites the earlier file and installs a fresh hook, whose counter counts only the
    // chosen step.
    for (const Case& c : cases) {
        writeBytes("f", "earlier\r\n");
        int asked = 0;
        // Returns err the at-th time the chosen step is asked and 0 otherwise; the cases expect
        // EIO to give 57, ENOSPC 61 and EACCES 75.
        files.injectFaults([&](vb::FileTable::Step step, const std::string&) {
            return step == c.step && ++asked == c.at ? c.err : 0;
        });
        int number = errorOf([&] {
            files.Open(path("f"), vb::FileTable::Mode::Output, 1);
            for (int i = 0; i < 4; ++i) files.PrintLine(1, "new line");
            files.Close(1);
        });
        EXPECT_EQ(number, c.number) << c.what;
        if (files.IsOpen(1)) {
            // A file that lost a line keeps failing and never takes its place.
            EXPECT_EQ(errorOf([&] { files.PrintLine(1, "more"); }), c.number) << c.what;
            EXPECT_EQ(errorOf([&] { files.Close(1); }), c.number) << c.what;
        }
        // Whichever step failed, the target keeps its earlier bytes, no temporary is left and
        // nothing stays open.
        EXPECT_EQ(bytesOf("f"), "earlier\r\n") << c.what;
        EXPECT_EQ(names(), (std::vector<std::string>{"f"})) << c.what;
        EXPECT_EQ(files.OpenCount(), 0u) << c.what;
    }
}

TEST_F(FileTableTest, ADiscardedFileLeavesItsTargetAsItWas) {
    writeBytes("f", "earlier\r\n");
    files.Open(path("f"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "half");
    // discard drops the half-written temporary without putting it in place.
    files.discard(1);
    files.discard(7);  // a free number does nothing
    EXPECT_EQ(bytesOf("f"), "earlier\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
    {
        // A table destroyed with a file still open leaves neither g nor its temporary behind.
        vb::FileTable ended;
        ended.Open(path("g"), vb::FileTable::Mode::Output, 1);
        ended.PrintLine(1, "never closed");
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"f"}));
}

TEST_F(FileTableTest, FileCopyIsWholeOrNothing) {
    // The test relies on copying 200000 bytes taking more than one write. Failing the second write
    // breaks the copy part way, and the earlier copy must survive with no temporary left.
    std::string big(200000, 'x');
    writeBytes("source", big);
    writeBytes("copy", "earlier");
    failWrite(2);
    EXPECT_EQ(errorOf([&] { files.FileCopy(path("source"), path("copy")); }), 61);
    EXPECT_EQ(bytesOf("copy"), "earlier");
    EXPECT_EQ(names(), (std::vector<std::string>{"copy", "source"}));
    // nullptr removes the fault hook.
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
    } catch (const vb::FileError& e) {
        return e.path;
    } catch (const vb::RuntimeError&) {
    }
    return "";
}

TEST_F(FileTableTest, AFileFailureNamesTheFileOrTheFolderNotFound) {
    writeBytes("plain", "x");
    // The failure names the missing folder, not the file inside it.
    EXPECT_EQ(pathNamed([&] { files.Open(path("nofolder/x.PRN"), vb::FileTable::Mode::Output, 1); }),
              path("nofolder"));
    // A folder that is a file: its path is not found either.
    EXPECT_EQ(pathNamed([&] { files.Open(path("plain/x.PRN"), vb::FileTable::Mode::Output, 1); }), path("plain"));
    // The first write fails, but the held-back line has not been written yet. The failure
    // therefore shows at FlushToDisk, and it names the target f, not its temporary.
    failWrite(1);
    files.Open(path("f"), vb::FileTable::Mode::Output, 2, vb::FileTable::Flush::WhenFull);
    files.PrintLine(2, "held back");
    EXPECT_EQ(pathNamed([&] { files.FlushToDisk(2); }), path("f"));
    // Once failed, the file keeps failing and is never put in place.
    EXPECT_EQ(errorOf([&] { files.Close(2); }), 61);
    // Neither f nor its temporary was left, only the file written at the start.
    EXPECT_EQ(names(), (std::vector<std::string>{"plain"}));
}

// A child process that opens a file for output and dies without closing it.
pid_t diedWriting(const std::string& target) {
    // The parent waits for the child to end, so the child's temporary exists and its process is
    // gone before the caller goes on.
    pid_t child = ::fork();
    if (child == 0) {
        vb::FileTable table;
        table.Open(target, vb::FileTable::Mode::Output, 1);
        table.PrintLine(1, "half");
        ::_exit(0);  // no destructor runs: the temporary file stays
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(FileTableTest, TemporaryFilesOfDeadWritersAreRemovedOthersStay) {
    // The dead child's temporary is the only file the cleanup should remove.
    diedWriting(path("00000007.PRN"));
    // A file this process is writing now, and files that are no temporaries.
    files.Open(path("live.PRN"), vb::FileTable::Mode::Output, 1);
    writeBytes("00000001.PRN", "kept");
    writeBytes(".hidden.tmp", "kept");
    writeBytes(".x.12.abc.tmp", "kept");  // not eight letters
    const std::string pidOne = ".a.PRN.1.abcdefgh.tmp";  // a process that runs (init)
    writeBytes(pidOne, "kept");
    // The list holds the dead and the live writers' temporaries plus the decoys.
    const auto before = names();
    ASSERT_EQ(std::count_if(before.begin(), before.end(), [](const std::string& n) {
                  return n.starts_with(".00000007.PRN.");
              }),
              1);
    vb::RemoveDeadTemporaries(dir.string());
    const auto after = names();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& n) {
                  return n.starts_with(".00000007.PRN.");
              }),
              0);
    // Exactly one name is gone, the dead writer's; the live writer's temporary and the decoys
    // remain.
    EXPECT_EQ(after.size(), before.size() - 1);
    files.Close(1);
    // The live file still takes its place on Close, empty since nothing was printed.
    EXPECT_EQ(bytesOf("live.PRN"), "");
    vb::RemoveDeadTemporaries(path("no-such-folder"));  // nothing to do, no failure
}

// A folder with a pending folder: the temporaries of its files (written
// or copied) lie there, so a dead run's are found without reading the folder.
TEST_F(FileTableTest, TemporariesLieInThePendingFolderWhenThereIsOne) {
    writeBytes("source.txt", "copied");
    // Creates the folder that PendingFolder names; from here on, temporaries for this folder go
    // inside it.
    vb::PreparePendingFolder(dir.string());
    const fs::path pending = vb::PendingFolder(dir.string());
    ASSERT_TRUE(fs::is_directory(pending));
    diedWriting(path("00000007.PRN"));
    files.Open(path("live.PRN"), vb::FileTable::Mode::Output, 1);
    const auto inPending = [&] {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(pending)) all.push_back(e.path().filename().string());
        return all;
    };
    // The dead child's and the live writer's temporaries are both in the pending folder, and the
    // main folder shows neither.
    EXPECT_EQ(inPending().size(), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{".pending", "source.txt"}));
    files.PrintLine(1, "whole");
    files.Close(1);
    files.FileCopy(path("source.txt"), path("copy.txt"));
    EXPECT_EQ(bytesOf("live.PRN"), "whole\r\n");
    EXPECT_EQ(bytesOf("copy.txt"), "copied");
    // Only the dead writer's temporary is left, and preparing again removes it.
    ASSERT_EQ(inPending().size(), 1u);
    EXPECT_TRUE(inPending()[0].starts_with(".00000007.PRN."));
    vb::PreparePendingFolder(dir.string());
    EXPECT_TRUE(inPending().empty());
}

// Preparing a pending folder lists, in the same pass, the regular files
// waiting there; temporaries, folders and links are no waiting files.
TEST_F(FileTableTest, PreparingAPendingFolderListsItsWaitingFiles) {
    // A fresh pending folder lists nothing.
    EXPECT_TRUE(vb::PreparePendingFolder(dir.string()).empty());
    const fs::path pending = vb::PendingFolder(dir.string());
    std::ofstream(pending / "00000003.PRN", std::ios::binary) << "waiting";
    std::ofstream(pending / ".00000004.PRN.1.abcdefgh.tmp", std::ios::binary) << "a live writer's";
    fs::create_directory(pending / "00000005.PRN");
    fs::create_symlink(dir / "elsewhere.PRN", pending / "00000006.PRN");
    diedWriting(path("00000007.PRN"));
    // Only the regular file is listed. The temporary naming process 1 stays because init still
    // runs, and the dead writer's temporary is not listed.
    EXPECT_EQ(vb::PreparePendingFolder(dir.string()), (std::vector<std::string>{"00000003.PRN"}));
    EXPECT_TRUE(fs::exists(pending / ".00000004.PRN.1.abcdefgh.tmp"));
}

// A link planted as the pending folder is not written through.
TEST_F(FileTableTest, APendingFolderThatIsALinkIsNotUsed) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    // The link stands where the pending folder would be, so Open must not put its temporary
    // through it.
    fs::create_directory_symlink(elsewhere, vb::PendingFolder(dir.string()));
    files.Open(path("a.PRN"), vb::FileTable::Mode::Output, 1);
    // Nothing was written into the linked folder, yet the file still takes its place on Close.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    files.Close(1);
    EXPECT_EQ(bytesOf("a.PRN"), "");
}

}  // namespace
