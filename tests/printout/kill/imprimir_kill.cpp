// Kills the printing child at random moments. After each kill it notes what
// the dead print left (whole files waiting for their row, final files
// without a row, rows without their files), lets the next start settle it,
// and then checks both directions: no spool file or PDF under a final name
// without its SPOOL row, no row without its spool file and its PDF, every
// file whole, nothing left waiting. A print whose commit fails (the harness
// holds a read lock) must leave no file and no row. The totals are printed;
// any fault after recovery fails the run.
//   imprimir_kill --child <imprimir_child> [--kills N] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/database.h"
#include "platform/vb/runtime_error.h"
#include "suite/demo_suite.h"
#include "tests/support/report_register.h"

namespace fs = std::filesystem;

namespace {

std::string childProgram;
unsigned seed = 0;

[[noreturn]] void fail(const std::string& label) {
    std::fprintf(stderr, "imprimir_kill: %s (seed %u)\n", label.c_str(), seed);
    std::exit(1);
}

// Starts the child; returns its pid once it has said "listo".
pid_t launch(const std::string& folder, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> allOf{childProgram, folder};
        allOf.insert(allOf.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : allOf) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string readBack;
    char c;
    while (readBack.find("listo\n") == std::string::npos && read(pipeFds[0], &c, 1) == 1) readBack += c;
    close(pipeFds[0]);
    if (readBack.find("listo\n") == std::string::npos) fail("the child did not start");
    return pid;
}

int waitFor(pid_t pid) {
    int estado = 0;
    waitpid(pid, &estado, 0);
    return estado;
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

report_register::State inspect(const fs::path& suite) {
    auto db = db::Database::open((suite / "DATA/velmora.db").string());
    const db::Recordset integrity = db->query("PRAGMA integrity_check");
    if (integrity.empty() || integrity[0].text() != "ok") fail("integrity_check failed");
    return report_register::inspect(*db, suite / "RPT", suite / "PDF", "RPJ003", "<!nHojas!>");
}

// Everything settled: both directions hold and nothing waits.
void expectSettled(const fs::path& suite, const std::string& when) {
    const report_register::State s = inspect(suite);
    if (s.filesWithoutRow || s.rowsWithoutFile || s.notWhole || s.waiting)
        fail(when + ": " + (s.problem.empty() ? "files left waiting" : s.problem));
}

long long rowCount(const fs::path& suite) {
    auto db = db::Database::open((suite / "DATA/velmora.db").string());
    return db->query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer();
}

// A print whose commit fails leaves no file and no row, and the next print
// takes the same number for its spool file and its PDF.
void failingCommit(const fs::path& suite) {
    const long long before = rowCount(suite);
    {
        auto reader = db::Database::open((suite / "DATA/velmora.db").string());
        reader->execute("BEGIN");
        reader->query("SELECT count(*) FROM SPOOL");  // holds the read lock the commit waits for
        const int status = waitFor(launch(suite.string(), {"1", "300"}));
        if (exitCode(status) != 3) fail("a print whose commit failed did not say so");
        reader->execute("COMMIT");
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
    int deaths = 25;
    seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") deaths = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--child") childProgram = argv[i + 1];
    }
    if (childProgram.empty()) fail("--child is required");
    std::printf("imprimir_kill: seed %u, %d kills\n", seed, deaths);
    std::mt19937 random(seed);

    const fs::path dir = fs::temp_directory_path() / ("imprimir_kill_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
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

        int inside = 0;  // kills that caught a print writing its files
        int gap = 0;     // kills that left a whole report's files apart from its row
        report_register::State left, afterRecovery;
        for (int k = 0; k < deaths; ++k) {
            const pid_t p = launch(suite.string(), {});
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            kill(p, SIGKILL);
            waitFor(p);
            const report_register::State s = inspect(suite);
            if (s.waiting || s.filesWithoutRow || s.rowsWithoutFile) ++inside;
            if (s.waitingReports || s.filesWithoutRow || s.rowsWithoutFile) ++gap;
            left.waitingReports += s.waitingReports;
            left.filesWithoutRow += s.filesWithoutRow;
            left.rowsWithoutFile += s.rowsWithoutFile;
            // The next start settles what the dead print left.
            if (exitCode(waitFor(launch(suite.string(), {"0"}))) != 0) fail("the start after a kill failed");
            const report_register::State r = inspect(suite);
            afterRecovery.filesWithoutRow += r.filesWithoutRow;
            afterRecovery.rowsWithoutFile += r.rowsWithoutFile;
            afterRecovery.notWhole += r.notWhole;
            afterRecovery.waiting += r.waiting;
            if (afterRecovery.problem.empty() && !r.problem.empty())
                afterRecovery.problem = "kill " + std::to_string(k) + ": " + r.problem;
        }
        std::printf("imprimir_kill: %d kills, %d inside a print, %d inside the gap (left: %d reports waiting, "
                    "%d files without row, %d rows without file); after recovery: %d files without row, %d rows "
                    "without file, %d not whole, %d left waiting; window %lld us\n",
                    deaths, inside, gap, left.waitingReports, left.filesWithoutRow, left.rowsWithoutFile,
                    afterRecovery.filesWithoutRow, afterRecovery.rowsWithoutFile, afterRecovery.notWhole,
                    afterRecovery.waiting, static_cast<long long>(killWindow.count()));
        if (!afterRecovery.problem.empty() || afterRecovery.waiting) fail("after recovery: " + afterRecovery.problem);
        if (inside * 10 < deaths) fail("fewer than a tenth of the kills landed inside a print");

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
