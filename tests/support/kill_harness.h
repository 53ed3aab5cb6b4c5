#pragma once
// What the kill harnesses share: their options, their failure, starting a
// child and waiting for it, opening the database a dead child left (whole,
// or the run fails), and the tally of what the kills left behind in a
// suite's report register and what the next run left after settling it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "tests/support/report_register.h"

namespace kill_harness {

// A harness's command line, `--name value` pairs: the options it requires
// (the first names the program it kills) and, when it kills at random,
// `--kills N`, `--seed S` and `--seconds T`.
struct CommandLine {
    const char* harness;
    std::string usage;                  // what follows "usage: ", the random kills' options left out
    std::vector<std::string> required;  // the first is the program
    bool random = true;                 // takes --kills, --seed and --seconds
};
struct Options {
    int kills = 25;
    unsigned seed = 0;
    int seconds = 0;  // the random kills' time budget; 0: none
    std::string program;
    std::map<std::string, std::string> values;  // every option given, by name
};
// `--help` prints the usage and ends the run with 0; an unknown option, one
// without its value, a count or seed that is no number, or a required option
// missing says so with the usage on standard error and ends it with 2. The
// harness's name (and seed) then stand in every failure. Standard output is
// written a line at a time from here on, so that a run killed from outside
// (a test's time limit kills with SIGKILL) has said its seed and its folder.
Options readOptions(const CommandLine& line, int argc, char** argv);

// The run's own folder, `<harness>_<pid>` under $TMPDIR (or /tmp), made anew.
// Its place is said before it is made: a run killed from outside leaves it
// as it was, half-written waiting files and all.
std::filesystem::path workFolder();

// The random kills' time (--seconds), counted from the budget's making: once
// it is spent, after at least a few kills, the run stops killing, says how
// many it made, and judges those as if they had been asked for.
class KillBudget {
public:
    explicit KillBudget(const Options& options);
    // Whether kill number `made` + 1 is made, as far as time goes; asked
    // only once the run wants that kill, since a "no" is said on the output.
    bool allows(int made);
    // The kills the run's checks count: those asked, or those made when the
    // budget ended the run before it made them all.
    int counted(int made) const { return spent_ && made < asked_ ? made : asked_; }

private:
    static constexpr int kAlwaysMade = 5;
    int asked_, seconds_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool spent_ = false;
};

// A tenth of the kills counted must land inside a run (a print, a receipt,
// a write), or the kills tested too little. It is judged from ten kills
// counted on, where a tenth is a whole kill: of fewer, a single kill that
// fell outside the run, as on a busy machine, would be the whole judgement.
inline constexpr int kKillsJudged = 10;
bool fewerThanATenthInside(int inside, int counted);
// Fails the run when fewer than a tenth of the kills counted landed inside
// a `where` (a print, ...); says when too few were counted to judge it.
void judgeTheTenthInside(int inside, int counted, const std::string& where);

// Gives every child the harness starts from now on a runtime folder of this
// run's own (XDG_RUNTIME_DIR), made anew at `folder` with mode 0700, so
// that none falls back on a folder shared by every run; it is removed when
// the harness ends, passing or failing.
void ownRuntimeFolder(const std::filesystem::path& folder);

// Says what went wrong, with the harness's name and seed, and ends the run.
[[noreturn]] void fail(const std::string& label);

// Starts `program` with `args`, its output read through a pipe; returns its
// pid once it has written `readySignal`. With `errorsTo`, its standard error
// goes into that file (made anew) rather than into the harness's.
pid_t launchReady(const std::string& program, const std::vector<std::string>& args,
                  const std::string& readySignal = "listo\n", const std::string& errorsTo = "");

// Waits for the child to end; its wait status.
int waitFor(pid_t pid);
// The exit code of a wait status; -1 for a child that did not exit.
int exitCode(int status);
// Waits until the child stops (paused at a step: true) or ends (false, its
// wait status in `status`).
bool waitStopped(pid_t pid, int& status);
// Whether a wait status is the child's death by SIGKILL.
bool killedBySigkill(int status);
// A child stopped at a step until the harness lets it go: a failure kills
// it, so that none stays stopped after the run; `released` once it is
// let go or killed.
void held(pid_t pid);
void released(pid_t pid);

// The database, after SQLite's integrity check has passed over it.
std::unique_ptr<db::Database> openWhole(const std::string& path);

// The SPOOL rows of a suite's database.
long long spoolRows(const std::string& database);

// Fails when the report register and its folders disagree or anything waits.
void expectSettled(const report_register::State& s, const std::string& when);

// What the kills left, summed: those that caught a run writing its files,
// those that left whole files apart from their row, and what remained once
// the next run had settled it.
struct Tally {
    int inside = 0;
    int gap = 0;
    report_register::State left, afterRecovery;

    void killed(const report_register::State& s);
    void recovered(const report_register::State& s, int kill);
    // "N kills, I inside a <run>, G inside the gap (left: ... <files> waiting ...)".
    std::string summary(int kills, const char* run, const char* files, long long windowMicros) const;
    // Fails on anything left after recovery.
    void expectRecovered() const;
};

}  // namespace kill_harness
