#include "apps/acuse938/box_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace acuse938 {
namespace {

// One byte from `fd` within `limit`; false when none came in time, or the
// writer is gone.
bool ReadByteWithin(int fd, std::chrono::milliseconds limit, char& byte) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 1;
    }
}

// Whether the box program reported every step, each within its deadline.
bool StepsInTime(int fd) {
    for (const StepDeadline& expected : kStepDeadlines) {
        char byte = 0;
        if (!ReadByteWithin(fd, expected.limit, byte) || byte != static_cast<char>(expected.step)) return false;
    }
    return true;
}

}  // namespace

bool ShowBoxThrough(const std::string& program, const std::string& title, const std::string& prompt,
                    int style) {
    int steps[2];
    if (::pipe2(steps, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, steps[1], kStepsDescriptor);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string programText = program, styleText = std::to_string(style), titleText = title, promptText = prompt;
    char* argv[] = {programText.data(), styleText.data(), titleText.data(), promptText.data(), nullptr};
    pid_t child = -1;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(steps[1]);
    if (started != 0) {
        ::close(steps[0]);
        return false;
    }
    const bool connected = StepsInTime(steps[0]);
    ::close(steps[0]);
    if (!connected) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return connected && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace acuse938
