#pragma once
#include <string>

namespace desktop {

// One running copy per program and user: an exclusive flock on a lock file
// under $XDG_RUNTIME_DIR (else the system's temporary folder). The lock lasts
// while this object holds it and goes with the process, however it ends.
class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(SingleInstance&& other) noexcept;
    SingleInstance& operator=(SingleInstance&& other) noexcept;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the lock of `programName`; false when
    // another copy holds it or the lock file cannot be used. A name with a
    // path separator or "." / ".." throws std::invalid_argument.
    bool tryAcquire(const std::string& programName);
    void release();
    bool held() const { return fd_ >= 0; }

    // The lock file that tryAcquire uses for `programName`.
    static std::string lockPath(const std::string& programName);

private:
    int fd_ = -1;
};

}  // namespace desktop
