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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/acuse938_floor.h"
#include "bench/receipt_suite.h"

namespace {

namespace fs = std::filesystem;

using bench_receipt::kArgument;

// The numbers of earlier reports the benchmarks are run with.
const std::vector<int64_t> kEarlierReports{0, 2000};

struct Suite : bench_receipt::ReceiptSuite {
    explicit Suite(int earlierReports) : ReceiptSuite("acuse938_bench", earlierReports) {}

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
        files["TMP copy"] = read(copy());
        files["trace"] = read(suite / "Trace.txt").substr(traceBefore.size());
        restore(1);
        return files;
    }

    // "" when the floor program leaves what the receipt program leaves,
    // byte for byte; else the first file that differs. Each pair runs within
    // one second of the clock, as the receipts show the time.
    std::string floorDifference() {
        std::string difference;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto a = leftBy([&] { return runProduct(); }), b = leftBy([&] { return runFloorProgram(); });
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
};

// The suite of `earlierReports`, its floor compared with the program once.
Suite& demoSuite(int earlierReports) {
    static std::map<int, std::unique_ptr<Suite>> suites;
    auto& s = suites[earlierReports];
    if (!s) {
        s = std::make_unique<Suite>(earlierReports);
        s->checked = s->floorDifference();
    }
    return *s;
}

// Runs `step` once per iteration, checking its exit status and what it
// left (its copy, one more row and its file), untimed; a run that reports
// success without its work is caught.
template <class Step>
void runChecked(benchmark::State& state, const char* nameText, Step&& step) {
    Suite& s = demoSuite(static_cast<int>(state.range(0)));
    if (!s.checked.empty()) {
        state.SkipWithError(("the floor does not leave the program's output: " + s.checked).c_str());
        return;
    }
    for (auto _ : state) {
        const int status = step(s);
        state.PauseTiming();
        const bool whole = s.ranWhole(status);
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError((std::string(nameText) + " failed or left no receipt").c_str());
            break;
        }
    }
}

int RunProduct(Suite& s) { return s.runProduct(); }
int RunFloorProgram(Suite& s) { return s.runFloorProgram(); }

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

// The program and the floor program in pairs, in the same suite (see
// bench_receipt::receiptBesideFloor).
void BM_Acuse938BesideFloor(benchmark::State& state) {
    Suite& s = demoSuite(static_cast<int>(state.range(0)));
    if (!s.checked.empty()) {
        state.SkipWithError(("the floor does not leave the program's output: " + s.checked).c_str());
        return;
    }
    bench_receipt::receiptBesideFloor(state, s);
}
BENCHMARK(BM_Acuse938BesideFloor)
    ->ArgName("earlier_reports")
    ->ArgsProduct({kEarlierReports})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EmptyProcess(benchmark::State& state) {
    Suite& s = demoSuite(0);
    for (auto _ : state) s.run("/bin/true", {});
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond);

}  // namespace
