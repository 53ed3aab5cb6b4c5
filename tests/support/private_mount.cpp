#include "tests/support/private_mount.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace test_support {

namespace {

// Entered once: a namespace of its own whose mounts, "/" made private,
// propagate to no other. Empty when entered, else why not.
const std::string& ownMountNamespace() {
    static const std::string problem = []() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("making / private: ") + std::strerror(errno);
        return "";
    }();
    return problem;
}

}  // namespace

PrivateTmpfs::PrivateTmpfs(const std::string& at, Access access, unsigned long bytes) : at_(at) {
    problem_ = ownMountNamespace();
    if (!problem_.empty()) return;
    const std::string size = bytes ? "size=" + std::to_string(bytes) : "";
    if (::mount("tmpfs", at.c_str(), "tmpfs", access == Access::ReadOnly ? MS_RDONLY : 0, size.c_str()) != 0) {
        problem_ = "mounting a tmpfs on " + at + ": " + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

PrivateTmpfs::~PrivateTmpfs() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

}  // namespace test_support
