#include "platform/files/folder_bits.h"

#include <fcntl.h>
#include <grp.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/files/file_identity.h"
#include "platform/files/folder_entries.h"
#include "platform/files/paths.h"
#include "platform/files/file_words.h"
#include "platform/files/temporary_name.h"

namespace files {

namespace {

// New temporaries tried before giving up: one taken or removed by another
// run is a lost race that rarely repeats.
constexpr int kAttempts = 8;

// Removes the temporaries of the folder `name` in `parent` that runs killed
// while making it left: empty folders that no living maker holds (a maker
// holds its temporary locked until it is in place). One this user may not
// open is removed only when empty and old enough (kSurelyDeadSeconds).
void removeDeadTemporaries(int parent, const std::string& name) {
    // A folder its users pass through without listing it keeps them.
    const UniqueFd listed(::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listed.valid()) return;
    std::vector<std::string> found;
    // One that cannot be listed now is cleared by a later run.
    (void)ForEachFolderEntryOf(listed.get(), [&](int, const FolderEntry& entry) {
        if (!entry.isRegularFile && IsTemporaryNameOf(entry.name, name)) found.emplace_back(entry.name);
    });
    for (const std::string& temporary : found) {
        const UniqueFd held(::openat(listed.get(), temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st{};
        if (held.valid()) {
            // Its maker, alive, holds it: it stays.
            if (!TakeWritersLock(held.get()).ok() || ::fstat(held.get(), &st) != 0) continue;
        } else if (errno != EACCES ||
                   ::fstatat(listed.get(), temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                   !S_ISDIR(st.st_mode) || !UnchangedLongEnough(st)) {
            continue;
        }
        (void)RemoveIfStill(listed.get(), temporary, FileId::of(st));
    }
}

}  // namespace

bool UnchangedLongEnough(const struct stat& st) { return ::time(nullptr) - st.st_mtime >= kSurelyDeadSeconds; }

namespace {

bool othersOwn(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid != ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool IsSticky(int folder) {
    struct stat in{};
    return ::fstat(folder, &in) == 0 && (in.st_mode & S_ISVTX) != 0;
}

bool OthersOwnFolder(int folder) {
    struct stat st{};
    return ::fstat(folder, &st) == 0 && othersOwn(st);
}

Outcome TakeBits(int made, int folder, const struct stat* replaces, Sticky sticky) {
    struct stat st{}, parent{};
    if (::fstat(made, &st) != 0 || ::fstat(folder, &parent) != 0) return {errno};
    if (st.st_uid != ::geteuid()) return {};
    if (S_ISREG(st.st_mode) && othersOwn(parent)) {
        // His folder, his file: a run of root's never leaves there a file
        // its user can no longer use as his own.
        const uid_t owner = replaces ? replaces->st_uid : parent.st_uid;
        const gid_t group = replaces ? replaces->st_gid : parent.st_gid;
        const mode_t bits = replaces ? replaces->st_mode & 0777 : parent.st_mode & 0666;
        if (::fchmod(made, bits) != 0) return {errno};
        if (::fchown(made, owner, group) != 0) return {errno, Outcome::Refusal::OwnerNotGiven, owner, group};
        return {};
    }
    // Another user's bits are his to choose, never this run's to copy.
    const bool keepReplaced = replaces && replaces->st_uid == ::geteuid();
    const gid_t group = keepReplaced ? replaces->st_gid : parent.st_gid;
    mode_t bits = keepReplaced ? replaces->st_mode & 0777 : parent.st_mode & (S_ISDIR(st.st_mode) ? 03777 : 0666);
    if (sticky == Sticky::OnlyWhereEveryoneWrites && (parent.st_mode & S_IWOTH) == 0) bits &= ~S_ISVTX;
    Outcome taken;
    // What the group may do beyond everyone else: what a group that cannot
    // be given takes away.
    const mode_t groupBits = (bits >> 3) & 07, others = bits & 07;
    const bool groupAddsBits = (groupBits & ~others) != 0;
    // The group first: a change of group may clear the setgid bit.
    const bool regroup = st.st_gid != group;
    if (regroup && ::fchown(made, static_cast<uid_t>(-1), group) != 0) {
        // Left in the maker's group: that group gets no more than everyone,
        // and no setgid bit hands it on to what is made inside. A file
        // replaced so loses only what its old group had, never the user's
        // new bytes; a made one was to give the folder's group more.
        if (groupAddsBits && !keepReplaced) taken = {errno, Outcome::Refusal::GroupNotGiven, Outcome::kNoOwner, group};
        bits = (bits & ~(S_ISGID | 070)) | ((groupBits & others) << 3);
    }
    if ((regroup || (st.st_mode & 07777) != bits) && ::fchmod(made, bits) != 0 && taken.ok()) taken = {errno};
    // The system clears a folder's setgid bit at a change of its bits by a
    // maker outside its group: what is made inside would not take the group.
    if (taken.ok() && (bits & S_ISGID) != 0 && groupAddsBits) {
        if (::fstat(made, &st) != 0) taken = {errno};
        else if ((st.st_mode & S_ISGID) == 0) taken = {EPERM, Outcome::Refusal::SetgidNotGiven, Outcome::kNoOwner, group};
    }
    return taken;
}

void RemoveDeadFolderTemporaries(int parent, const std::string& name) {
    // A folder's link count is two and one for each folder in it: with
    // `name` the only one, nothing else is there to clear.
    struct stat st{}, inside{};
    if (::fstat(parent, &st) == 0 && (st.st_nlink == 2 || (st.st_nlink == 3 &&
                                                           ::fstatat(parent, name.c_str(), &inside, AT_SYMLINK_NOFOLLOW) == 0 &&
                                                           S_ISDIR(inside.st_mode))))
        return;
    removeDeadTemporaries(parent, name);
}

MadeFolder MakeFolder(int parent, const std::string& name, Sticky sticky, const FolderMadeHook& stopAt,
                      const std::string& parentPath) {
    removeDeadTemporaries(parent, name);
    MadeFolder result;
    Outcome& account = result;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string temporary = NewTemporaryName(name);
        // Its bits are given on its descriptor below; until then it is the
        // maker's alone, under a name nobody looks for.
        if (::mkdirat(parent, temporary.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            account = {errno};
            return result;
        }
        if (stopAt) stopAt(InFolder(parentPath, temporary), MakeStep::Made);
        UniqueFd made(::openat(parent, temporary.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st{}, named{};
        if (!made.valid()) {
            const int err = errno;
            // Taken for a dead run's and removed, or something else put at
            // its name, before it was opened: another.
            if (err == ENOENT || err == ENOTDIR || err == ELOOP) continue;
            // No descriptor left, say: nothing of it stays.
            account = {err};
            ::unlinkat(parent, temporary.c_str(), AT_REMOVEDIR);
            return result;
        }
        // Held before anything else is done with it: from here on no other
        // run's clearing takes it for a dead run's. One taken or removed
        // before it was held is given up for another.
        if (!TakeWritersLock(made.get()).ok() || ::fstat(made.get(), &st) != 0 ||
            ::fstatat(parent, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(st, named))
            continue;
        if (stopAt) stopAt(InFolder(parentPath, temporary), MakeStep::Held);
        account = TakeBits(made.get(), parent, nullptr, sticky);
        if (!result.ok()) {
            (void)RemoveIfStill(parent, temporary, FileId::of(st));
            return result;
        }
        // Never over anything: a folder another run made at the name
        // meanwhile, and what that run puts in it, stay.
        if (::renameat2(parent, temporary.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0) {
            // In place: no longer a temporary for anyone to keep.
            ::flock(made.get(), LOCK_UN);
            result.fd = std::move(made);
            return result;
        }
        const int err = errno;
        // Removed by a run that took it for a dead one: made again.
        if (err == ENOENT) continue;
        (void)RemoveIfStill(parent, temporary, FileId::of(st));
        account = {err};
        return result;
    }
    account = {EAGAIN};
    return result;
}

FolderOutcome MakeFolders(const std::string& path) {
    const auto failed = [&](int err) {
        FolderOutcome failure;
        failure.error = err;
        failure.path = path;
        return failure;
    };
    if (path.empty()) return failed(ENOENT);
    // Gone through without reading: a folder on the way may let its users
    // pass without listing it.
    UniqueFd at(::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!at.valid()) return failed(errno);
    for (std::size_t start = 0; start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        const std::string reached = path.substr(0, end);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        // A folder already there is gone through as its user named it.
        int next = ::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) {
            MadeFolder made = MakeFolder(at.get(), name);
            if (made.fd.valid()) {
                next = made.fd.release();
            } else if (made.error == EEXIST) {
                // Made meanwhile by another run.
                next = ::openat(at.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            } else {
                FolderOutcome failure;
                static_cast<Outcome&>(failure) = static_cast<const Outcome&>(made);
                failure.path = reached;
                failure.ofMaking = true;
                return failure;
            }
        }
        // What stands in the way is said: a file or anything else that is
        // no folder by what it is, a folder not to be passed by its cause.
        if (next < 0) {
            const int err = errno;
            struct stat st{};
            if (err == ENOTDIR && ::fstatat(at.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISDIR(st.st_mode)) {
                FolderOutcome failure = failed(err);
                failure.refusal = Outcome::Refusal::NoFolderOnWay;
                failure.whatStands = st.st_mode & S_IFMT;
                failure.path = reached;
                return failure;
            }
            return failed(err);
        }
        at.reset(next);
    }
    return {};
}

}  // namespace files
