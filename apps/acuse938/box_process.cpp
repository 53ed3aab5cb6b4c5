#include "apps/acuse938/box_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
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

// The message in a file of memory: the box program reads it on its standard
// input, never on its command line, which every user of the machine can
// read. -1 when it cannot be made.
int MessageFile(const std::string& title, const std::string& prompt) {
    const int file = ::memfd_create("acuse938-message", MFD_CLOEXEC);
    if (file < 0) return -1;
    const std::string bytes = title + '\0' + prompt;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    if (done < bytes.size() || ::lseek(file, 0, SEEK_SET) != 0) {
        ::close(file);
        return -1;
    }
    return file;
}

}  // namespace

bool ShowBoxThrough(const std::string& program, const std::string& title, const std::string& prompt,
                    int style) {
    const int message = MessageFile(title, prompt);
    if (message < 0) return false;
    int steps[2];
    if (::pipe2(steps, O_CLOEXEC) != 0) {
        ::close(message);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, message, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, steps[1], kStepsDescriptor);
    std::string programText = program, styleText = std::to_string(style);
    char* argv[] = {programText.data(), styleText.data(), nullptr};
    pid_t child = -1;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(message);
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
