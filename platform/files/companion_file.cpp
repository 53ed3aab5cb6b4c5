#include "platform/files/companion_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/temporary_name.h"

namespace files {

namespace {

// New temporaries tried before giving up: a name taken is a lost race.
constexpr int kAttempts = 16;

// The group and bits of `like` given to the made file `fd`: 0 or the errno.
int giveBitsOf(int fd, const struct stat& like) {
    const bool grouped = ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) == 0;
    const mode_t others = like.st_mode & 06;
    const mode_t bits = 0600 | (grouped ? like.st_mode & 060 : others << 3) | others;
    return ::fchmod(fd, bits) == 0 ? 0 : errno;
}

// Made under a temporary name beside it, given its bits, linked to `name`
// and the temporary name removed again: 0 or the errno.
int makeNamed(int folder, const std::string& name, const struct stat& like, UniqueFd& made) {
    std::string temporary;
    for (int tries = 0; tries < kAttempts && !made.valid(); ++tries) {
        temporary = NewTemporaryName(name);
        made.reset(::openat(folder, temporary.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!made.valid() && errno != EEXIST) return errno;
    }
    if (!made.valid()) return EEXIST;
    int err = giveBitsOf(made.get(), like);
    if (!err && ::linkat(folder, temporary.c_str(), folder, name.c_str(), 0) != 0) err = errno;
    (void)::unlinkat(folder, temporary.c_str(), 0);
    return err;
}

}  // namespace

int GiveName(int fd, int folder, const std::string& name) {
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

MadeCompanion MakeCompanionFile(int folder, const std::string& name, const struct stat& like) {
    MadeCompanion made;
    made.fd.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    int err = made.fd.valid() ? giveBitsOf(made.fd.get(), like) : errno;
    if (made.fd.valid() && !err) err = GiveName(made.fd.get(), folder, name);
    // No unnamed files here, or nothing that can name one: a named one.
    if ((!made.fd.valid() && (err == EOPNOTSUPP || err == EISDIR || err == EINVAL)) ||
        (made.fd.valid() && err == ENOENT)) {
        made.fd.reset();
        err = makeNamed(folder, name, like, made.fd);
    }
    if (err) {
        made.fd.reset();
        made.error = err;
    }
    return made;
}

}  // namespace files
