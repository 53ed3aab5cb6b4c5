// The kill harnesses and their children as their users start them: "--help"
// prints the usage and ends with 0, bad arguments say what is wrong with the
// usage on standard error and end with 2, before anything is made; the
// children of a harness run get a runtime folder of that run's own, gone when
// the harness ends; a run killed from outside has said its seed and where it
// works; a time budget ends the kills early and the run judges those made;
// the tenth of the kills inside a run is judged only where it is a whole kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/kill_harness.h"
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
        {"grabar_kill", {"--child", "x", "--seconds", "0"}, "--seconds takes a whole number from 1"},
        {"acuse938_kill", {"--program", "x", "--seconds", "soon"}, "--seconds takes a whole number"},
        {"imprimir_kill", {"--help"}, ""},
        {"imprimir_kill", {"--kills", "3"}, "--child is required"},
        {"acuse938_kill", {"--help"}, ""},
        {"acuse938_kill", {"--child", "x"}, "unknown option \"--child\""},
        {"report_mix_kill", {"--help"}, ""},
        {"report_mix_kill", {"--child", "x", "--receipt", "y"}, "--receipt-child is required"},
        {"report_step_kill", {"--help"}, ""},
        {"report_step_kill", {"--child", "x", "--receipt", "y", "--receipt-child", "z", "--kills", "2"},
         "unknown option \"--kills\""},
        {"report_step_kill", {"--child", "x", "--receipt", "y", "--receipt-child", "z", "--seconds", "9"},
         "unknown option \"--seconds\""},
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
            // Every option a harness takes is in its usage, the time budget too.
            const bool random = testCase.program.ends_with("_kill") && testCase.program != "report_step_kill";
            for (const char* option : {"[--kills N]", "[--seed S]", "[--seconds T]"})
                EXPECT_EQ(ran.out.find(option) != std::string::npos, random) << label << " " << option;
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
// A run of a single kill, as this test makes, says that its kills are too
// few to judge whether a tenth landed inside a print, whatever the machine's
// load made of that one kill.
TEST(KillCommandLine, AHarnessRunGivesItsChildrenARuntimeFolderAndRemovesIt) {
    TempDir dir;
    const fs::path temporaries = dir.path() / "temporaries";
    fs::create_directories(temporaries);
    const std::string withTemporaries = "env -u XDG_RUNTIME_DIR TMPDIR='" + temporaries.string() + "'";

    Ran ran = RunProgram(dir, kPrograms.at("imprimir_kill"), {"--kills", "1", "--child", kPrograms.at("imprimir_child")},
                         withTemporaries);
    EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.errors;
    EXPECT_NE(ran.out.find("imprimir_kill: too few kills to judge whether a tenth landed inside a print: 1 counted"),
              std::string::npos)
        << ran.out;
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

// A run that its time limit kills (with SIGKILL, the harness and its
// children at once) has already said its seed and the folder it leaves,
// though its output goes to a file, not to a terminal.
TEST(KillCommandLine, ARunKilledFromOutsideHasSaidItsSeedAndItsFolder) {
    TempDir dir;
    const fs::path temporaries = dir.path() / "temporaries";
    fs::create_directories(temporaries);
    const std::string out = dir.file("out");
    const pid_t harness = fork();
    ASSERT_GE(harness, 0);
    if (harness == 0) {
        setpgid(0, 0);
        setenv("TMPDIR", temporaries.c_str(), 1);
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        const std::string program = kPrograms.at("imprimir_kill"), child = kPrograms.at("imprimir_child");
        execl(program.c_str(), program.c_str(), "--kills", "1000", "--seed", "77", "--child", child.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(harness, harness);
    // The run's folder is made once its place is said.
    fs::path folder;
    for (int tries = 0; folder.empty() && tries < 6000; ++tries) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(temporaries, ec))
            if (e.path().filename().string().starts_with("imprimir_kill_")) folder = e.path();
        if (folder.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-harness, SIGKILL);
    int status = 0;
    waitpid(harness, &status, 0);
    ASSERT_FALSE(folder.empty()) << "the run made no folder";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

    const std::string said = BytesOf(out);
    EXPECT_TRUE(said.starts_with("imprimir_kill: seed 77, 1000 kills\n")) << said;
    EXPECT_NE(said.find("imprimir_kill: working in " + folder.string() + " "), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(folder));
}

// Once its seconds for the kills are spent, a run stops killing after a few
// kills, says how many it made, and judges those: it passes on a sound
// program with the checks that count the kills made.
TEST(KillCommandLine, ATimeBudgetEndsTheKillsAndTheRunJudgesThoseMade) {
    TempDir dir;
    const Ran ran = RunProgram(dir, kPrograms.at("imprimir_kill"),
                               {"--kills", "1000", "--seconds", "1", "--child", kPrograms.at("imprimir_child")});
    EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.errors;
    std::smatch spent;
    ASSERT_TRUE(std::regex_search(ran.out, spent,
                                  std::regex("imprimir_kill: the 1 s for the kills are spent: ([0-9]+) kills made of "
                                             "the 1000 asked, the checks count ([0-9]+)\n")))
        << ran.out;
    const int made = std::stoi(spent[1]);
    EXPECT_GE(made, 5);
    EXPECT_LT(made, 1000);
    EXPECT_EQ(spent[2], spent[1]);
    EXPECT_NE(ran.out.find("imprimir_kill: " + std::to_string(made) + " kills, "), std::string::npos) << ran.out;
}

// A tenth of the kills must land inside a run from ten kills on, in long runs
// as in short ones; fewer kills are not judged, since one kill outside the
// run would be the whole of it.
TEST(KillCommandLine, TheTenthInsideIsJudgedFromTenKillsOn) {
    struct {
        int inside, counted;
        bool tooFew;
    } cases[] = {
        {0, 1, false},   {0, 9, false},    {0, 10, true},      {1, 10, false},      {2, 25, true},
        {3, 25, false},  {4, 200, true},   {20, 200, false},   {99, 1000, true},    {100, 1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kill_harness::fewerThanATenthInside(c.inside, c.counted), c.tooFew)
            << c.inside << " inside of " << c.counted;
}

}  // namespace
