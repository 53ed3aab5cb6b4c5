#include "platform/files/shared_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/files/account_names.h"
#include "platform/files/path_walk.h"
#include "platform/files/own_folder.h"
#include "platform/files/paths.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/temporary_file.h"

namespace files {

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

bool usersOrRoots(uid_t owner) { return owner == ::geteuid() || owner == 0; }

// Whether a chain may go through `folder` to its name `entry` (not looked
// at yet: null): nobody but the user and root can change what that name
// holds. Root may change anything anyway, so "/" and the folders only it
// writes are gone through as the user's own are; in a sticky folder of the
// user's or root's nobody else renames or removes an entry of theirs
// (/tmp). A folder anyone else may write, or another user owns, is not.
bool passable(const struct stat& folder, const struct stat* entry) {
    if (!S_ISDIR(folder.st_mode) || !usersOrRoots(folder.st_uid)) return false;
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    return (folder.st_mode & S_ISVTX) && (!entry || usersOrRoots(entry->st_uid));
}

// Where a link standing in `folderPath` leads, named from there.
std::string leadsTo(const std::string& folderPath, const std::string& text) {
    return !text.empty() && text.front() == '/' ? text : InFolder(folderPath, text);
}

// The folder a walk of names reached, held, and its path as the walk
// named it: every link met replaced by where it leads. Or why it stopped.
struct Reached {
    UniqueFd folder;
    WalkedPath path;
    int error = 0;        // ELOOP for a link refused, else the errno of a name that could not be opened
    Outcome refused;      // the link whose text went where no chain may go
    std::string unpassable;  // the folder others may change where the walk stopped
};

// Goes through the folders `text` names (a link's folder part, or a
// folder's path), from the open folder `from` named `fromPath`, by the
// own folder's rule: every folder passable to the name in it, every link
// followed from where it stands. A refusal names the link whose text went
// there, `by` for `text`'s own names. `hops` counts the links met.
Reached goThrough(int from, const WalkedPath& fromPath, const std::string& text, const Outcome& by,
                  int& hops) {
    WalkRules rules;
    rules.mayPass = passable;
    rules.mayFollow = [](const struct stat&) { return true; };
    Walk walk = WalkPath(from, fromPath, text, rules, hops);
    Reached at;
    at.folder = std::move(walk.folder);
    at.path = std::move(walk.path);
    at.error = walk.error;
    const auto refuse = [&] {
        at.refused = by;
        if (walk.byLink > 0) {
            const MetLink& link = walk.links[walk.byLink - 1];
            at.refused = Outcome::ofLink(Outcome::Refusal::LeavesUsersOwn, link.link, link.leadsTo());
        }
        at.refused.refusal = Outcome::Refusal::LeavesUsersOwn;
    };
    if (walk.stop == WalkStop::TooManyLinks) refuse();
    if (walk.stop == WalkStop::Unpassable) {
        refuse();
        at.unpassable = walk.where;
        // Another's link in a sticky folder: the chain leaves the user's
        // own at it, and it is named, with whose it is.
        if (walk.stoppedAt.opened() && S_ISLNK(walk.stoppedAt.st.st_mode))
            at.refused = Outcome::ofLink(Outcome::Refusal::AnothersLink, walk.stoppedPath,
                                         leadsTo(walk.where, walk.linkText), walk.stoppedAt.st.st_uid);
    }
    return at;
}

// Follows the link at the place's name, hop by hop, while every folder
// its text goes through is passable and each hop ends in a folder of the
// user's own; the place ends at the file the chain names, which must be
// the user's, linked or not. `folderPath` is the place's folder as its
// walk from the root named it.
// The refusal `why` (its link, where it leads, whose) becomes the place's
// account, with the errno `err`; the folder that makes the place shared
// stays said.
void refuse(FilePlace& place, int err, const Outcome& why) {
    std::string sharedBy = std::move(place.sharedBy);
    static_cast<Outcome&>(place) = why;
    place.error = err;
    place.sharedBy = std::move(sharedBy);
}

void followInUsersOwn(FilePlace& place, WalkedPath folderPath) {
    Outcome last;  // the link the chain followed last; none yet
    for (int hops = 0;;) {
        const Entry at = OpenEntry(place.folder.get(), place.name);
        if (!at.opened()) return;
        const struct stat& st = at.st;
        if (!S_ISLNK(st.st_mode)) {
            // What the chain reached, or what lies in the folder itself,
            // must be the user's too: another's bits and bytes are his.
            if (st.st_uid != ::geteuid()) {
                if (last.linkRefused()) refuse(place, ELOOP, last);
                else refuse(place, EACCES, Outcome::ofLink(Outcome::Refusal::AnothersFile, place.path, {}));
                place.owner = st.st_uid;
            }
            return;
        }
        const std::string text = LinkText(at.fd.get());
        const std::string here = split(place.path).folder;
        const Outcome link = Outcome::ofLink(Outcome::Refusal::LeavesUsersOwn, place.path, leadsTo(here, text));
        const Split to = split(text);
        if (++hops > kMostLinks || text.empty()) {
            refuse(place, ELOOP, link);
            return;
        }
        if (to.name.empty()) {
            // It names a folder ("…/"): no file is there.
            place.error = EISDIR;
            return;
        }
        // Gone through from the link's own folder, held: a relative link
        // is read from there, whatever is at its folder's path meanwhile.
        Reached next = goThrough(place.folder.get(), folderPath, to.folder, link, hops);
        struct stat folder{};
        if (!next.error && (::fstat(next.folder.get(), &folder) != 0 || !IsUsersOwnFolder(folder))) {
            next.error = ELOOP;
            next.refused = link;
            // Another's file there is named with whose it is, as one in the
            // user's own folder would be.
            const Entry file = OpenEntry(next.folder.get(), to.name);
            if (file.opened() && !S_ISLNK(file.st.st_mode) && file.st.st_uid != ::geteuid())
                next.refused.owner = file.st.st_uid;
        }
        if (next.error) {
            // A folder that cannot be reached is said as it failed.
            refuse(place, next.error, next.refused);
            return;
        }
        place.folder = std::move(next.folder);
        place.name = to.name;
        place.path = InFolder(next.path.path, to.name);
        folderPath = std::move(next.path);
        last = link;
    }
}

// Whether the folder `opened` is what the path `folder` reaches through
// passable folders alone (its path as that walk names it): the user's own
// folder named through another's folder or link is one he may choose, not
// the user.
// `sharedBy` names the folder others may change where the walk stopped.
std::optional<WalkedPath> reachedThroughPassable(const std::string& folder, const struct stat& opened,
                                                 std::string& sharedBy) {
    const UniqueFd current(::open(".", kFolderFlags));
    int hops = 0;
    Reached reached = goThrough(current.get(), {".", false}, folder, {}, hops);
    sharedBy = reached.unpassable;
    struct stat st{};
    if (reached.error || ::fstat(reached.folder.get(), &st) != 0 || !SameFile(st, opened)) return std::nullopt;
    return std::move(reached.path);
}

// The refusal of the link standing at the place's name in a shared folder.
Outcome refusedInShared(const FilePlace& place) {
    const std::string text = LinkText(place.folder.get(), place.name);
    Outcome refused =
        Outcome::ofLink(Outcome::Refusal::InSharedFolder, place.path, leadsTo(split(place.path).folder, text));
    refused.sharedBy = place.sharedBy;
    return refused;
}

// PlaceFile on the folder held, or the errno of its open.
FilePlace placeIn(UniqueFd folderHeld, int openError, const std::string& path) {
    FilePlace place;
    const Split at = split(path);
    place.name = at.name;
    place.path = path;
    place.folder = std::move(folderHeld);
    struct stat folder{}, own{};
    if (openError || ::fstat(place.folder.get(), &folder) != 0) {
        place.error = openError ? openError : errno;
        place.folder.reset();
        return place;
    }
    // By what the folder opened is, whatever name reached it; the user's
    // own folder that anyone else may write, or that a path others may
    // change leads to, is a shared one.
    const UniqueFd ownFolder(::open(UsersOwnFolder().c_str(), kFolderFlags));
    if (!IsUsersOwnFolder(folder) || !ownFolder.valid() || ::fstat(ownFolder.get(), &own) != 0 || !SameFile(own, folder))
        return place;
    const std::optional<WalkedPath> walked = reachedThroughPassable(at.folder, folder, place.sharedBy);
    place.usersOwn = walked.has_value();
    if (place.usersOwn) followInUsersOwn(place, *walked);
    return place;
}

}  // namespace

std::string UsersOwnFolder() {
    if (const char* w = std::getenv("WINDIR"); w && *w) return w;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/velmora";
}

FilePlace PlaceFile(const std::string& path) {
    UniqueFd folder(::open(split(path).folder.c_str(), kFolderFlags));
    const int openError = folder.valid() ? 0 : errno;
    return placeIn(std::move(folder), openError, path);
}

FilePlace PlaceFileIn(UniqueFd folder, const std::string& path) {
    const int openError = folder.valid() ? 0 : EBADF;
    return placeIn(std::move(folder), openError, path);
}

OpenedFile OpenRegularFileAt(int folder, std::string_view name, int access) {
    return checked(::openat(folder, std::string(name).c_str(), access | kOpenFlags | O_NOFOLLOW));
}

OpenedFile OpenRegularFile(const FilePlace& place, int access) {
    if (place.error) {
        OpenedFile refused;
        static_cast<Outcome&>(refused) = place;
        return refused;
    }
    // The chain was followed already: what stands at the name now is opened
    // as it is, never through a link.
    OpenedFile opened = OpenRegularFileAt(place.folder.get(), place.name, access);
    if (opened.error == ELOOP && !place.usersOwn) static_cast<Outcome&>(opened) = refusedInShared(place);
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
        if (Outcome bits = TakeBits(opened.fd.get(), place.folder.get()); !bits.ok()) {
            // Not the folder's: it goes again, while it still is the file made.
            (void)RemoveIfStill(place.folder.get(), place.name, FileId::of(opened.st));
            opened.fd.reset();
            static_cast<Outcome&>(opened) = std::move(bits);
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
        FileFate lost = FileFate::lost(e.cause ? e.cause : EIO);
        // Refused to be given to the owner of the other's own folder it is in.
        if (e.cause == EPERM && OthersOwnFolder(place.folder.get())) {
            struct stat folder{};
            if (::fstat(place.folder.get(), &folder) == 0) lost = {FileFate::Kind::Lost, {lost.error, Outcome::Refusal::NotLeftToOwner, folder.st_uid}};
        }
        return lost;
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

Outcome RemovePlacedFile(const PlacedFile& placed) {
    if (!placed.valid()) return {EBADF};
    return RemoveIfStill(placed.folder.get(), placed.name, placed.id);
}

}  // namespace files
