// One run of acuse938 as a process (start to exit) against a demo suite,
// beside the floor of the same work (acuse938_floor.h) done in this process
// and as a program of its own. Also the cost of starting any process. Run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// so that product and floors share the machine's load. Every
// run registers its spool row, so the runs number their files as the
// program does, and each run of either side finds the register as the
// program leaves it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/acuse938_floor.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "suite/demo_suite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kArgument = "0620511122233    0938200000A00012345";

struct Suite {
    fs::path dir, windows, suite;
    std::string databasePath;
    std::vector<std::string> environment;

    Suite() {
        std::string pattern = (fs::temp_directory_path() / "acuse938_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        windows = dir / "windows";
        suite = dir / "suite";
        fs::create_directories(windows);
        fs::create_directories(dir / "run");
        suite::WriteSuiteDemo(suite.string(), windows.string(), {});
        databasePath = core::ReadConfigIni((windows / "QZ512.INI").string()).database;
        auto db = db::Database::open(databasePath);
        db->execute("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Nombre, Usuario) VALUES (6, '20511122233', "
                    "'IMPORTADORA EL ROBLE S.A.C.', 'DEMO')");
        // The receipt's argument names this declaration (kRuc, kBase).
        db->execute("INSERT INTO CAB (doc_id_d, Tip_doc_d, periodo, Formulario, fec_pro, bcolibrad, nrocheque, "
                    "cheque, efectivo, estado, rectifica, cNumero) VALUES ('20511122233', 6, '2000', '0938', "
                    "'01/04/2001', ' ', ' ', ' ', '1500000', 0, '0', '123456')");
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
                entry.starts_with("WINDIR=") || entry.starts_with("XDG_RUNTIME_DIR="))
                continue;
            environment.push_back(entry);
        }
        environment.push_back("WINDIR=" + windows.string());
        environment.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
    }
    ~Suite() { fs::remove_all(dir); }
};

Suite& demoSuite() {
    static Suite s;
    return s;
}

int Run(const std::string& program, std::vector<std::string> args) {
    std::vector<std::string>& environment = demoSuite().environment;
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What one run leaves: its receipt copied into TMP and one more SPOOL row.
// Before a run the copy is removed and the rows counted; after it, both
// are checked, so a run that reports success without its work is caught.
struct Outcome {
    fs::path copy;
    long long rowList = 0;

    explicit Outcome(Suite& s) : copy(s.suite / "TMP" / (std::string(bench_receipt::kBase) + ".TXT")) {}
    long long spoolRows(Suite& s) {
        auto db = db::Database::open(s.databasePath);
        return db->query("SELECT count(*) FROM SPOOL").rows().at(0).at(0).integer();
    }
    void before(Suite& s) {
        std::error_code ec;
        fs::remove(copy, ec);
        rowList = spoolRows(s);
    }
    bool done(Suite& s) { return fs::exists(copy) && spoolRows(s) == rowList + 1; }
};

// Runs `step` once per iteration, checking its exit status and what it left.
template <class Step>
void runChecked(benchmark::State& state, const char* nameText, Step&& step) {
    Suite& s = demoSuite();
    Outcome r(s);
    for (auto _ : state) {
        state.PauseTiming();
        r.before(s);
        state.ResumeTiming();
        const int status = step(s);
        state.PauseTiming();
        const bool done = r.done(s);
        state.ResumeTiming();
        if (status != 0 || !done) {
            state.SkipWithError((std::string(nameText) + (status != 0 ? " failed" : " left no receipt")).c_str());
            break;
        }
    }
}

void BM_Acuse938Process(benchmark::State& state) {
    runChecked(state, "acuse938", [](Suite&) {
        return Run(DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument});
    });
}
BENCHMARK(BM_Acuse938Process)->Unit(benchmark::kMillisecond);

// The floor of the same work, in this process and as a program of its own
// (which pays for starting a process too); see acuse938_floor.h. The trace
// is the program's, in the suite folder.
void BM_FloorSameWork(benchmark::State& state) {
    runChecked(state, "the floor", [](Suite& s) {
        return bench_receipt::receiptFloor(s.databasePath.c_str(), (s.suite / "RPT").string(), (s.suite / "TMP").string(),
                                           (s.suite / "Trace.txt").string());
    });
}
BENCHMARK(BM_FloorSameWork)->Unit(benchmark::kMillisecond);

void BM_FloorAsProgram(benchmark::State& state) {
    runChecked(state, "acuse938_floor_program", [](Suite& s) {
        return Run(DECL_BINARY_DIR "/bench/acuse938_floor_program", {s.databasePath, (s.suite / "RPT").string(),
                                                               (s.suite / "TMP").string(),
                                                               (s.suite / "Trace.txt").string()});
    });
}
BENCHMARK(BM_FloorAsProgram)->Unit(benchmark::kMillisecond);

void BM_EmptyProcess(benchmark::State& state) {
    demoSuite();
    for (auto _ : state) Run("/bin/true", {});
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond);

}  // namespace
