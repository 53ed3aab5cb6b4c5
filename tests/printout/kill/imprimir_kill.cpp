// Kills the printing child at random moments. After each kill it notes what
// the dead print left (whole files waiting for their row, final files
// without a row, rows without their files), lets the next start settle it,
// and then checks both directions: no spool file or PDF under a final name
// without its SPOOL row, no row without its spool file and its PDF, every
// file whole, nothing left waiting. A print whose commit fails (the harness
// holds a read lock) must leave no file and no row. The totals are printed;
// any fault after recovery fails the run.
//   imprimir_kill --child <imprimir_child> [--kills N] [--seed S] [--seconds T]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"
#include "tests/support/kill_harness.h"
#include "tests/support/report_register.h"

namespace fs = std::filesystem;

namespace {

std::string childProgram;

// What a print says when the register is locked through its commit.
constexpr const char* kLocked = "la base de datos está bloqueada por otro usuario";

using kill_harness::exitCode;
using kill_harness::fail;
using kill_harness::waitFor;

// Starts the child on the suite; returns its pid once it has said "listo".
// With `errorsTo`, the messages it shows go into that file.
pid_t launch(const std::string& folder, const std::vector<std::string>& args, const std::string& errorsTo = "") {
    std::vector<std::string> all{folder};
    all.insert(all.end(), args.begin(), args.end());
    return kill_harness::launchReady(childProgram, all, "listo\n", errorsTo);
}

std::string databaseOf(const fs::path& suite) { return (suite / "DATA/velmora.db").string(); }

report_register::State inspect(const fs::path& suite) {
    auto db = kill_harness::openWhole(databaseOf(suite));
    return report_register::inspect(*db, suite / "RPT", suite / "PDF", "RPJ003", "<!nHojas!>");
}

// Everything settled: both directions hold and nothing waits.
void expectSettled(const fs::path& suite, const std::string& when) {
    kill_harness::expectSettled(inspect(suite), when);
}

long long rowCount(const fs::path& suite) { return kill_harness::spoolRows(databaseOf(suite)); }

// A print whose commit fails says that the database is locked, leaves no
// file and no row, and the next print takes the same number for its spool
// file and its PDF. Its message is caught and said to be expected, so that
// nobody reading the run's output takes it for a fault.
void failingCommit(const fs::path& suite) {
    const long long before = rowCount(suite);
    {
        auto reader = db::Database::open(databaseOf(suite));
        reader->execute("BEGIN");
        reader->query("SELECT count(*) FROM SPOOL");  // holds the read lock the commit waits for
        const fs::path said = suite.parent_path() / "failing_commit.txt";
        const int status = waitFor(launch(suite.string(), {"1", "300"}, said.string()));
        reader->execute("COMMIT");
        std::ifstream in(said, std::ios::binary);
        const std::string message{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (exitCode(status) != 3 || message.find(kLocked) == std::string::npos)
            fail("a print whose commit failed did not say that the database is locked: " + message);
        std::printf("imprimir_kill: a print whose commit failed said, as expected:\n  %s", message.c_str());
    }
    if (rowCount(suite) != before) fail("a print whose commit failed left its row");
    expectSettled(suite, "after a failing commit");
    if (exitCode(waitFor(launch(suite.string(), {"1"}))) != 0) fail("the print after a failing commit failed");
    expectSettled(suite, "after the print that followed a failing commit");
    for (const auto& e : fs::directory_iterator(suite / "PDF"))
        if (e.path().filename().string().find('-') != std::string::npos)
            fail("a PDF took a second name: " + e.path().filename().string());
}

}  // namespace

int main(int argc, char** argv) {
    const kill_harness::Options options = kill_harness::readOptions(
        {"imprimir_kill", "imprimir_kill --child <imprimir_child>", {"--child"}}, argc, argv);
    const int deaths = options.kills;
    childProgram = options.program;
    std::mt19937 random(options.seed);

    const fs::path dir = kill_harness::workFolder();
    kill_harness::ownRuntimeFolder(dir / "run");
    const fs::path suite = dir / "suite";
    try {
        suite::WriteSuiteDemo(suite.string(), (dir / "WINDOWS").string());
        fs::create_directories(suite / "PDF");
        // How long one print takes, to spread the kills over a few of them.
        const int calibration = 3;
        const auto start = std::chrono::steady_clock::now();
        if (exitCode(waitFor(launch(suite.string(), {std::to_string(calibration)}))) != 0)
            fail("the child's prints failed");
        const auto perPrint = (std::chrono::steady_clock::now() - start) / calibration;
        const auto killWindow = std::chrono::duration_cast<std::chrono::microseconds>(perPrint * 3);
        std::uniform_int_distribution<long> delay(0, killWindow.count());
        expectSettled(suite, "after whole prints");
        failingCommit(suite);

        kill_harness::Tally tally;
        kill_harness::KillBudget budget(options);
        int made = 0;
        for (int k = 0; k < deaths && budget.allows(k); ++k, ++made) {
            const pid_t p = launch(suite.string(), {});
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            waitFor(p);
            tally.killed(inspect(suite));
            // The next start settles what the dead print left.
            if (exitCode(waitFor(launch(suite.string(), {"0"}))) != 0) fail("the start after a kill failed");
            tally.recovered(inspect(suite), k);
        }
        std::printf("imprimir_kill: %s\n",
                    tally.summary(made, "print", "reports", static_cast<long long>(killWindow.count())).c_str());
        tally.expectRecovered();
        kill_harness::judgeTheTenthInside(tally.inside, budget.counted(made), "print");

        // The next run prints whole after all the kills.
        if (exitCode(waitFor(launch(suite.string(), {"1"}))) != 0) fail("the print after the kills failed");
        expectSettled(suite, "after the last print");
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    fs::remove_all(dir);
    return 0;
}
