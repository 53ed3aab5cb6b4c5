#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace receipt_test {

struct Output {
    int exitCode = -1;    // exit status; -1 when the program did not exit normally
    int signal = 0;       // the signal that ended it, if one did
    bool ended = true;    // false when it was killed for running past its bound
    std::string errors;  // what it wrote to standard error
};

// Starts a program with the environment of this process changed as
// `changes` says (an empty value removes the variable); standard error goes
// into a file so that large output cannot block.
inline pid_t Start(const std::string& program, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& changes, const std::string& errorsFile) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string nameText = entry.substr(0, entry.find('='));
        if (!changes.count(nameText)) environment.push_back(entry);
    }
    for (const auto& [nameText, valueText] : changes)
        if (!valueText.empty()) environment.push_back(nameText + "=" + valueText);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

// waitpid, again when a signal cuts it short. Any other failure (no such
// child) throws: waiting on would never end, and its status would be none.
inline pid_t WaitPid(pid_t pid, int& status, int options) {
    for (;;) {
        const pid_t done = waitpid(pid, &status, options);
        if (done >= 0) return done;
        if (errno != EINTR) throw std::runtime_error("waitpid(" + std::to_string(pid) + "): " + std::strerror(errno));
    }
}

// Waits for a program that Start started and reads what it wrote to
// standard error. With a `bound`, a program still running after it is
// killed (and reported as not ended), so that a hang fails a test instead
// of hanging it.
inline Output Finish(pid_t pid, const std::string& errorsFile,
                     std::chrono::milliseconds bound = std::chrono::milliseconds::zero()) {
    Output output;
    int status = 0;
    if (bound == std::chrono::milliseconds::zero()) {
        WaitPid(pid, status, 0);
    } else {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (WaitPid(pid, status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= end) {
                output.ended = false;
                kill(pid, SIGKILL);
                WaitPid(pid, status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    FILE* f = std::fopen(errorsFile.c_str(), "rb");
    if (f) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output.errors.append(buf, n);
        std::fclose(f);
    }
    return output;
}

// Runs a program as Start does and waits for it, within `bound` if one is given.
inline Output Execute(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& changes, const std::string& errorsFile,
                      std::chrono::milliseconds bound = std::chrono::milliseconds::zero()) {
    return Finish(Start(program, arguments, changes, errorsFile), errorsFile, bound);
}

}  // namespace receipt_test
