// The real acuse938 program on a display that answers: its message is in a
// box as well, which stays up for as long as the user takes, and the
// program ends with its status once the user closes it.
#include <gtest/gtest.h>
// Xlib after gtest: its macros (None, Bool) clash with gtest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/receipt/process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The title of a top-level window: its UTF-8 name where it has one.
std::string TitleOf(Display* display, Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// A mapped top-level window titled `title`, or 0.
Window ShownWindow(Display* display, const std::string& title) {
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            TitleOf(display, children[i]) == title)
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

Window WaitForWindow(Display* display, const std::string& title, std::chrono::seconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (Window window = ShownWindow(display, title)) return window;
        if (std::chrono::steady_clock::now() >= end) return 0;
        std::this_thread::sleep_for(50ms);
    }
}

// The user presses Enter in the box.
void PressEnter(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
}

std::vector<pid_t> Children(pid_t pid) {
    std::vector<pid_t> found;
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child = 0; children >> child;) found.push_back(child);
    return found;
}

// The command line of a process, as any user of the machine can read it.
std::string CommandLine(pid_t pid) {
    std::ifstream commandLine("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return {std::istreambuf_iterator<char>(commandLine), std::istreambuf_iterator<char>()};
}

// Whether `pid` is blocked waiting for its child `child` to end: in wait4
// or waitid on that child, which have no deadline. Read from the system
// call the process is blocked in, as its parent may.
bool WaitsForChild(pid_t pid, pid_t child) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    unsigned long first = 0, second = 0;
    if (!(call >> number >> std::hex >> first >> second)) return false;  // "running"
    if (number == SYS_wait4) return static_cast<pid_t>(first) == child;
    return number == SYS_waitid && first == static_cast<unsigned long>(P_PID) && static_cast<pid_t>(second) == child;
}

template <class Condition>
bool WaitUntil(Condition condition, std::chrono::seconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(20ms);
    }
}

// A started program, killed and reaped if the test leaves before it ends.
struct Running {
    pid_t pid;
    ~Running() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    // Not reaped here: Finish reads its status.
    bool alive() const {
        siginfo_t info{};
        return pid > 0 && waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }
};

// The program started with `arguments` on a suite with no configuration:
// its one message, titled `title`, waits in a box until the user presses
// Enter, and the program then ends with status 1 having said `errors`.
// `secret` is a word of the message that no command line may show.
void ExpectBoxUntilTheUserClosesIt(const std::vector<std::string>& arguments, const std::string& title,
                                   const std::string& secret,
                                   const std::function<std::string(const std::string& windows)>& errors) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the display tests run under xvfb-run";
    TempDir dir;
    const std::string windows = dir.file("windows"), run = dir.file("run");
    std::filesystem::create_directories(windows);
    ::mkdir(run.c_str(), 0700);
    const std::string errorsFile = dir.file("errores.txt");
    Running program{receipt_test::Start(DECL_BINARY_DIR "/apps/acuse938/acuse938", arguments,
                                        {{"WINDIR", windows}, {"XDG_RUNTIME_DIR", run}, {"WAYLAND_DISPLAY", ""}},
                                        errorsFile)};

    const Window box = WaitForWindow(display, title, 60s);
    ASSERT_NE(box, 0u) << "no message box on the display";
    const std::vector<pid_t> children = Children(program.pid);
    ASSERT_EQ(children.size(), 1u) << "the box is not the program's one child";
    const pid_t boxProgram = children.front();
    // Once the box program has reported its last step, the program waits for
    // it to end and for nothing else: no deadline of its steps is left to end
    // the box, however long the user reads it.
    EXPECT_TRUE(WaitUntil([&] { return WaitsForChild(program.pid, boxProgram) || !program.alive(); }, 60s))
        << "the program neither ended nor waited for its box";
    EXPECT_TRUE(program.alive()) << "the program ended with its box up";
    EXPECT_EQ(Children(program.pid), children) << "the box program ended before the user closed its box";
    ASSERT_EQ(ShownWindow(display, title), box) << "the box went before the user closed it";
    // The message is nowhere on a command line that other users can read.
    const std::string commandLine = CommandLine(boxProgram);
    EXPECT_EQ(commandLine.find(secret), std::string::npos) << commandLine;
    EXPECT_EQ(commandLine.find("QZ512.INI"), std::string::npos) << commandLine;

    PressEnter(display, box);
    receipt_test::Output s = receipt_test::Finish(program.pid, errorsFile, 30s);
    program.pid = -1;
    EXPECT_TRUE(s.ended) << "the program did not end once its box was closed";
    EXPECT_EQ(s.exitCode, 1);
    EXPECT_EQ(s.errors, errors(windows));
    XCloseDisplay(display);
}

TEST(Acuse938OnADisplay, TheMessageWaitsInABoxUntilTheUserClosesIt) {
    ExpectBoxUntilTheUserClosesIt({"0620511122233    0938200000A00012345"}, "Error de Configuración", "Configuración",
                                  [](const std::string& windows) {
                                      return "Error de Configuración: No se encontró el archivo de configuración " +
                                             windows + "/QZ512.INI.\n";
                                  });
}

// A refused argument is the one box, before the configuration is read.
TEST(Acuse938OnADisplay, ARefusedArgumentIsOneBox) {
    ExpectBoxUntilTheUserClosesIt({"0620511122233    0938200000A0001234"}, "Presentación Telemática", "Argumento",
                                  [](const std::string&) {
                                      return std::string("Presentación Telemática: Argumento no válido "
                                                         "\"0620511122233    0938200000A0001234\": tiene 35 "
                                                         "caracteres y debe tener 36.\n");
                                  });
}

}  // namespace
