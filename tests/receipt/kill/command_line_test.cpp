// The kill harnesses and their children as their users start them: "--help"
// prints the usage and ends with 0, bad arguments say what is wrong with the
// usage on standard error and end with 2, before anything is made; and the
// children of a harness run get a runtime folder of that run's own, gone when
// the harness ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string out, errors;
};

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `program` with `arguments` through the shell, in an environment with
// `environment` put first; what it wrote and its exit status.
Ran RunProgram(const TempDir& dir, const std::string& program, const std::vector<std::string>& arguments,
               const std::string& environment = "") {
    std::string command = environment + " '" + program + "'";
    for (const std::string& a : arguments) command += " '" + a + "'";
    command += " >'" + dir.file("out") + "' 2>'" + dir.file("err") + "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, BytesOf(dir.file("out")), BytesOf(dir.file("err"))};
}

const std::map<std::string, std::string> kPrograms = {
    {"grabar_kill", DECL_BINARY_DIR "/tests/declaration/kill/grabar_kill"},
    {"grabar_child", DECL_BINARY_DIR "/tests/declaration/kill/grabar_child"},
    {"imprimir_kill", DECL_BINARY_DIR "/tests/printout/kill/imprimir_kill"},
    {"imprimir_child", DECL_BINARY_DIR "/tests/printout/kill/imprimir_child"},
    {"acuse938_kill", DECL_BINARY_DIR "/tests/receipt/kill/acuse938_kill"},
    {"report_mix_kill", DECL_BINARY_DIR "/tests/receipt/kill/report_mix_kill"},
    {"report_step_kill", DECL_BINARY_DIR "/tests/receipt/kill/report_step_kill"},
};

TEST(KillCommandLine, HelpPrintsTheUsageAndBadArgumentsEndWithStatusTwo) {
    TempDir dir;
    // A suite folder with a database file and a database, for the children
    // whose other arguments are wrong.
    fs::create_directories(dir.path() / "suite" / "DATA");
    std::ofstream(dir.path() / "suite" / "DATA" / "velmora.db");
    const std::string suite = (dir.path() / "suite").string();
    const std::string database = (dir.path() / "suite" / "DATA" / "velmora.db").string();
    struct TestCase {
        std::string program;
        std::vector<std::string> arguments;
        std::string problem;  // "" for --help
    } testCases[] = {
        {"grabar_kill", {"--help"}, ""},
        {"grabar_kill", {}, "--child is required"},
        {"grabar_kill", {"--child", "x", "--kils", "5"}, "unknown option \"--kils\""},
        {"grabar_kill", {"--child", "x", "--kills"}, "--kills needs a value"},
        {"grabar_kill", {"--child", "x", "--kills", "many"}, "--kills takes a whole number"},
        {"grabar_kill", {"--child", "x", "--seed", "-3"}, "--seed takes a whole number"},
        {"imprimir_kill", {"--help"}, ""},
        {"imprimir_kill", {"--kills", "3"}, "--child is required"},
        {"acuse938_kill", {"--help"}, ""},
        {"acuse938_kill", {"--child", "x"}, "unknown option \"--child\""},
        {"report_mix_kill", {"--help"}, ""},
        {"report_mix_kill", {"--child", "x", "--receipt", "y"}, "--receipt-child is required"},
        {"report_step_kill", {"--help"}, ""},
        {"report_step_kill", {"--child", "x", "--receipt", "y", "--receipt-child", "z", "--kills", "2"},
         "unknown option \"--kills\""},
        {"imprimir_child", {"--help"}, ""},
        {"imprimir_child", {suite, "--help"}, ""},
        {"imprimir_child", {}, "the suite folder is required"},
        {"imprimir_child", {dir.file("nowhere")}, "no suite folder"},
        {"imprimir_child", {suite, "twice"}, "times is no whole number"},
        {"imprimir_child", {suite, "-2"}, "times is no whole number"},
        {"imprimir_child", {suite, "1", "soon"}, "busy milliseconds is no whole number"},
        {"imprimir_child", {suite, "1", "-", "PDF", "DEMO", "more"}, "too many arguments"},
        {"grabar_child", {"--help"}, ""},
        {"grabar_child", {database}, "the database and the mode are required"},
        {"grabar_child", {dir.file("nowhere.db"), "A"}, "no database"},
        {"grabar_child", {database, "C"}, "unknown mode \"C\""},
        {"grabar_child", {database, "A", "often"}, "times is no whole number"},
    };
    for (const TestCase& testCase : testCases) {
        const std::string label = testCase.program + " " + ::testing::PrintToString(testCase.arguments);
        const Ran ran = RunProgram(dir, kPrograms.at(testCase.program), testCase.arguments);
        const std::string usage = "usage: " + testCase.program + " ";
        if (testCase.problem.empty()) {
            EXPECT_EQ(ran.exitCode, 0) << label << ": " << ran.errors;
            EXPECT_TRUE(ran.out.starts_with(usage)) << label << ": " << ran.out;
            EXPECT_EQ(ran.errors, "") << label;
        } else {
            EXPECT_EQ(ran.exitCode, 2) << label << ": " << ran.errors;
            EXPECT_NE(ran.errors.find(testCase.program + ": " + testCase.problem), std::string::npos)
                << label << ": " << ran.errors;
            EXPECT_NE(ran.errors.find("\n" + usage), std::string::npos) << label << ": " << ran.errors;
            EXPECT_EQ(ran.out, "") << label;
        }
    }
    // Nothing was made for a refused command line.
    EXPECT_EQ(fs::file_size(database), 0u);
}

// The print children of a harness have a runtime folder of the run's own,
// never falling back on one under the temporary folder, and it is gone when
// the harness ends, whether it passes or fails (a failure leaves its suite).
TEST(KillCommandLine, AHarnessRunGivesItsChildrenARuntimeFolderAndRemovesIt) {
    TempDir dir;
    const fs::path temporaries = dir.path() / "temporaries";
    fs::create_directories(temporaries);
    const std::string withTemporaries = "env -u XDG_RUNTIME_DIR TMPDIR='" + temporaries.string() + "'";

    Ran ran = RunProgram(dir, kPrograms.at("imprimir_kill"), {"--kills", "1", "--child", kPrograms.at("imprimir_child")},
                         withTemporaries);
    EXPECT_EQ(ran.exitCode, 0) << ran.errors;
    EXPECT_EQ(ran.errors.find("XDG_RUNTIME_DIR"), std::string::npos) << ran.errors;
    EXPECT_TRUE(fs::is_empty(temporaries));

    // A child that never starts fails the run once its runtime folder is made.
    ran = RunProgram(dir, kPrograms.at("imprimir_kill"), {"--child", "/bin/false"}, withTemporaries);
    EXPECT_EQ(ran.exitCode, 1) << ran.errors;
    std::vector<fs::path> left;
    for (const auto& e : fs::recursive_directory_iterator(temporaries)) left.push_back(e.path());
    EXPECT_FALSE(left.empty());
    for (const fs::path& p : left) EXPECT_NE(p.filename(), "run") << p;
    for (const fs::path& p : left) EXPECT_FALSE(p.filename().string().starts_with("runtime-")) << p;
}

}  // namespace
