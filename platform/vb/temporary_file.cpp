#include "platform/vb/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/vb/file_table.h"
#include "platform/vb/pending_folder.h"
#include "platform/vb/runtime_error.h"

namespace vb {

namespace {

// The run-time number of a folder or file that could not be made.
int creationFailure(int err) {
    if (err == ENOENT || err == ENOTDIR) return 76;
    if (err == ENOSPC || err == EDQUOT) return 61;
    return 75;
}

// The process id in a temporary name ".<target>.<pid>.<8 letters>.tmp";
// 0 when the name is not one.
pid_t writerOf(std::string_view name) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() < 2 || name[0] != '.' || !name.ends_with(kEnd)) return 0;
    name.remove_suffix(kEnd.size());
    const std::size_t letters = name.rfind('.');
    if (letters == std::string_view::npos || name.size() - letters - 1 != 8) return 0;
    const std::string_view head = name.substr(0, letters);
    const std::size_t digits = head.rfind('.');
    if (digits == std::string_view::npos || digits == 0) return 0;
    const std::string_view pid = head.substr(digits + 1);
    if (pid.empty() || pid.size() > 9) return 0;
    pid_t n = 0;
    for (char c : pid) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A new unique name for `target`'s temporary in this process.
std::string uniqueName(const std::string& target, int attempt) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The writer's process id in the name lets a later run tell a file
    // that a dead process left behind from one still being written.
    std::string unique = "." + target + "." + std::to_string(::getpid()) + ".";
    unsigned char bytes[8];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Without the system's randomness the clock still tells attempts apart.
        struct timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ull + attempt;
        for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mix >> (8 * i));
    }
    for (unsigned char b : bytes) unique += kLetters[b % (sizeof kLetters - 1)];
    return unique + ".tmp";
}

constexpr std::string_view kPending = ".pending";

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target) {
    // Split by hand: the folder and the name are all that is needed here.
    const std::size_t slash = target.rfind('/');
    targetName_ = slash == std::string::npos ? target : target.substr(slash + 1);
    targetFolderPath_ = slash == std::string::npos ? std::string() : target.substr(0, slash == 0 ? 1 : slash);
    const std::string folder = targetFolderPath_.empty() ? "." : targetFolderPath_;
    std::string tempFolderPath;
    if (folder.ends_with(kPending) &&
        (folder.size() == kPending.size() || folder[folder.size() - kPending.size() - 1] == '/')) {
        // A file waiting in a pending folder: that folder, never a link.
        const std::string outer = folder.size() == kPending.size()
                                      ? std::string(".")
                                      : folder.substr(0, folder.size() - kPending.size() - 1);
        PendingFolderHandle pending(outer.empty() ? "/" : outer);
        targetFolder_ = ::fcntl(pending.fd(), F_DUPFD_CLOEXEC, 0);
        if (targetFolder_ < 0) throw FileError(75, folder);
        tempFolder_ = ::fcntl(targetFolder_, F_DUPFD_CLOEXEC, 0);
        tempFolderPath = folder;
    } else {
        targetFolder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (targetFolder_ < 0) {
            const int err = errno;
            throw FileError(creationFailure(err), err == ENOENT || err == ENOTDIR ? folder : target);
        }
        // In the folder's pending folder when it has one (a real folder,
        // never a link planted there): the only place a later run looks.
        tempFolder_ = ::openat(targetFolder_, ".pending", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        tempFolderPath = PendingFolder(folder);
        if (tempFolder_ < 0) {
            tempFolder_ = ::fcntl(targetFolder_, F_DUPFD_CLOEXEC, 0);
            tempFolderPath = folder;
        }
    }
    if (tempFolder_ < 0) {
        release();
        throw FileError(75, target);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName_ = uniqueName(targetName_, attempt);
        fd_ = ::openat(tempFolder_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int err = errno;
        release();
        throw FileError(creationFailure(err), err == ENOENT ? folder : target);
    }
    path_ = tempFolderPath + "/" + tempName_;
}

TemporaryFile::~TemporaryFile() {
    if (!tempName_.empty() && tempFolder_ >= 0) ::unlinkat(tempFolder_, tempName_.c_str(), 0);
    release();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), tempFolder_(std::exchange(other.tempFolder_, -1)),
      targetFolder_(std::exchange(other.targetFolder_, -1)), tempName_(std::exchange(other.tempName_, {})),
      targetName_(std::move(other.targetName_)), path_(std::move(other.path_)),
      targetFolderPath_(std::move(other.targetFolderPath_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this == &other) return *this;
    remove();
    release();
    fd_ = std::exchange(other.fd_, -1);
    tempFolder_ = std::exchange(other.tempFolder_, -1);
    targetFolder_ = std::exchange(other.targetFolder_, -1);
    tempName_ = std::exchange(other.tempName_, {});
    targetName_ = std::move(other.targetName_);
    path_ = std::move(other.path_);
    targetFolderPath_ = std::move(other.targetFolderPath_);
    return *this;
}

void TemporaryFile::release() {
    if (fd_ >= 0) ::close(fd_);
    if (tempFolder_ >= 0) ::close(tempFolder_);
    if (targetFolder_ >= 0) ::close(targetFolder_);
    fd_ = tempFolder_ = targetFolder_ = -1;
}

int TemporaryFile::takeFd() { return std::exchange(fd_, -1); }

std::string TemporaryFile::writablePath() const {
    return "/proc/self/fd/" + std::to_string(tempFolder_) + "/" + tempName_;
}

int TemporaryFile::putInPlace() {
    if (tempName_.empty()) return ENOENT;
    if (::renameat(tempFolder_, tempName_.c_str(), targetFolder_, targetName_.c_str()) == 0) {
        tempName_.clear();
        return 0;
    }
    const int err = errno;
    remove();
    return err;
}

int TemporaryFile::putInPlaceAs(std::string_view name) {
    if (tempName_.empty()) return ENOENT;
    const std::string to(name);
    if (::renameat2(tempFolder_, tempName_.c_str(), targetFolder_, to.c_str(), RENAME_NOREPLACE) == 0) {
        tempName_.clear();
        return 0;
    }
    return errno;
}

void TemporaryFile::remove() {
    if (tempName_.empty()) return;
    ::unlinkat(tempFolder_, tempName_.c_str(), 0);
    tempName_.clear();
}

bool IsDeadTemporary(std::string_view name) {
    const pid_t writer = writerOf(name);
    if (writer <= 0 || writer == ::getpid()) return false;
    // A process that runs, whoever it is, may still be writing it.
    return ::kill(writer, 0) != 0 && errno == ESRCH;
}

}  // namespace vb
