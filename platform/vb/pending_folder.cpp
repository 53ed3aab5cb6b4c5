#include "platform/vb/pending_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/vb/folder_entries.h"
#include "platform/vb/paths.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/temporary_file.h"

namespace vb {

namespace {

const std::string kName(kPendingFolderName);

// The pending folder inside the open folder `folder`, opened without
// following a link; -1 with errno set.
int openReal(int folder) { return ::openat(folder, kName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

int syncOf(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

}  // namespace

std::string PendingFolder(const std::string& folder) { return InFolder(folder, kName); }

PendingFolderHandle::PendingFolderHandle(const std::string& folder) : folderPath_(folder), path_(PendingFolder(folder)) {
    const std::string named = folder.empty() ? "." : folder;
    folder_ = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) throw FileError(errno == ENOENT || errno == ENOTDIR ? 76 : 75, folder);
    int failure = 0;
    bool made = false;
    for (int attempt = 0; attempt < 3 && pending_ < 0; ++attempt) {
        pending_ = openReal(folder_);
        if (pending_ >= 0) break;
        struct stat st{};
        if (::fstatat(folder_, kName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Missing: made here (another run may make it first).
            if (::mkdirat(folder_, kName.c_str(), 0777) != 0 && errno != EEXIST) {
                failure = errno;
                break;
            }
            made = true;
        } else if (S_ISLNK(st.st_mode)) {
            // The link goes, whatever it names; what it names is left alone.
            if (::unlinkat(folder_, kName.c_str(), 0) != 0 && errno != ENOENT) break;
        } else if (!S_ISDIR(st.st_mode)) {
            const int folderFd = std::exchange(folder_, -1);
            ::close(folderFd);
            throw FileError(75, path_);
        }
    }
    // A new pending folder is kept in its folder before a file is named in
    // it: a file waiting there must not outlive a power loss without it.
    // Also one another run made a moment ago, which may not have synced it.
    if (pending_ >= 0 && made && (failure = syncOf(folder_)) != 0) {
        ::close(std::exchange(pending_, -1));
        ::close(std::exchange(folder_, -1));
        throw FileError(failure == ENOSPC || failure == EDQUOT ? 61 : 57, folder);
    }
    if (pending_ < 0) {
        ::close(folder_);
        folder_ = -1;
        // The folder the user named is the one that takes no pending folder.
        throw FileError(failure == ENOSPC || failure == EDQUOT ? 61 : 75, folder);
    }
}

PendingFolderHandle::~PendingFolderHandle() {
    for (const auto& [name, file] : held_) ::close(file.fd);
    if (pending_ >= 0) ::close(pending_);
    if (folder_ >= 0) ::close(folder_);
}

PendingFolderHandle::PendingFolderHandle(PendingFolderHandle&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), pending_(std::exchange(other.pending_, -1)),
      folderPath_(std::move(other.folderPath_)), path_(std::move(other.path_)), held_(std::exchange(other.held_, {})) {}

void PendingFolderHandle::forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const {
    ForEachFolderEntryOf(pending_, [&](int fd, const FolderEntry& entry) {
        if (entry.name[0] == '.') return;
        struct stat st{};
        if (entry.isRegularFile) each(entry.name, true);
        else if (::fstatat(fd, std::string(entry.name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            each(entry.name, false);
    });
}

std::vector<std::string> PendingFolderHandle::removeDeadTemporariesAndListWaiting() const {
    std::vector<std::string> waiting;
    ForEachFolderEntryOf(pending_, [&](int fd, const FolderEntry& entry) {
        if (!entry.isRegularFile) return;
        if (entry.name[0] != '.') waiting.emplace_back(entry.name);
        else RemoveUnheldTemporary(fd, entry.name);
    });
    return waiting;
}

void PendingFolderHandle::remove(std::string_view name) const {
    const std::string file(name);
    forget(file);
    struct stat st{};
    if (::fstatat(pending_, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(pending_, file.c_str(), 0);
}

void PendingFolderHandle::holdWaiting(std::string_view name, int fd, dev_t device, ino_t inode) const {
    forget(std::string(name));
    if (fd >= 0) held_[std::string(name)] = Held{fd, device, inode};
}

std::vector<std::string> PendingFolderHandle::heldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : held_) names.push_back(name);
    return names;
}

void PendingFolderHandle::forget(const std::string& name) const {
    const auto it = held_.find(name);
    if (it == held_.end()) return;
    ::close(it->second.fd);
    held_.erase(it);
}

namespace {

// The errno a FileError of a file that could not be made stands for.
int causeOf(const FileError& e) { return e.number == 61 ? ENOSPC : e.number == 76 ? ENOENT : EIO; }

}  // namespace

int PendingFolderHandle::writeHeld(const Held& held, std::string_view name, TemporaryFile::Place place,
                                   bool replace) const {
    // Copied from the file this run wrote, never from what is under its name.
    try {
        TemporaryFile again(*this, name, place);
        if (const int err = CopyBytes(held.fd, again.fd())) return err;
        const TemporaryFile::Placement placed = replace ? again.putInPlace() : again.putInPlaceAs(name);
        // A folder not yet synced is synced once the report's files are moved.
        return placed.inPlace ? 0 : placed.error;
    } catch (const FileError& e) {
        return causeOf(e);
    }
}

PendingFolderHandle::Move PendingFolderHandle::moveOut(std::string_view name, std::string_view to, bool replace) const {
    const std::string file(name), target(to);
    Move move;
    const auto mine = held_.find(file);
    // Held by what it is until what lands has been compared with it, so that
    // its identity cannot pass to another file in between.
    const int entry = ::openat(pending_, file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat looked{};
    const bool found = entry >= 0 && ::fstat(entry, &looked) == 0;
    const bool ours = found && S_ISREG(looked.st_mode) && looked.st_nlink == 1 &&
                      (mine == held_.end() ||
                       (looked.st_dev == mine->second.device && looked.st_ino == mine->second.inode));
    bool moved = false;
    if (ours) {
        if (::renameat2(pending_, file.c_str(), folder_, target.c_str(), replace ? 0 : RENAME_NOREPLACE) != 0) {
            move.error = errno;
            move.waits = true;
            ::close(entry);
            return move;
        }
        moved = true;
        struct stat landed{};
        const bool same = ::fstatat(folder_, target.c_str(), &landed, AT_SYMLINK_NOFOLLOW) == 0 &&
                          landed.st_dev == looked.st_dev && landed.st_ino == looked.st_ino && landed.st_nlink == 1;
        ::close(entry);
        if (same) {
            forget(file);
            return move;
        }
        // Not the file that was looked at, or linked from elsewhere since:
        // it never stays under the report's name.
        if (S_ISDIR(landed.st_mode))
            ::renameat2(folder_, target.c_str(), pending_, file.c_str(), RENAME_NOREPLACE);
        else
            ::unlinkat(folder_, target.c_str(), 0);
        move.foreignRemoved = true;
    } else {
        if (entry >= 0) ::close(entry);
        if (found && !S_ISDIR(looked.st_mode) && ::unlinkat(pending_, file.c_str(), 0) == 0)
            move.foreignRemoved = true;
    }
    if (mine == held_.end()) {
        move.error = found && S_ISDIR(looked.st_mode) && !moved ? EISDIR : ENOENT;
        return move;
    }
    // The run's own bytes go into place straight from the file it holds; when
    // they cannot, they wait under their name for the next run to move.
    move.error = writeHeld(mine->second, target, TemporaryFile::Place::InFolder, replace);
    if (move.error == 0) {
        forget(file);
    } else if (move.error != EEXIST) {
        move.waits = writeHeld(mine->second, file, TemporaryFile::Place::Waiting, true) == 0;
    }
    return move;
}

int PendingFolderHandle::syncFolder() const { return syncOf(folder_); }

}  // namespace vb
