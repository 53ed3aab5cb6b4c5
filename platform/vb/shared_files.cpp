#include "platform/vb/shared_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/vb/paths.h"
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

// The checks every opened file passes: a regular file, nothing else. The
// look stays, also at what was refused.
OpenedFile checked(int fd) {
    OpenedFile opened;
    if (fd < 0) {
        opened.error = errno;
        return opened;
    }
    opened.fd.reset(fd);
    if (::fstat(fd, &opened.st) != 0) opened.error = errno;
    else if (S_ISDIR(opened.st.st_mode)) opened.error = EISDIR;
    else if (S_ISLNK(opened.st.st_mode)) opened.error = ELOOP;  // a link opened as itself (O_PATH)
    else if (!S_ISREG(opened.st.st_mode)) opened.error = ENXIO;
    if (opened.error) opened.fd.reset();
    return opened;
}

// Never waits on a pipe or a device; a regular file takes no notice.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opened to be gone through and judged, never read: a folder its users may
// pass without listing it is reached too.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A folder of the user's own: the user owns it and neither the group nor
// others may write it, so no one else puts or moves anything there.
bool usersOwn(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the link `name` in the open folder `folder` says; "" when it is no link.
std::string linkText(int folder, const std::string& name) {
    std::string to(static_cast<std::size_t>(PATH_MAX) + 1, '\0');
    const ssize_t got = ::readlinkat(folder, name.c_str(), to.data(), to.size() - 1);
    to.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return to;
}

// Where a link standing in `folderPath` leads, named from there.
std::string leadsTo(const std::string& folderPath, const std::string& text) {
    return !text.empty() && text.front() == '/' ? text : InFolder(folderPath, text);
}

// How many links a chain may hold, as the system counts them.
constexpr int kMostHops = 40;

// Follows the link at the place's name, hop by hop, while each hop's folder
// is one of the user's own; the place ends at the file the chain names.
void followInUsersOwn(FilePlace& place) {
    bool followed = false;
    std::string lastLink, lastTarget;
    for (int hop = 0;; ++hop) {
        struct stat st{};
        if (::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
        if (!S_ISLNK(st.st_mode)) {
            // The file a chain reached must be the user's too: another's
            // bits and bytes are his.
            if (followed && st.st_uid != ::geteuid()) {
                place.error = ELOOP;
                place.refused = {lastLink, lastTarget, RefusedLink::Why::LeavesUsersOwn};
            }
            return;
        }
        const std::string text = linkText(place.folder.get(), place.name);
        lastLink = place.path;
        lastTarget = leadsTo(split(place.path).folder, text);
        const Split to = split(text);
        if (to.name.empty() && !text.empty()) {
            // It names a folder ("…/"): no file is there.
            place.error = EISDIR;
            return;
        }
        // Opened from the link's own folder, held: a relative link is
        // read from there, whatever is at its folder's path meanwhile.
        UniqueFd next(::openat(place.folder.get(), to.folder.c_str(), kFolderFlags));
        struct stat folder{};
        if (hop == kMostHops || text.empty() || !next.valid() || ::fstat(next.get(), &folder) != 0 ||
            !usersOwn(folder)) {
            // A folder that cannot be reached is said as it failed.
            const int err = hop == kMostHops || text.empty() || next.valid() ? ELOOP : errno;
            place.error = err;
            if (err == ELOOP) place.refused = {lastLink, lastTarget, RefusedLink::Why::LeavesUsersOwn};
            return;
        }
        place.folder = std::move(next);
        place.name = to.name;
        place.path = lastTarget;
        followed = true;
    }
}

// The refusal of the link standing at the place's name in a shared folder.
RefusedLink refusedInShared(const FilePlace& place) {
    const std::string text = linkText(place.folder.get(), place.name);
    return {place.path, leadsTo(split(place.path).folder, text), RefusedLink::Why::InSharedFolder};
}

}  // namespace

std::string UsersOwnFolder() {
    if (const char* w = std::getenv("WINDIR"); w && *w) return w;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/velmora";
}

std::string DescribeRefusedLink(const RefusedLink& refused) {
    if (refused.why == RefusedLink::Why::InSharedFolder)
        return refused.link + " es un enlace simbólico a " + refused.leadsTo +
               ", y en una carpeta compartida no se sigue ningún enlace";
    return "el enlace simbólico " + refused.link + " lleva a " + refused.leadsTo +
           ", fuera de las carpetas y archivos propios del usuario, y no se sigue";
}

FilePlace PlaceFile(const std::string& path) {
    FilePlace place;
    const Split at = split(path);
    place.name = at.name;
    place.path = path;
    place.folder.reset(::open(at.folder.c_str(), kFolderFlags));
    struct stat folder{}, own{};
    if (!place.folder.valid() || ::fstat(place.folder.get(), &folder) != 0) {
        place.error = errno;
        place.folder.reset();
        return place;
    }
    // By what the folder opened is, whatever name reached it; the user's
    // own folder that anyone else may write is a shared one.
    place.usersOwn = usersOwn(folder) && ::stat(UsersOwnFolder().c_str(), &own) == 0 && SameFile(own, folder);
    if (place.usersOwn) followInUsersOwn(place);
    return place;
}

OpenedFile OpenRegularFileAt(int folder, std::string_view name, int access) {
    return checked(::openat(folder, std::string(name).c_str(), access | kOpenFlags | O_NOFOLLOW));
}

OpenedFile OpenRegularFile(const FilePlace& place, int access) {
    if (place.error) {
        OpenedFile refused;
        refused.error = place.error;
        refused.refused = place.refused;
        return refused;
    }
    // The chain was followed already: what stands at the name now is opened
    // as it is, never through a link.
    OpenedFile opened = OpenRegularFileAt(place.folder.get(), place.name, access);
    if (opened.error == ELOOP && !place.usersOwn) opened.refused = refusedInShared(place);
    return opened;
}

OpenedFile OpenRegularFile(const std::string& path, int access) { return OpenRegularFile(PlaceFile(path), access); }

OpenedFile OpenOrMakeRegularFile(const std::string& path, int access, bool& made, const BeforeMaking& beforeMaking) {
    made = false;
    const FilePlace place = PlaceFile(path);
    OpenedFile opened = OpenRegularFile(place, access);
    if (opened.error != ENOENT || place.error) return opened;
    if (beforeMaking) beforeMaking(place.path);
    const int fd = ::openat(place.folder.get(), place.name.c_str(), access | kOpenFlags | O_NOFOLLOW | O_CREAT | O_EXCL,
                            0666);
    // Another run made it first: opened as it is.
    if (fd < 0 && errno == EEXIST) return OpenRegularFile(place, access);
    opened = checked(fd);
    made = !opened.error;
    if (made) {
        opened.bits = TakeBits(opened.fd.get(), place.folder.get());
        if (!opened.bits.ok()) {
            // Not the folder's: it goes again, while it still is the file made.
            RemoveIfStill(place.folder.get(), place.name, FileId::of(opened.st));
            opened.fd.reset();
            opened.error = opened.bits.error;
            made = false;
            return opened;
        }
        ::fstat(opened.fd.get(), &opened.st);
    }
    return opened;
}

FileFate ReplaceFile(const FilePlace& place, std::string_view bytes, const struct stat* keepBits,
                     const FolderSyncFault& folderSyncFault) {
    if (place.error) return FileFate::lost(place.error);
    try {
        // Its bits and group are decided once, as it is made, before a byte
        // is written (TakeBits): a group the replaced file's owner cannot
        // keep is never widened, and nothing replaces the file then.
        TemporaryFile temporary(place.folder.get(), split(place.path).folder, place.name, keepBits);
        for (std::string_view rest = bytes; !rest.empty();) {
            const ssize_t put = ::write(temporary.fd(), rest.data(), rest.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return FileFate::lost(errno);
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
        if (folderSyncFault) temporary.injectFolderSyncFault(folderSyncFault);
        return temporary.putInPlace();
    } catch (const FileError& e) {
        return FileFate::lost(e.cause ? e.cause : EIO);
    }
}

FileFate ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* keepBits) {
    return ReplaceFile(PlaceFile(path), bytes, keepBits);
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
