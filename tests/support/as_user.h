#pragma once
// Runs part of a test as another user of a group, in a child process that
// gives up root: the tests run as root, and what a shared folder lets its
// other users do shows only without it.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace test_support {

// The group that shares a suite, and two of its users: numbers only, no
// names are needed.
inline constexpr gid_t kSuiteGroup = 46900;
inline constexpr uid_t kFirstUser = 46901;
inline constexpr uid_t kSecondUser = 46902;

// Whether the test can act as other users (it runs as root).
inline bool CanActAsOtherUsers() { return ::geteuid() == 0; }

// Which groups a user is in besides its own: the suite's, or none (a user
// outside the group that shares the suite).
enum class Groups { Suite, OwnOnly };

// Runs `body` in a child process once `become` has made it what the test
// needs (another user, root without a power). The child's exit status: what
// `body` returns, 255 when `become` failed, 254 when `body` threw, 256 and
// up when it died of a signal.
inline int RunInChild(const std::function<bool()>& become, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!become()) ::_exit(255);
        // Never back into the test program: its failures are the parent's to say.
        try {
            ::_exit(body());
        } catch (...) {
            ::_exit(254);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 256 + WTERMSIG(status);
}

// Runs `body` in a child process as `user` (its own number as its group,
// kSuiteGroup as its one other group unless OwnOnly) with the umask `mask`;
// its exit status as RunInChild says it.
inline int RunAsUser(uid_t user, mode_t mask, const std::function<int()>& body, Groups in = Groups::Suite) {
    return RunInChild(
        [&] {
            const gid_t groups[] = {kSuiteGroup};
            if (::setgroups(in == Groups::Suite ? 1 : 0, groups) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                return false;
            ::umask(mask);
            return true;
        },
        body);
}

// Makes `folder` a folder the suite's group shares: group kSuiteGroup,
// `mode` (by default writable by the group, setgid); false when it cannot.
inline bool ShareWithGroup(const std::filesystem::path& folder, mode_t mode = 02775) {
    return ::chown(folder.c_str(), 0, kSuiteGroup) == 0 && ::chmod(folder.c_str(), mode) == 0;
}

}  // namespace test_support
