#include "tests/support/kill_harness.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace kill_harness {

namespace {

// Named once by readOptions, for every failure of the run.
struct Run {
    std::string harness = "kill";
    std::optional<unsigned> seed;
    std::vector<pid_t> held;
};
Run& run() {
    static Run r;
    return r;
}

}  // namespace

Options readOptions(const char* harness, int argc, char** argv, const std::string& programOption) {
    Options o;
    o.seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") o.kills = std::atoi(argv[i + 1]);
        else if (option == "--seed") o.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == programOption) o.program = argv[i + 1];
    }
    run() = {harness, o.seed, {}};
    if (o.program.empty()) fail(programOption + " is required");
    std::printf("%s: seed %u, %d kills\n", harness, o.seed, o.kills);
    return o;
}

void nameHarness(const char* harness) { run() = {harness, std::nullopt, {}}; }

void fail(const std::string& label) {
    const std::string seed = run().seed ? " (seed " + std::to_string(*run().seed) + ")" : "";
    std::fprintf(stderr, "%s: %s%s\n", run().harness.c_str(), label.c_str(), seed.c_str());
    for (const pid_t pid : run().held) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

pid_t launchReady(const std::string& program, const std::vector<std::string>& args,
                  const std::string& readySignal) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> allOf{program};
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
    while (readBack.find(readySignal) == std::string::npos && read(pipeFds[0], &c, 1) == 1) readBack += c;
    close(pipeFds[0]);
    if (readBack.find(readySignal) == std::string::npos) fail("the child did not start");
    return pid;
}

namespace {

// waitpid, again when a signal cuts it short; a wait that fails otherwise
// ends the run rather than reading a status nobody gave.
void waitAs(pid_t pid, int& status, int options) {
    status = 0;
    while (waitpid(pid, &status, options) < 0)
        if (errno != EINTR) fail("waitpid(" + std::to_string(pid) + "): " + std::strerror(errno));
}

}  // namespace

int waitFor(pid_t pid) {
    int status = 0;
    waitAs(pid, status, 0);
    return status;
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

bool waitStopped(pid_t pid, int& status) {
    waitAs(pid, status, WUNTRACED);
    return WIFSTOPPED(status);
}

bool killedBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

void held(pid_t pid) { run().held.push_back(pid); }

void released(pid_t pid) { std::erase(run().held, pid); }

std::unique_ptr<db::Database> openWhole(const std::string& path) {
    auto db = db::Database::open(path);
    const db::Recordset integrity = db->query("PRAGMA integrity_check");
    if (integrity.empty() || integrity[0].text() != "ok") fail("integrity_check failed");
    return db;
}

long long spoolRows(const std::string& database) {
    auto db = db::Database::open(database);
    return db->query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer();
}

void expectSettled(const report_register::State& s, const std::string& when) {
    if (s.filesWithoutRow || s.rowsWithoutFile || s.notWhole || s.waiting)
        fail(when + ": " + (s.problem.empty() ? "files left waiting" : s.problem));
}

void Tally::killed(const report_register::State& s) {
    if (s.waiting || s.filesWithoutRow || s.rowsWithoutFile) ++inside;
    if (s.waitingReports || s.filesWithoutRow || s.rowsWithoutFile) ++gap;
    left.waitingReports += s.waitingReports;
    left.filesWithoutRow += s.filesWithoutRow;
    left.rowsWithoutFile += s.rowsWithoutFile;
}

void Tally::recovered(const report_register::State& s, int kill) {
    afterRecovery.filesWithoutRow += s.filesWithoutRow;
    afterRecovery.rowsWithoutFile += s.rowsWithoutFile;
    afterRecovery.notWhole += s.notWhole;
    afterRecovery.waiting += s.waiting;
    if (afterRecovery.problem.empty() && !s.problem.empty())
        afterRecovery.problem = "kill " + std::to_string(kill) + ": " + s.problem;
}

std::string Tally::summary(int kills, const char* runName, const char* files, long long windowMicros) const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "%d kills, %d inside a %s, %d inside the gap (left: %d %s waiting, %d files without row, "
                  "%d rows without file); after recovery: %d files without row, %d rows without file, %d not "
                  "whole, %d left waiting; window %lld us",
                  kills, inside, runName, gap, left.waitingReports, files, left.filesWithoutRow,
                  left.rowsWithoutFile, afterRecovery.filesWithoutRow, afterRecovery.rowsWithoutFile,
                  afterRecovery.notWhole, afterRecovery.waiting, windowMicros);
    return line;
}

void Tally::expectRecovered() const {
    if (!afterRecovery.problem.empty() || afterRecovery.waiting) fail("after recovery: " + afterRecovery.problem);
}

}  // namespace kill_harness
