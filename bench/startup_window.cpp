// decl938 from exec until the X server lists its main window as visible,
// beside a bare Qt program showing one window of the same size, both
// watched the same way. Needs a real X display, e.g.:
//   Xvfb :19 -screen 0 1280x1024x24 -noreset &
//   DISPLAY=:19 build-rel/bench/startup_window --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (one command line).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/x11_window_list.h"
#include "suite/demo_suite.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kMainCaption =
    "938 Declaración Pago Anual Impuesto a la Renta 3ra. Categoría 2000 - v 1.1";
constexpr const char* kBareCaption = "bare window";
// The main window's client size in pixels (9720 x 7320 twips).
constexpr const char* kWidth = "648";
constexpr const char* kHeight = "488";

pid_t Spawn(const std::string& program, std::vector<std::string> args, std::vector<std::string>& env) {
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

void End(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Shown(const std::string& title) {
    desktop::X11WindowList list;
    for (const auto& w : list.topLevelWindows())
        if (w.visible && w.title == title) return true;
    return false;
}

// Polls without sleeping; false after 15 seconds.
bool WaitFor(const std::string& title, bool shown) {
    const auto limit = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < limit)
        if (Shown(title) == shown) return true;
    return false;
}

// A demo suite and its host window, for the whole run.
struct Host {
    fs::path dir;
    std::vector<std::string> env;
    pid_t host = -1;

    Host() {
        std::string pattern = (fs::temp_directory_path() / "startup_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        fs::create_directories(dir / "run");
        chmod((dir / "run").c_str(), 0700);
        suite::EscribirSuiteDemo((dir / "suite").string(), (dir / "win").string());
        for (char** e = environ; *e; ++e) {
            std::string v = *e;
            if (v.starts_with("WINDIR=") || v.starts_with("XDG_RUNTIME_DIR=") || v.starts_with("QT_QPA_PLATFORM="))
                continue;
            env.push_back(v);
        }
        env.push_back("WINDIR=" + (dir / "win").string());
        env.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
        env.push_back("QT_QPA_PLATFORM=xcb");
        host = Spawn(VELMORA_HOST_PROGRAM, {}, env);
        if (!WaitFor("Velmora", true)) std::abort();
    }
    ~Host() {
        End(host);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Host& host() {
    static Host h;
    return h;
}

// Exec to visible window, manual time; the program ends and its window is
// gone before the next run.
void TimeStartup(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
                 const std::string& title) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("needs DISPLAY (an X server such as Xvfb)");
        return;
    }
    Host& h = host();
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t pid = Spawn(program, args, h.env);
        const bool seen = pid > 0 && WaitFor(title, true);
        const auto stop = Clock::now();
        End(pid);
        if (!seen) {
            state.SkipWithError("the window never showed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        WaitFor(title, false);
    }
}

void BM_Decl938ToMainWindow(benchmark::State& state) {
    TimeStartup(state, DECL938_PROGRAM, {}, kMainCaption);
}
BENCHMARK(BM_Decl938ToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BareQtWindow(benchmark::State& state) {
    TimeStartup(state, BARE_WINDOW_PROGRAM, {kBareCaption, kWidth, kHeight}, kBareCaption);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
