/*
 * Tests X11WindowList, which lists the top-level windows of an X server with each one's title and
 * whether it is shown. The tests need a live server: XFixture opens its own Xlib connection to
 * make small windows, and HostProcess starts the host program as a separate process on the xcb
 * platform so that a real window appears. Cases cover the host's window appearing and going away,
 * hidden and other-case titles, a titled client inside an untitled frame, preference for the
 * window manager's _NET_CLIENT_LIST with UTF-8 _NET_WM_NAME titles, and a display name with no
 * server behind it.
 */
#include "platform/desktop/x11_window_list.h"

// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Read to copy the test's own environment into the host's.
extern char** environ;

namespace {

// Matches the title exactly, case included, and only among visible windows.
bool hasVisible(const desktop::TopLevelWindows& windows, const std::string& title) {
    return std::any_of(windows.begin(), windows.end(),
                       [&](const auto& w) { return w.visible && w.title == title; });
}

// Polls every 50 ms and checks once more after the deadline, so a condition that turns true at the
// last moment still counts; a 10 s limit allows about 200 polls.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// The stand-in host program, started for one test and ended with it, with
// a runtime folder of its own, removed with it (without one, Qt would make
// one in the temporary folder and leave it there).
class HostProcess {
public:
    HostProcess() {
        std::string path = DECL_BINARY_DIR "/apps/velmora-host/velmora-host";
        char* argv[] = {path.data(), nullptr};
        std::string folder = (std::filesystem::temp_directory_path() / "velmora-host-run-XXXXXX").string();
        // If mkdtemp fails, runtime_ stays empty and the host keeps the test's XDG_RUNTIME_DIR.
        if (mkdtemp(folder.data())) runtime_ = folder;
        // Every test runs with the offscreen Qt platform; the host must show
        // a real window on the X server instead.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v(*e);
            // QT_QPA_PLATFORM is always dropped, and XDG_RUNTIME_DIR only when a folder of its own
            // was made, so each is given exactly once below.
            if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && (runtime_.empty() || v.rfind("XDG_RUNTIME_DIR=", 0) != 0))
                env.push_back(v);
        }
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        if (!runtime_.empty()) env.push_back("XDG_RUNTIME_DIR=" + runtime_);
        // envp points into env's strings, so env must outlive the spawn.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // On failure pid_ is -1, so started() is false and the destructor signals nothing.
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
    }
    ~HostProcess() {
        if (pid_ > 0) {
            // waitpid blocks until the host has exited and reaps it, so its runtime folder is
            // removed only after it ends; the error_code keeps that removal from throwing in a
            // destructor.
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ec);
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    std::string runtime_;
};

// A connection of the test's own, to make small windows on the X server.
class XFixture : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "the desktop tests run under xvfb-run";
        root = DefaultRootWindow(display);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }

    Window makeWindow(Window parent, const char* title, bool mapped) {
        Window w = XCreateSimpleWindow(display, parent, 0, 0, 40, 30, 0, 0, 0);
        if (title) XStoreName(display, w, title);
        if (mapped) XMapWindow(display, w);
        // XSync makes the server hold the window before the list queries it over another
        // connection; a null title leaves the window unnamed.
        XSync(display, False);
        return w;
    }

    Display* display = nullptr;
    Window root = 0;
    desktop::X11WindowList list;
};

TEST_F(XFixture, RunningHostWindowIsVisibleAndGoneAfterItEnds) {
    EXPECT_FALSE(hasVisible(list.topLevelWindows(), "Velmora"));
    {
        HostProcess host;
        ASSERT_TRUE(host.started());
        EXPECT_TRUE(waitFor([&] { return hasVisible(list.topLevelWindows(), "Velmora"); },
                            std::chrono::seconds(10)));
    }
    EXPECT_TRUE(waitFor([&] { return !hasVisible(list.topLevelWindows(), "Velmora"); },
                        std::chrono::seconds(5)));
}

// The unmapped window is still reported, with visible false, and "velmora" does not match
// "Velmora".
TEST_F(XFixture, HiddenOrOtherCaseTitlesAreReportedAsTheyAre) {
    Window hidden = makeWindow(root, "Velmora", false);
    Window lower = makeWindow(root, "velmora", true);
    auto windows = list.topLevelWindows();
    EXPECT_FALSE(hasVisible(windows, "Velmora"));
    EXPECT_TRUE(hasVisible(windows, "velmora"));
    bool hiddenSeen = std::any_of(windows.begin(), windows.end(), [](const auto& w) {
        return w.title == "Velmora" && !w.visible;
    });
    EXPECT_TRUE(hiddenSeen);
    XDestroyWindow(display, hidden);
    XDestroyWindow(display, lower);
}

TEST_F(XFixture, TitledWindowInsideAnUntitledFrameCounts) {
    Window frame = makeWindow(root, nullptr, true);
    Window client = makeWindow(frame, "Velmora", true);
    EXPECT_TRUE(hasVisible(list.topLevelWindows(), "Velmora"));
    // Unmapping only the frame must hide the client, although the client itself stays mapped.
    XUnmapWindow(display, frame);
    XSync(display, False);
    EXPECT_FALSE(hasVisible(list.topLevelWindows(), "Velmora"));
    XDestroyWindow(display, client);
    XDestroyWindow(display, frame);
}

TEST_F(XFixture, WindowManagerClientListIsPreferredAndUtf8TitlesRead) {
    // A window manager lists its clients on the root; windows outside that
    // list are not top-level windows of the desktop.
    Window listed = makeWindow(root, nullptr, true);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title = "Declaración";
    XChangeProperty(display, listed, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    Window unlisted = makeWindow(root, "Velmora", true);
    Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    unsigned long ids[] = {listed};
    XChangeProperty(display, root, clientList, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(ids), 1);
    XSync(display, False);

    auto windows = list.topLevelWindows();
    // The list is taken before cleanup; the client list is deleted so that later tests do not see
    // it.
    XDeleteProperty(display, root, clientList);
    XDestroyWindow(display, listed);
    XDestroyWindow(display, unlisted);
    XSync(display, False);

    // Only the listed window comes back: the unlisted "Velmora" window is left out, and the title
    // is read from _NET_WM_NAME as UTF-8 although the window has no plain name.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].title, title);
    EXPECT_TRUE(windows[0].visible);
}

TEST(X11WindowListWithoutDisplay, IsEmpty) {
    // Nothing serves :987, so the list is empty.
    desktop::X11WindowList list(":987");
    EXPECT_TRUE(list.topLevelWindows().empty());
}

}  // namespace
