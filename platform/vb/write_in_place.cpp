#include "platform/vb/write_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string_view>

#include "platform/vb/file_identity.h"
#include "platform/vb/shared_files.h"
#include "platform/vb/temporary_file.h"

namespace vb {

namespace {

// How often, and how far apart, the writer's lock of another member who
// writes the file in place just now is asked for: his write takes moments.
constexpr int kLockTries = 20;
constexpr long kLockPauseNs = 10'000'000;

int takeLockSoon(int fd) {
    for (int attempt = 1;; ++attempt) {
        const int err = TakeWritersLock(fd);
        if (err != EWOULDBLOCK || attempt == kLockTries) return err;
        const struct timespec pause{0, kLockPauseNs};
        ::nanosleep(&pause, nullptr);
    }
}

int writeAt(int to, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(to, bytes.data(), bytes.size(), at);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(put));
        at += put;
    }
    return 0;
}

// The whole of `from` written over `to` from its start, `to` cut to its
// size and kept on the disk: 0 or the errno of the step that failed.
int overwrite(int from, off_t size, int to) {
    off_t at = 0;
    if (const int err = ForEachBlock(from, [&](const char* block, std::size_t got) {
            const int failed = writeAt(to, {block, got}, at);
            at += static_cast<off_t>(got);
            return failed;
        }))
        return err;
    if (::ftruncate(to, size) != 0 || ::fsync(to) != 0) return errno;
    return 0;
}

FileFate keptFor(int refused, const struct stat& st) {
    FileFate fate = FileFate::lost(refused);
    fate.keptBy = st.st_uid;
    fate.keptKind = st.st_mode & S_IFMT;
    fate.keptLinked = S_ISREG(st.st_mode) && st.st_nlink > 1;
    return fate;
}

}  // namespace

FileFate WriteInPlace(int from, int folder, const std::string& name, int refused) {
    struct stat in{};
    if (::fstat(folder, &in) != 0 || (in.st_mode & S_ISVTX) == 0) return FileFate::lost(refused);
    const OpenedFile target = OpenRegularFileAt(folder, name, O_RDWR);
    if (target.error == ENOENT) return FileFate::lost(ENOENT);
    if (target.error) {
        // Its bits refuse this user, or it is no file to write into: whose
        // it is tells him whom to ask.
        struct stat st{};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid())
            return keptFor(refused, st);
        return FileFate::lost(refused);
    }
    const struct stat& was = target.st;
    if (was.st_uid == ::geteuid()) return FileFate::lost(refused);
    // Another name would show these bytes where nobody asked for them.
    if (was.st_nlink != 1) return keptFor(refused, was);
    const int fd = target.fd.get();
    if (const int err = takeLockSoon(fd)) return FileFate::lost(err);
    struct stat st{};
    if (::fstat(from, &st) != 0) return FileFate::lost(errno);
    std::string earlier;
    try {
        if (const int err = ReadBytes(fd, earlier)) return FileFate::lost(err);
    } catch (const std::bad_alloc&) {
        return FileFate::lost(ENOMEM);
    }
    // The room first: a disk that is full refuses here, before a byte moves.
    if (st.st_size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        return FileFate::lost(errno);
    const int err = overwrite(from, st.st_size, fd);
    if (err == 0) return FileFate::placed();
    FileFate failed = FileFate::lost(err);
    const off_t earlierSize = static_cast<off_t>(earlier.size());
    failed.halfWritten = writeAt(fd, earlier, 0) != 0 || ::ftruncate(fd, earlierSize) != 0 || ::fsync(fd) != 0;
    return failed;
}

}  // namespace vb
