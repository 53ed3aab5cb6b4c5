#include "platform/vb/file_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "platform/vb/runtime_error.h"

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

    fs::path dir;
    vb::FileTable files;
};

TEST_F(FileTableTest, FreeFileTakesTheLowestNumberNotInUse) {
    EXPECT_EQ(files.FreeFile(), 1);
    files.Open(path("a"), vb::FileTable::Mode::Output, 1);
    files.Open(path("b"), vb::FileTable::Mode::Output, 2);
    EXPECT_EQ(files.FreeFile(), 3);
    files.Close(1);
    EXPECT_EQ(files.FreeFile(), 1);
}

TEST_F(FileTableTest, LinesAreWindows1252WithCrLf) {
    files.Open(path("out"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "Fec.Generación: ñ");
    files.PrintLine(1, "");
    files.Close(1);
    EXPECT_EQ(bytesOf("out"), "Fec.Generaci\xF3n: \xF1\r\n\r\n");
}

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
    files.Open(path("in"), vb::FileTable::Mode::Input, 1);
    std::vector<std::string> lines;
    while (!files.Eof(1)) lines.push_back(files.LineInput(1));
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill three", "", "élast"}));
    EXPECT_EQ(errorOf([&] { files.LineInput(1); }), 62);
}

TEST_F(FileTableTest, FailuresCarryTheLanguagesNumbers) {
    fs::create_directory(dir / "sub");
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
    EXPECT_FALSE(files.IsOpen(1));
}

TEST_F(FileTableTest, WriteFailureIsReportedOnTheFailingLine) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    files.Open("/dev/full", vb::FileTable::Mode::Append, 1);
    EXPECT_EQ(errorOf([&] { files.PrintLine(1, "x"); }), 61);
    files.CloseAll();
    EXPECT_EQ(files.OpenCount(), 0u);
}

TEST_F(FileTableTest, BufferedLinesReachTheFileWhenClosedWithTheSameBytes) {
    files.Open(path("buf"), vb::FileTable::Mode::Output, 1, vb::FileTable::Flush::WhenFull);
    files.PrintLine(1, "Valor Histórico|a|b|");
    files.PrintLine(1, "");
    EXPECT_EQ(bytesOf("buf"), "");  // still in the buffer
    files.Close(1);
    EXPECT_EQ(bytesOf("buf"), "Valor Hist\xF3rico|a|b|\r\n\r\n");
    // Other files keep writing line by line.
    files.Open(path("now"), vb::FileTable::Mode::Output, 1);
    files.PrintLine(1, "x");
    EXPECT_EQ(bytesOf("now"), "x\r\n");
}

TEST_F(FileTableTest, BufferedWriteFailureComesFromTheLineThatFillsTheBlockOrFromClose) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string line(998, 'x');  // 1000 bytes with CR LF
    files.Open("/dev/full", vb::FileTable::Mode::Append, 1, vb::FileTable::Flush::WhenFull);
    std::size_t written = 0;
    int failure = 0;
    while (failure == 0 && written < 2 * vb::FileTable::kBufferSize) {
        failure = errorOf([&] { files.PrintLine(1, line); });
        written += 1000;
    }
    EXPECT_EQ(failure, 61);
    EXPECT_EQ(written, (vb::FileTable::kBufferSize / 1000 + 1) * 1000);
    EXPECT_EQ(errorOf([&] { files.Close(1); }), 0);  // the failed block is not written again

    files.Open("/dev/full", vb::FileTable::Mode::Append, 2, vb::FileTable::Flush::WhenFull);
    files.PrintLine(2, "short");
    EXPECT_EQ(errorOf([&] { files.Close(2); }), 61);
    EXPECT_FALSE(files.IsOpen(2));
}

}  // namespace
