#include "platform/desktop/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace desktop {
namespace {

void checkProgramName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        throw std::invalid_argument("bad program name for a lock file: " + name);
}

std::filesystem::path lockFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        if (std::filesystem::is_directory(runtime, ec)) return runtime;
    }
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : tmp;
}

}  // namespace

std::string SingleInstance::lockPath(const std::string& programName) {
    checkProgramName(programName);
    // The user id keeps users apart in a shared temporary folder.
    return (lockFolder() / (programName + "." + std::to_string(getuid()) + ".lock")).string();
}

bool SingleInstance::tryAcquire(const std::string& programName) {
    std::string path = lockPath(programName);
    release();
    // No symlinks followed: the folder may be shared with other users.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid() ||
        flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstance::release() {
    if (fd_ >= 0) {
        // The file stays: removing it could let two copies lock different files.
        flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance() { release(); }

SingleInstance::SingleInstance(SingleInstance&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

SingleInstance& SingleInstance::operator=(SingleInstance&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

}  // namespace desktop
