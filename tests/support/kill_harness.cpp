/*
 * Shared machinery for the harnesses that kill a child program again and again and then judge what
 * it leaves behind. readOptions reads the command line and names the run. fail, which every check
 * ends in, prints the failure with a random run's seed, kills and reaps the held children and
 * exits with 1. launchReady starts a child and waits for its ready text, and the wait helpers read
 * how it ended. Tally adds up the register states seen after each kill and after each recovery
 * into one summary line, while KillBudget caps the kills by time.
 */
#include "tests/support/kill_harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
    // Printed before every message; readOptions replaces it with the command line's harness name.
    std::string harness = "kill";
    // Set only for random runs, so fail can print the seed that repeats the schedule.
    std::optional<unsigned> seed;
    // The children that fail kills and reaps; held and released keep the list current.
    std::vector<pid_t> held;
    std::filesystem::path runtime;  // the children's runtime folder, removed at the end
    // A forked child inherits this value but has another pid, so removeRuntimeFolder leaves the
    // folder alone in it.
    pid_t runtimeOwner = 0;
};
Run& run() {
    // Built on first use. It exists before ownRuntimeFolder registers removeRuntimeFolder with
    // atexit, so that handler runs before it is destroyed.
    static Run r;
    return r;
}

// The usage, the random kills' options with it: "usage: <harness> ...".
std::string usageOf(const CommandLine& line) {
    std::string usage = "usage: " + line.usage;
    // Only harnesses with random kills list these three options.
    if (line.random)
        usage += " [--kills N] [--seed S] [--seconds T]\n"
                 "  --kills N    the random kills to make (25 when not given)\n"
                 "  --seed S     repeats the schedule of the run that said seed S\n"
                 "  --seconds T  once T seconds of kills are spent (never before five kills), no more\n"
                 "               are made and those made are judged";
    return usage + "\n";
}

[[noreturn]] void badCommandLine(const CommandLine& line, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\n%s", line.harness, problem.c_str(), usageOf(line).c_str());
    // Exit status 2 keeps a bad command line apart from a failed run, which exits with 1.
    std::exit(2);
}

// A whole number from `least` to `most` in `text`, or a bad command line.
long long wholeNumber(const CommandLine& line, const std::string& option, const std::string& text, long long least,
                      long long most) {
    char* end = nullptr;
    // errno is cleared first, so an ERANGE seen below can only come from this strtoll.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Rejects empty text, anything after the digits and values out of range: "12x" and "" fail,
    // and "0" fails for --seconds, whose least is 1.
    if (text.empty() || *end != '\0' || errno == ERANGE || value < least || value > most)
        badCommandLine(line, option + " takes a whole number from " + std::to_string(least) + " to " +
                                 std::to_string(most) + ", not \"" + text + "\"");
    return value;
}

// Only the harness removes it: a forked child that ends before its exec
// leaves it to the harness.
void removeRuntimeFolder() {
    std::error_code ec;
    if (!run().runtime.empty() && getpid() == run().runtimeOwner) std::filesystem::remove_all(run().runtime, ec);
}

}  // namespace

Options readOptions(const CommandLine& line, int argc, char** argv) {
    // With line buffering, each finished line goes out at once, so no complete line is still
    // waiting in the buffer when the harness forks or exits.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o;
    std::vector<std::string> known = line.required;
    if (line.random) known.insert(known.end(), {"--kills", "--seed", "--seconds"});
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::printf("%s", usageOf(line).c_str());
            std::exit(0);
        }
        if (std::find(known.begin(), known.end(), option) == known.end())
            badCommandLine(line, "unknown option \"" + option + "\"");
        // An option given as the last word has no value and is refused.
        if (i + 1 >= argc) badCommandLine(line, option + " needs a value");
        o.values[option] = argv[++i];
    }
    for (const std::string& option : line.required)
        if (o.values[option].empty()) badCommandLine(line, option + " is required");
    // The first required option names the program under test.
    o.program = o.values[line.required.front()];
    if (line.random) {
        if (o.values.count("--kills"))
            o.kills = static_cast<int>(wholeNumber(line, "--kills", o.values["--kills"], 0, INT_MAX));
        if (o.values.count("--seconds"))
            o.seconds = static_cast<int>(wholeNumber(line, "--seconds", o.values["--seconds"], 1, INT_MAX));
        // Without --seed a new seed is drawn; it is printed below, so a failing schedule can be
        // repeated.
        o.seed = o.values.count("--seed")
                     ? static_cast<unsigned>(wholeNumber(line, "--seed", o.values["--seed"], 0, UINT_MAX))
                     : std::random_device{}();
    }
    run().harness = line.harness;
    // Left empty when there are no random kills, so fail adds no seed to those messages.
    run().seed = line.random ? std::optional<unsigned>(o.seed) : std::nullopt;
    if (line.random) {
        std::printf("%s: seed %u, %d kills", line.harness, o.seed, o.kills);
        if (o.seconds) std::printf(" within %d s", o.seconds);
        std::printf("\n");
    }
    return o;
}

std::filesystem::path workFolder() {
    // The harness name and process id keep runs at the same time apart. A leftover folder of the
    // same name is removed first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (run().harness + "_" + std::to_string(getpid()));
    std::printf("%s: working in %s (removed when the run passes)\n", run().harness.c_str(), folder.c_str());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // create_directories returns false when it made nothing, and after the removal that means it
    // failed.
    if (!std::filesystem::create_directories(folder, ec))
        fail("cannot make " + folder.string() + ": " + ec.message());
    return folder;
}

KillBudget::KillBudget(const Options& options) : asked_(options.kills), seconds_(options.seconds) {}

bool KillBudget::allows(int made) {
    // Once spent, the budget stays spent, so the message below is printed once.
    if (spent_) return false;
    // With no time limit, or before kAlwaysMade kills, the clock is not read.
    if (seconds_ == 0 || made < kAlwaysMade) return true;
    if (std::chrono::steady_clock::now() - start_ < std::chrono::seconds(seconds_)) return true;
    spent_ = true;
    std::printf("%s: the %d s for the kills are spent: %d kills made of the %d asked, the checks count %d\n",
                run().harness.c_str(), seconds_, made, asked_, counted(made));
    return false;
}

// Needs counted to reach kKillsJudged. Then 3 inside of 40 gives 30 < 40, true, while 4 inside
// gives 40, false.
bool fewerThanATenthInside(int inside, int counted) { return counted >= kKillsJudged && inside * 10 < counted; }

void judgeTheTenthInside(int inside, int counted, const std::string& where) {
    // Too few kills is reported but does not fail the run.
    if (counted < kKillsJudged) {
        std::printf("%s: too few kills to judge whether a tenth landed inside a %s: %d counted, judged from %d\n",
                    run().harness.c_str(), where.c_str(), counted, kKillsJudged);
        return;
    }
    if (fewerThanATenthInside(inside, counted)) fail("fewer than a tenth of the kills landed inside a " + where);
}

void ownRuntimeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // chmod after mkdir gives 0700 even where the umask took bits from mkdir's mode.
    if (::mkdir(folder.c_str(), 0700) != 0 || ::chmod(folder.c_str(), 0700) != 0)
        fail("cannot make the runtime folder " + folder.string() + ": " + std::strerror(errno));
    // The first folder registers the removal at exit. A different folder that takes another's
    // place removes the old one now, while run().runtime still names it.
    if (run().runtime.empty()) std::atexit(removeRuntimeFolder);
    else if (run().runtime != folder) removeRuntimeFolder();
    run().runtime = folder;
    // The children find the folder through XDG_RUNTIME_DIR, set next.
    run().runtimeOwner = getpid();
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

void fail(const std::string& label) {
    const std::string seed = run().seed ? " (seed " + std::to_string(*run().seed) + ")" : "";
    std::fprintf(stderr, "%s: %s%s\n", run().harness.c_str(), label.c_str(), seed.c_str());
    // Killed and reaped before the exit, so no held child outlives a failed run.
    for (const pid_t pid : run().held) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::exit(1);
}

pid_t launchReady(const std::string& program, const std::vector<std::string>& args,
                  const std::string& readySignal, const std::string& errorsTo) {
    int errors = -1;
    if (!errorsTo.empty()) {
        // O_NOFOLLOW refuses a symbolic link at the path, and O_TRUNC empties an old file.
        // O_CLOEXEC keeps the descriptor from exec'd programs, while dup2 gives the child a copy
        // without that flag as its stderr.
        errors = ::open(errorsTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (errors < 0) fail("cannot make " + errorsTo + ": " + std::strerror(errno));
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) fail("pipe");
    const pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        // The child's stdout becomes the pipe the harness reads the ready text from.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> allOf{program};
        allOf.insert(allOf.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : allOf) argv.push_back(a.data());
        argv.push_back(nullptr);
        // execv takes the path as given, with no PATH search; a failed exec exits with 127.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent's copy of the write end is closed so that read sees end of file once the child's
    // copies are gone.
    close(pipeFds[1]);
    if (errors >= 0) close(errors);
    std::string readBack;
    char c;
    while (readBack.find(readySignal) == std::string::npos && read(pipeFds[0], &c, 1) == 1) readBack += c;
    close(pipeFds[0]);
    // End of file before the ready text, as after a failed exec, fails the run.
    if (readBack.find(readySignal) == std::string::npos) fail("the child did not start");
    return pid;
}

namespace {

// waitpid, again when a signal cuts it short; a wait that fails otherwise
// ends the run rather than reading a status nobody gave.
void waitAs(pid_t pid, int& status, int options) {
    status = 0;
    // A wait cut short by a signal (EINTR) is tried again; any other error fails the run.
    while (waitpid(pid, &status, options) < 0)
        if (errno != EINTR) fail("waitpid(" + std::to_string(pid) + "): " + std::strerror(errno));
}

}  // namespace

int waitFor(pid_t pid) {
    int status = 0;
    waitAs(pid, status, 0);
    return status;
}

// Gives -1 for a child that did not exit normally, such as one killed by a signal.
int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

bool waitStopped(pid_t pid, int& status) {
    // With WUNTRACED, waitpid also returns for a stopped child; the result is true only when the
    // child stopped rather than ended.
    waitAs(pid, status, WUNTRACED);
    return WIFSTOPPED(status);
}

bool killedBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// Each pid kept here is killed by fail until released takes it out; std::erase removes every copy.
void held(pid_t pid) { run().held.push_back(pid); }

void released(pid_t pid) { std::erase(run().held, pid); }

std::unique_ptr<db::Database> openWhole(const std::string& path) {
    auto db = db::Database::open(path);
    // The first answer of integrity_check must be "ok"; anything else, or no answer at all, fails
    // the run.
    const db::Recordset integrity = db->query("PRAGMA integrity_check");
    if (integrity.empty() || integrity[0].text() != "ok") fail("integrity_check failed");
    return db;
}

long long spoolRows(const std::string& database) {
    auto db = db::Database::open(database);
    return db->query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer();
}

void expectSettled(const report_register::State& s, const std::string& when) {
    // Any mismatch between files and rows, any file that is not whole and any waiting file fails
    // the run. Without problem text, the message says files were left waiting.
    if (s.filesWithoutRow || s.rowsWithoutFile || s.notWhole || s.waiting)
        fail(when + ": " + (s.problem.empty() ? "files left waiting" : s.problem));
}

void Tally::killed(const report_register::State& s) {
    // A kill counts as inside when it left files waiting or files and rows out of step. It counts
    // in the gap when it left reports waiting or the same mismatch, and one kill can count in
    // both.
    if (s.waiting || s.filesWithoutRow || s.rowsWithoutFile) ++inside;
    if (s.waitingReports || s.filesWithoutRow || s.rowsWithoutFile) ++gap;
    // These totals add up what every kill left, across the whole run.
    left.waitingReports += s.waitingReports;
    left.filesWithoutRow += s.filesWithoutRow;
    left.rowsWithoutFile += s.rowsWithoutFile;
}

void Tally::recovered(const report_register::State& s, int kill) {
    afterRecovery.filesWithoutRow += s.filesWithoutRow;
    afterRecovery.rowsWithoutFile += s.rowsWithoutFile;
    afterRecovery.notWhole += s.notWhole;
    afterRecovery.waiting += s.waiting;
    // Only the first problem is kept, labelled with its kill number, so the message names where
    // recovery first went wrong.
    if (afterRecovery.problem.empty() && !s.problem.empty())
        afterRecovery.problem = "kill " + std::to_string(kill) + ": " + s.problem;
}

std::string Tally::summary(int kills, const char* runName, const char* files, long long windowMicros) const {
    char line[512];
    // snprintf cuts the text at 511 characters rather than writing past line.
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
    // Fails on a recorded problem or on files still waiting; the other counts alone do not fail
    // here.
    if (!afterRecovery.problem.empty() || afterRecovery.waiting)
        fail("after recovery: " + (afterRecovery.problem.empty()
                                       ? std::to_string(afterRecovery.waiting) + " files left waiting"
                                       : afterRecovery.problem));
}

}  // namespace kill_harness
