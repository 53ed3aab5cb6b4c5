#include "platform/vb/shared_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/vb/runtime_error.h"
#include "platform/vb/temporary_file.h"

namespace vb {

namespace {

// The folder part and the name part of a path, split at its last slash.
struct Split {
    std::string folder;  // "." for a bare name, "/" for a name at the root
    std::string name;
};

Split split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int duplicate(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

// The checks every opened file passes: a regular file, nothing else.
OpenedFile checked(int fd) {
    OpenedFile opened;
    if (fd < 0) {
        opened.error = errno;
        return opened;
    }
    opened.fd.reset(fd);
    if (::fstat(fd, &opened.st) != 0) opened.error = errno;
    else if (S_ISDIR(opened.st.st_mode)) opened.error = EISDIR;
    else if (!S_ISREG(opened.st.st_mode)) opened.error = ENXIO;
    if (opened.error) opened.fd.reset();
    return opened;
}

// Never waits on a pipe or a device; a regular file takes no notice.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What a link at `path` in the user's own folder names, link after link;
// `path` itself when no link stands there.
std::string followedTarget(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> to(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t got = ::readlink(path.c_str(), to.data(), to.size() - 1);
        if (got < 0) return path;
        std::string next(to.data(), static_cast<std::size_t>(got));
        path = next.front() == '/' ? next : split(path).folder + "/" + next;
    }
    return path;
}

}  // namespace

std::string UsersOwnFolder() {
    if (const char* w = std::getenv("WINDIR"); w && *w) return w;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/velmora";
}

bool InUsersOwnFolder(const std::string& path) {
    // By what the folders are, not by how they are named; a folder that
    // cannot be looked at is taken for a shared one.
    struct stat own{}, folder{};
    return ::stat(UsersOwnFolder().c_str(), &own) == 0 && ::stat(split(path).folder.c_str(), &folder) == 0 &&
           SameFile(own, folder);
}

OpenedFile OpenRegularFile(const std::string& path, int access, LinkRule links) {
    const bool follow = links == LinkRule::Follow || InUsersOwnFolder(path);
    return checked(::open(path.c_str(), access | kOpenFlags | (follow ? 0 : O_NOFOLLOW)));
}

OpenedFile OpenOrMakeRegularFile(const std::string& path, int access, bool& made) {
    made = false;
    const Split at = split(path);
    const UniqueFd folder(::open(at.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return checked(-1);
    const int flags = access | kOpenFlags | (InUsersOwnFolder(path) ? 0 : O_NOFOLLOW);
    int fd = ::openat(folder.get(), at.name.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::openat(folder.get(), at.name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        made = fd >= 0;
        // Another run made it first: opened as it is.
        if (fd < 0 && errno == EEXIST) fd = ::openat(folder.get(), at.name.c_str(), flags);
    }
    OpenedFile opened = checked(fd);
    if (!opened.error && made) {
        opened.bits = TakeFolderBits(opened.fd.get(), folder.get());
        if (!opened.bits.ok()) {
            // Not the folder's: it goes again, while it still is the file made.
            RemoveIfStill(folder.get(), at.name, FileId::of(opened.st));
            opened.fd.reset();
            opened.error = opened.bits.error;
            made = false;
            return opened;
        }
        ::fstat(opened.fd.get(), &opened.st);
    }
    return opened;
}

FileFate ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* keepBits) {
    const std::string target = InUsersOwnFolder(path) ? followedTarget(path) : path;
    try {
        TemporaryFile temporary(target);
        for (std::string_view rest = bytes; !rest.empty();) {
            const ssize_t put = ::write(temporary.fd(), rest.data(), rest.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return FileFate::lost(errno);
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
        // Another user's bits are his to choose, never this run's to copy:
        // the new file then keeps its folder's (TakeFolderBits), and no bit
        // that would run it as its owner or group is ever copied.
        struct stat made{};
        if (keepBits && keepBits->st_uid == ::geteuid() && ::fstat(temporary.fd(), &made) == 0) {
            if (made.st_gid != keepBits->st_gid) ::fchown(temporary.fd(), static_cast<uid_t>(-1), keepBits->st_gid);
            ::fchmod(temporary.fd(), keepBits->st_mode & 0777);
        }
        return temporary.putInPlace();
    } catch (const FileError& e) {
        return FileFate::lost(e.cause ? e.cause : EIO);
    }
}

PlacedFile NotePlacedFile(int folder, std::string_view name, int fd) {
    PlacedFile placed;
    struct stat st{};
    if (::fstat(fd, &st) != 0) return placed;
    placed.folder.reset(duplicate(folder));
    placed.name = name;
    placed.id = FileId::of(st);
    return placed;
}

int RemovePlacedFile(const PlacedFile& placed) {
    if (!placed.valid()) return EBADF;
    return RemoveIfStill(placed.folder.get(), placed.name, placed.id);
}

}  // namespace vb
