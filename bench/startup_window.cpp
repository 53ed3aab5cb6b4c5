// decl938 from exec until its main window is on the screen and painted,
// beside a bare Qt program showing one window of the same size, both watched
// the same way over one X connection: the window's map, then its first
// painted pixel (the middle of the window stops showing the black root).
// Needs a real X display without a window manager, e.g. a virtual one on
// a free display number, stopped when the run ends:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build-rel/bench/startup_window
//       --benchmark_repetitions=30 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// (one command line). "mapped_ms" is the time to the map alone; "cpu_ms" the
// processor time the program used up to its end just after the paint, the
// steadier figure on a loaded machine.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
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
constexpr const char* kBareMainCaption = "bare main window";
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

// Ends the program; the processor time (user and system) it used, in ms.
double End(pid_t pid) {
    if (pid <= 0) return 0;
    kill(pid, SIGTERM);
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

bool Shown(const std::string& title) {
    desktop::X11WindowList list;
    for (const auto& w : list.topLevelWindows())
        if (w.visible && w.title == title) return true;
    return false;
}

// Polls the window list; false after 15 seconds.
bool WaitFor(const std::string& title, bool shown) {
    const auto limit = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < limit)
        if (Shown(title) == shown) return true;
    return false;
}

// One connection that hears every top-level window mapped on the screen.
class MapWatch {
public:
    MapWatch() : d_(XOpenDisplay(nullptr)) {
        if (d_) XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    }
    ~MapWatch() {
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }

    void drain() {
        XSync(d_, False);
        while (XPending(d_)) {
            XEvent e;
            XNextEvent(d_, &e);
        }
    }

    // The first window titled `title` mapped before `limit`.
    std::optional<Window> mapped(const std::string& title, Clock::time_point limit) {
        while (Clock::now() < limit) {
            while (XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == MapNotify && titleOf(e.xmap.window) == title) return e.xmap.window;
            }
            pollfd p{ConnectionNumber(d_), POLLIN, 0};
            poll(&p, 1, 5);
        }
        return std::nullopt;
    }

    // Waits until the middle of the window is no longer the black of the root.
    bool painted(Window w, Clock::time_point limit) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d_, w, &a)) return false;
        while (Clock::now() < limit) {
            XImage* img = XGetImage(d_, w, a.width / 2, a.height / 2, 1, 1, AllPlanes, ZPixmap);
            const unsigned long pixel = img ? XGetPixel(img, 0, 0) : 0;
            if (img) XDestroyImage(img);
            if (pixel & 0xffffff) return true;
        }
        return false;
    }

private:
    std::string titleOf(Window w) {
        const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
        const Atom name = XInternAtom(d_, "_NET_WM_NAME", False);
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(d_, w, name, 0, 1024, False, utf8, &type, &format, &n, &after, &data) ==
                Success &&
            data) {
            title.assign(reinterpret_cast<char*>(data), n);
            XFree(data);
        }
        return title;
    }

    Display* d_;
};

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
        suite::WriteSuiteDemo((dir / "suite").string(), (dir / "win").string());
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

// Exec to the window painted, manual time; the program ends and its window
// is gone before the next run.
void TimeStartup(benchmark::State& state, const std::string& program, const std::vector<std::string>& args,
                 const std::string& title) {
    if (!getenv("DISPLAY")) {
        state.SkipWithError("needs DISPLAY (an X server such as Xvfb)");
        return;
    }
    Host& h = host();
    MapWatch watch;
    if (!watch.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    double mapped = 0, cpu = 0;
    for (auto _ : state) {
        watch.drain();
        const auto start = Clock::now();
        const auto limit = start + std::chrono::seconds(15);
        const pid_t pid = Spawn(program, args, h.env);
        const std::optional<Window> w = pid > 0 ? watch.mapped(title, limit) : std::nullopt;
        const auto map = Clock::now();
        const bool seen = w && watch.painted(*w, limit);
        const auto stop = Clock::now();
        cpu += End(pid);
        if (!seen) {
            state.SkipWithError("the window never showed");
            break;
        }
        mapped += std::chrono::duration<double, std::milli>(map - start).count();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        WaitFor(title, false);
    }
    state.counters["mapped_ms"] = benchmark::Counter(mapped, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_Decl938ToMainWindow(benchmark::State& state) {
    TimeStartup(state, DECL938_PROGRAM, {}, kMainCaption);
}
BENCHMARK(BM_Decl938ToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareQtWindow(benchmark::State& state) {
    TimeStartup(state, BARE_WINDOW_PROGRAM, {kBareCaption, kWidth, kHeight}, kBareCaption);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same visible work as decl938's main window, in bare Qt.
void BM_BareQtMainWindow(benchmark::State& state) {
    TimeStartup(state, BARE_MAIN_WINDOW_PROGRAM, {kBareMainCaption, kWidth, kHeight, DECL938_PICTURES},
                kBareMainCaption);
}
BENCHMARK(BM_BareQtMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
