// Kills the filing-receipt program at random moments. After each kill it
// notes what the dead run left (a whole receipt waiting for its row, a
// receipt under its final name without a row, a row without its receipt),
// lets the next run settle it, and then checks both directions: no numbered
// receipt without its SPOOL row, no row without its receipt, every receipt
// whole, nothing left waiting, and every registered receipt with its plain
// receipt, its text file and its TMP copy. A run whose commit fails (the harness holds a
// read lock) must leave no numbered receipt and no row. The totals are
// printed; any fault after recovery fails the run.
//   acuse938_kill --program <acuse938> [--kills N] [--seed S] [--seconds T]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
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
#include "tests/support/kill_harness.h"
#include "tests/support/receipt_suite.h"
#include "tests/support/report_register.h"

namespace fs = std::filesystem;

namespace {

std::string program;

using kill_harness::fail;
using Suite = kill_harness::ReceiptSuite;

// Each run files a receipt number of its own, so that each registered
// receipt's plain files are its own, never a later run's of that number.
int receipts = 0;
pid_t launch(const Suite& s) {
    return kill_harness::launchReceipt(program, s, kill_harness::receiptArgument(receipts++));
}

int runToEnd(const Suite& s) { return kill_harness::exitCode(kill_harness::waitFor(launch(s))); }

report_register::State inspect(const Suite& s) {
    auto db = kill_harness::openWhole(s.database);
    return report_register::inspect(*db, s.folder / "RPT", "", "RPJ002", "<!font!>");
}

// The register settled, and every registered receipt with its plain files.
void expectSettled(const Suite& s, const std::string& when) {
    kill_harness::expectSettled(inspect(s), when);
    if (const std::string problem = kill_harness::plainReceiptsProblem(s); !problem.empty())
        fail(when + ": " + problem);
}

// Empties the watch of what earlier runs raised.
void drain(int watch) {
    char events[4096];
    while (watch >= 0 && read(watch, events, sizeof events) > 0) {
    }
}

// Waits until the run puts a file into the receipts' pending folder, or
// `limit` passes. Beside the program's start and exit, the stretch a kill
// must land in is short, shortest beside a sanitizer's.
void awaitPendingFile(int watch, std::chrono::microseconds limit) {
    pollfd p{watch, POLLIN, 0};
    poll(&p, 1, static_cast<int>(limit.count() / 1000) + 1);
}

}  // namespace

int main(int argc, char** argv) {
    const kill_harness::Options options = kill_harness::readOptions(
        {"acuse938_kill", "acuse938_kill --program <acuse938>", {"--program"}}, argc, argv);
    const int deaths = options.kills;
    program = options.program;
    std::mt19937 random(options.seed);

    Suite s;
    try {
        s = kill_harness::makeReceiptSuite(kill_harness::workFolder());
        // How long one run takes, to spread the kills over it.
        const int calibration = 5;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calibration; ++i)
            if (runToEnd(s) != 0) fail("the program's receipts failed");
        const auto perRun = (std::chrono::steady_clock::now() - start) / calibration;
        const auto killWindow = std::chrono::duration_cast<std::chrono::microseconds>(perRun * 3 / 2);
        std::uniform_int_distribution<long> delay(0, killWindow.count());
        expectSettled(s, "after whole receipts");

        // A receipt whose commit fails: the program says so and keeps nothing
        // of it; the next one takes the number.
        const long long rowsBefore = kill_harness::spoolRows(s.database);
        {
            auto reader = db::Database::open(s.database);
            reader->execute("BEGIN");
            reader->query("SELECT count(*) FROM SPOOL");  // holds the read lock the commit waits for
            if (runToEnd(s) != 1) fail("a receipt whose commit failed did not say so");
            reader->execute("COMMIT");
        }
        if (kill_harness::spoolRows(s.database) != rowsBefore) fail("a receipt whose commit failed left its row");
        expectSettled(s, "after a failing commit");
        if (runToEnd(s) != 0) fail("the receipt after a failing commit failed");
        expectSettled(s, "after the receipt that followed a failing commit");

        kill_harness::Tally tally;
        // Under load (or a sanitizer) most kills can fall outside the short
        // stretch of a receipt: keep killing, up to eight times as many runs,
        // until a tenth of those asked for have landed inside one.
        // Every other kill waits for the receipt's first file and lands
        // within a few milliseconds of it; the others fall anywhere in a run.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const fs::path pending = s.folder / "RPT" / ".pending";
        const bool watching =
            watch >= 0 && inotify_add_watch(watch, pending.c_str(), IN_CREATE | IN_MOVED_TO) >= 0;
        std::uniform_int_distribution<long> nearFile(0, 3000);
        int kills = 0;
        // Kills that left a registered receipt without its plain files, for
        // the next run to write.
        int withoutPlainFiles = 0;
        kill_harness::KillBudget budget(options);
        for (int k = 0; (k < deaths || (tally.inside * 10 < deaths && k < deaths * 8)) && budget.allows(k); ++k) {
            ++kills;
            drain(watch);
            const pid_t p = launch(s);
            if (watching && k % 2 == 1) {
                awaitPendingFile(watch, killWindow);
                std::this_thread::sleep_for(std::chrono::microseconds(nearFile(random)));
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            }
            kill(p, SIGKILL);
            kill_harness::waitFor(p);
            tally.killed(inspect(s));
            if (!kill_harness::plainReceiptsProblem(s).empty()) ++withoutPlainFiles;
            // The next run settles what the dead one left, then writes its own.
            if (runToEnd(s) != 0) fail("the run after a kill failed");
            tally.recovered(inspect(s), k);
            if (const std::string problem = kill_harness::plainReceiptsProblem(s); !problem.empty())
                fail("after the run that followed kill " + std::to_string(k + 1) + ": " + problem);
        }
        if (watch >= 0) close(watch);
        std::printf("acuse938_kill: %s; %d left a registered receipt without its plain files\n",
                    tally.summary(kills, "receipt", "receipts", static_cast<long long>(killWindow.count())).c_str(),
                    withoutPlainFiles);
        tally.expectRecovered();
        kill_harness::judgeTheTenthInside(tally.inside, budget.counted(kills), "receipt");
    } catch (const vb::RuntimeError& e) {
        fail(e.description);
    } catch (const std::exception& e) {
        fail(e.what());
    }
    fs::remove_all(s.dir);
    return 0;
}
