/*
 * Compares what stands at a name with a known file by device and inode. It removes or moves an
 * entry only after that check, and takes an exclusive flock without waiting.
 */
#include "platform/files/file_identity.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdio.h>

#include <cerrno>

namespace files {

Landed WhatLanded(int folder, const std::string& name, FileId file, struct stat* seen) {
    struct stat landed{};
    // Any failure of the look counts as Missing, not only ENOENT.
    if (::fstatat(folder, name.c_str(), &landed, AT_SYMLINK_NOFOLLOW) != 0) return Landed::Missing;
    if (seen) *seen = landed;
    if (FileId::of(landed) != file) return Landed::Foreign;
    // A link count above one means another name also reaches the file.
    return landed.st_nlink == 1 ? Landed::Ours : Landed::Linked;
}

Outcome RemoveIfStill(int folder, const std::string& name, FileId seen) {
    struct stat now{};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return {errno};
    if (FileId::of(now) != seen) return {EEXIST};
    if (::unlinkat(folder, name.c_str(), S_ISDIR(now.st_mode) ? AT_REMOVEDIR : 0) == 0) return {};
    // Some file systems say a folder with something in it exists.
    return {S_ISDIR(now.st_mode) && errno == EEXIST ? ENOTEMPTY : errno};
}

Outcome TakeOffName(int folder, const std::string& name, const struct stat& seen, int fromFolder,
                    const std::string& fromName) {
    const Outcome removed = RemoveIfStill(folder, name, FileId::of(seen));
    // A name that is already gone counts as taken off.
    if (removed.error == ENOENT) return {};
    if (removed.error != ENOTEMPTY) return removed;
    // Whatever stands there now is not the file meant either: back it goes.
    if (::renameat2(folder, name.c_str(), fromFolder, fromName.c_str(), RENAME_NOREPLACE) != 0) return {errno};
    return {};
}

Outcome TakeWritersLock(int fd) {
    // Retried only when a signal interrupts it; a lock held elsewhere returns EWOULDBLOCK at once.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return {errno};
    }
    return {};
}

}  // namespace files
