// One run of acuse938 as a process (start to exit) against a demo suite,
// beside the floor of the same work (acuse938_floor.h) done in this process
// and as a program of its own. Also the cost of starting any process. Run
// with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true
// so that product and floors share the machine's load. Before either is
// timed, one run of each is compared: the floor must leave the program's
// files byte for byte, or every benchmark of that suite reports an error.
//
// The argument is the number of earlier reports the suite holds: files in
// the report folder and their rows in SPOOL, as a suite in use has. Each run
// registers its own row and file; both are taken away again, untimed, so
// that every run of either side meets the same folder and register, however
// many runs came before.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/acuse938_floor.h"
#include "core/settings.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "suite/demo_suite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using bench_receipt::kArgument;

// The numbers of earlier reports the benchmarks are run with.
const std::vector<int64_t> kEarlierReports{0, 2000};

struct Suite {
    fs::path dir, windows, suite;
    std::string databasePath;
    std::vector<std::string> environment;
    std::set<std::string> reportFiles;  // the report folder as prepared
    int64_t lastRow = 0;                // SPOOL's greatest rowid as prepared

    explicit Suite(int earlierReports) {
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
        addEarlierReports(*db, earlierReports);
        lastRow = db->query("SELECT coalesce(max(rowid), 0) FROM SPOOL").rows().at(0).at(0).integer();
        for (const auto& e : fs::directory_iterator(suite / "RPT")) reportFiles.insert(e.path().filename().string());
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

    // The bytes a run leaves: its files in the report folder (by name), its
    // copy in TMP and the lines it appended to the trace.
    std::map<std::string, std::string> leftBy(const std::function<int()>& run) {
        const auto read = [](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string traceBefore = read(suite / "Trace.txt");
        std::map<std::string, std::string> files;
        files["exit status"] = std::to_string(run());
        for (const auto& e : fs::directory_iterator(suite / "RPT"))
            if (!reportFiles.count(e.path().filename().string())) files["RPT/" + e.path().filename().string()] = read(e.path());
        const fs::path copy = suite / "TMP" / (std::string(bench_receipt::kBase) + ".TXT");
        files["TMP copy"] = read(copy);
        files["trace"] = read(suite / "Trace.txt").substr(traceBefore.size());
        std::error_code ec;
        fs::remove(copy, ec);
        restore();
        return files;
    }

    // "" when the floor program leaves what the receipt program leaves,
    // byte for byte; else the first file that differs. Each pair runs within
    // one second of the clock, as the receipts show the time.
    std::string floorDifference(const std::function<int()>& product, const std::function<int()>& floor) {
        std::string difference;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto a = leftBy(product), b = leftBy(floor);
            difference.clear();
            for (const auto& [name, bytes] : a) {
                auto it = b.find(name);
                if (it == b.end() || it->second != bytes) {
                    difference = name + " differs";
                    break;
                }
            }
            if (difference.empty() && a.size() != b.size()) difference = "the floor leaves other files";
            if (difference.empty()) return "";
        }
        return difference;
    }
    std::string checked;  // floorDifference's answer, "" when the same

    // Reports of the receipt and of the declaration's print-out, each a
    // file in the report folder and its SPOOL row.
    void addEarlierReports(db::Database& db, int count) {
        db::Transaction tx(db);
        for (int i = 1; i <= count; ++i) {
            char name[32], sequence[16];
            std::snprintf(name, sizeof name, "%08d.PRN", i);
            std::snprintf(sequence, sizeof sequence, "%06d", (i + 1) / 2);
            db.execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, Tip_doc_d, doc_id_d) "
                       "VALUES (?, ?, ?, '2001-04-05 09:08:07', 'DEMO', 6, '20511122233')",
                       {i % 2 ? "RPJ002" : "RPJ001", sequence, name});
            std::ofstream(suite / "RPT" / name, std::ios::binary) << "<!font!>Courier New<!/font!>\r\n";
        }
        tx.commit();
    }

    // Takes away what runs added to the report folder and to SPOOL.
    void restore() {
        for (const auto& e : fs::directory_iterator(suite / "RPT")) {
            if (!reportFiles.count(e.path().filename().string())) fs::remove(e.path());
        }
        auto db = db::Database::open(databasePath);
        db->execute("DELETE FROM SPOOL WHERE rowid > ?", {lastRow});
    }
};

int RunProduct(Suite& s);
int RunFloorProgram(Suite& s);

// The suite of `earlierReports`, its floor compared with the program once.
Suite& demoSuite(int earlierReports) {
    static std::map<int, Suite> suites;
    auto it = suites.find(earlierReports);
    if (it == suites.end()) {
        it = suites.try_emplace(earlierReports, earlierReports).first;
        Suite& s = it->second;
        s.checked = s.floorDifference([&] { return RunProduct(s); }, [&] { return RunFloorProgram(s); });
    }
    return it->second;
}

int Run(Suite& s, const std::string& program, std::vector<std::string> args) {
    std::vector<std::string>& environment = s.environment;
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
// are checked, so a run that reports success without its work is caught,
// and then the suite is restored.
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
    Suite& s = demoSuite(static_cast<int>(state.range(0)));
    if (!s.checked.empty()) {
        state.SkipWithError(("the floor does not leave the program's output: " + s.checked).c_str());
        return;
    }
    Outcome r(s);
    for (auto _ : state) {
        state.PauseTiming();
        r.before(s);
        state.ResumeTiming();
        const int status = step(s);
        state.PauseTiming();
        const bool done = r.done(s);
        s.restore();
        state.ResumeTiming();
        if (status != 0 || !done) {
            state.SkipWithError((std::string(nameText) + (status != 0 ? " failed" : " left no receipt")).c_str());
            break;
        }
    }
}

int RunProduct(Suite& s) { return Run(s, DECL_BINARY_DIR "/apps/acuse938/acuse938", {kArgument}); }

int RunFloorProgram(Suite& s) { return Run(s, DECL_BINARY_DIR "/bench/acuse938_floor_program", {kArgument}); }

void BM_Acuse938Process(benchmark::State& state) { runChecked(state, "acuse938", RunProduct); }
BENCHMARK(BM_Acuse938Process)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->Unit(benchmark::kMillisecond);

// The floor of the same work, in this process and as a program of its own
// (which pays for starting a process too); see acuse938_floor.h. In this
// process it reads the suite's INI file and takes its lock as the program
// does, and the benchmark's own folder is made current again afterwards.
void BM_FloorSameWork(benchmark::State& state) {
    const fs::path here = fs::current_path();
    const std::string windows = demoSuite(static_cast<int>(state.range(0))).windows.string();
    const std::string runtime = (demoSuite(static_cast<int>(state.range(0))).dir / "run").string();
    ::setenv("WINDIR", windows.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    runChecked(state, "the floor", [](Suite&) { return bench_receipt::receiptFloor(kArgument); });
    fs::current_path(here);
}
BENCHMARK(BM_FloorSameWork)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->Unit(benchmark::kMillisecond);

void BM_FloorAsProgram(benchmark::State& state) { runChecked(state, "acuse938_floor_program", RunFloorProgram); }
BENCHMARK(BM_FloorAsProgram)->ArgName("earlier_reports")->ArgsProduct({kEarlierReports})->Unit(benchmark::kMillisecond);

// The program and the floor program in pairs, each pair in the other order
// than the one before, so that both meet the machine in the same state: on a
// shared machine the load changes from one second to the next. The time is
// the program's; "ratio" is its summed time over the floor's.
void BM_Acuse938BesideFloor(benchmark::State& state) {
    Suite& s = demoSuite(static_cast<int>(state.range(0)));
    if (!s.checked.empty()) {
        state.SkipWithError(("the floor does not leave the program's output: " + s.checked).c_str());
        return;
    }
    Outcome r(s);
    double product = 0, floor = 0;
    bool productFirst = true;
    for (auto _ : state) {
        for (const bool isProduct : {productFirst, !productFirst}) {
            r.before(s);
            const auto start = std::chrono::steady_clock::now();
            const int status = isProduct ? RunProduct(s) : RunFloorProgram(s);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool done = r.done(s);
            s.restore();
            if (status != 0 || !done) {
                state.SkipWithError(isProduct ? "acuse938 failed" : "acuse938_floor_program failed");
                return;
            }
            (isProduct ? product : floor) += seconds;
            if (isProduct) state.SetIterationTime(seconds);
        }
        productFirst = !productFirst;
    }
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(product / floor);
}
BENCHMARK(BM_Acuse938BesideFloor)
    ->ArgName("earlier_reports")
    ->ArgsProduct({kEarlierReports})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EmptyProcess(benchmark::State& state) {
    Suite& s = demoSuite(0);
    for (auto _ : state) Run(s, "/bin/true", {});
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond);

}  // namespace
