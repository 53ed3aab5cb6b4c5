#pragma once
#include <stdexcept>
#include <string>

namespace desktop {

// The lock file could not be used: the message says why, in the user's
// language, so that it is never taken for "another copy is running".
class LockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One running copy per program and user: an exclusive flock on a lock file
// in a folder that only the user can write: $XDG_RUNTIME_DIR when it is
// such a folder, else ${XDG_CACHE_HOME:-$HOME/.cache}/velmora (made 0700).
// A shared, world-writable folder is never used: another user could hold
// the lock there, and a second environment could name another folder. The
// lock lasts while this object holds it and goes with the process, however
// it ends.
class SingleInstance {
public:
    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(SingleInstance&& other) noexcept;
    SingleInstance& operator=(SingleInstance&& other) noexcept;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this object now holds the lock of `programName`; false when
    // another copy holds it. LockError when the lock file cannot be created,
    // opened or locked for any other reason. A name with a path separator
    // or "." / ".." throws std::invalid_argument.
    bool tryAcquire(const std::string& programName);
    void release();
    bool held() const { return fd_ >= 0; }

    // The lock file that tryAcquire uses for `programName` (its folder is
    // made when missing); LockError when there is no private folder for it.
    static std::string lockPath(const std::string& programName);

private:
    int fd_ = -1;
};

}  // namespace desktop
