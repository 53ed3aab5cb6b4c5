#include "platform/files/pending_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/files/file_identity.h"
#include "platform/files/folder_entries.h"
#include "platform/files/paths.h"
#include "platform/files/file_error.h"
#include "platform/files/file_words.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/temporary_file.h"
#include "platform/files/temporary_name.h"
#include "platform/files/unique_fd.h"

namespace files {

namespace {

const std::string kName(kPendingFolderName);

// The pending folder inside the open folder `folder`, opened without
// following a link; -1 with errno set.
int openReal(int folder) { return ::openat(folder, kName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

int syncOf(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

}  // namespace

std::string PendingFolder(const std::string& folder) { return InFolder(folder, kName); }

PendingFolderHandle::PendingFolderHandle(const std::string& folder, const FolderMadeHook& stopAt)
    : folderPath_(folder), path_(PendingFolder(folder)) {
    const std::string named = folder.empty() ? "." : folder;
    folder_ = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) throw FileError::ofSystem(errno, folder, true);
    int failure = 0;
    bool madeHere = false;
    for (int attempt = 0; attempt < 3 && pending_ < 0; ++attempt) {
        pending_ = openReal(folder_);
        if (pending_ >= 0) break;
        failure = errno;
        struct stat st{};
        if (::fstatat(folder_, kName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Missing: made here whole, with its folder's bits and group and
            // not sticky where only members write, so that every member's
            // settling moves what waits there (another run may make it first).
            MadeFolder made = MakeFolder(folder_, kName, Sticky::OnlyWhereEveryoneWrites, stopAt, named);
            if (made.fd.valid()) {
                pending_ = made.fd.release();
                madeHere = true;
            } else if (made.bitsNotGiven()) {
                ::close(std::exchange(folder_, -1));
                throw FailureOf(made, path_);
            } else if (made.error != EEXIST) {
                failure = made.error;
                break;
            }
        } else if (S_ISLNK(st.st_mode)) {
            // The link goes, whatever it names; what it names is left alone.
            if (const int err = RemoveIfStill(folder_, kName, FileId::of(st)).error; err != 0 && err != ENOENT && err != EEXIST) {
                failure = err;
                break;
            }
        } else if (!S_ISDIR(st.st_mode)) {
            ::close(std::exchange(folder_, -1));
            throw StandsInTheWay(75, path_, st);
        }
    }
    if (pending_ < 0) {
        ::close(std::exchange(folder_, -1));
        // The folder the user named is the one that takes no pending folder,
        // unless the pending folder is there and refuses to be opened.
        struct stat st{};
        const bool there = ::fstatat(AT_FDCWD, path_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        throw FileError::ofSystem(failure ? failure : EIO, there ? path_ : folder);
    }
    if (!madeHere) {
        // One an earlier run left with other bits (its maker's umask, a
        // sticky bit) is mended by its owner's runs; another's stays as it
        // is. One whose group cannot be mended is left no wider than
        // everyone's, and said, as a pending folder made so would be.
        if (const Outcome mended = TakeBits(pending_, folder_, nullptr, Sticky::OnlyWhereEveryoneWrites); mended.bitsNotGiven()) {
            ::close(std::exchange(pending_, -1));
            ::close(std::exchange(folder_, -1));
            throw FailureOf(mended, path_);
        }
        // A killed run's temporary of it stays until a run clears it: every
        // run does, its owner's too, whose runs never make it again.
        RemoveDeadFolderTemporaries(folder_, kName);
    }
    // The pending folder is kept in its folder before a file is named in it:
    // a file waiting there must not outlive a power loss without it. Synced
    // every time, since another run may have made it a moment ago and not
    // synced it yet.
    if ((failure = syncOf(folder_)) != 0) {
        ::close(std::exchange(pending_, -1));
        ::close(std::exchange(folder_, -1));
        throw FileError::ofSystem(failure, folder);
    }
}

PendingFolderHandle::~PendingFolderHandle() {
    for (const auto& [name, file] : held_) ::close(file.fd);
    if (pending_ >= 0) ::close(pending_);
    if (folder_ >= 0) ::close(folder_);
}

PendingFolderHandle::PendingFolderHandle(PendingFolderHandle&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), pending_(std::exchange(other.pending_, -1)),
      folderPath_(std::move(other.folderPath_)), path_(std::move(other.path_)), held_(std::exchange(other.held_, {})),
      beforeMove_(std::move(other.beforeMove_)), beforeOpen_(std::move(other.beforeOpen_)) {}

void PendingFolderHandle::forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const {
    // A folder that cannot be read lists nothing waiting.
    (void)ForEachFolderEntryOf(pending_, [&](int, const FolderEntry& entry) {
        if (entry.name[0] != '.') each(entry.name, entry.isRegularFile);
    });
}

PendingFolderHandle::Waiting PendingFolderHandle::removeDeadTemporariesAndListWaiting() const {
    Waiting waiting;
    // What cannot be read or removed now is the next settling's.
    (void)ForEachFolderEntryOf(pending_, [&](int fd, const FolderEntry& entry) {
        if (entry.name[0] != '.') {
            (entry.isRegularFile ? waiting.files : waiting.others).emplace_back(entry.name);
        } else if (entry.isRegularFile) {
            (void)RemoveUnheldTemporary(fd, entry.name);
        } else if (IsTemporaryName(entry.name)) {
            // No temporary is anything but a regular file: a pipe or a link
            // of that name is nobody's.
            (void)RemoveIrregularEntry(fd, std::string(entry.name));
        }
    });
    return waiting;
}

Outcome PendingFolderHandle::removeWaiting(std::string_view name) const {
    const std::string file(name);
    letGo(file);
    const OpenedFile opened = OpenRegularFileAt(pending_, file);
    if (opened.error) return {opened.error == ENOENT ? 0 : opened.error};
    // A file whose writer still holds it is that run's to keep or drop.
    if (Outcome locked = TakeWritersLock(opened.fd.get()); !locked.ok()) return locked;
    return RemoveIfStill(pending_, file, FileId::of(opened.st));
}

Outcome PendingFolderHandle::removeNonFile(std::string_view name) const {
    return RemoveIrregularEntry(pending_, std::string(name));
}

bool PendingFolderHandle::isFree(std::string_view name, TemporaryFile::Place place) const {
    struct stat st{};
    const int in = place == TemporaryFile::Place::Waiting ? pending_ : folder_;
    return ::fstatat(in, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

void PendingFolderHandle::holdWaiting(std::string_view name, int fd, FileId file) const {
    letGo(name);
    if (fd >= 0) held_[std::string(name)] = Held{fd, file};
}

std::vector<std::string> PendingFolderHandle::heldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : held_) names.push_back(name);
    return names;
}

void PendingFolderHandle::letGo(std::string_view name) const {
    const auto it = held_.find(std::string(name));
    if (it == held_.end()) return;
    ::close(it->second.fd);
    held_.erase(it);
}

FileFate PendingFolderHandle::copyHeldBytes(Held held, std::string_view name, TemporaryFile::Place place) const {
    // Copied from the file this run wrote, never from what is under its name.
    try {
        TemporaryFile again(*this, name, place);
        if (const Outcome copied = CopyBytes(held.fd, again.fd()); !copied.ok()) return FileFate::lost(copied.error);
        const FileFate placed = place == TemporaryFile::Place::Waiting ? again.putInPlace() : again.putInPlaceAs(name);
        // A folder not yet synced is synced once the report's files are moved.
        return placed.inPlace() ? FileFate::placed() : placed;
    } catch (const FileError& e) {
        // Every failure of a temporary's making carries its system cause.
        return FileFate::lost(e.cause);
    }
}

FileFate PendingFolderHandle::moveAnotherRunsFile(const std::string& name, const std::string& target) const {
    struct stat looked{};
    if (::fstatat(pending_, name.c_str(), &looked, AT_SYMLINK_NOFOLLOW) != 0) return FileFate::lost(errno);
    // Only a regular file is opened: a device or a pipe is never opened here.
    // What is no file is nobody's and goes; nothing of a report waits there,
    // whether it could be removed or not. A file put there since is opened.
    if (!S_ISREG(looked.st_mode)) {
        const int err = RemoveIrregularEntry(pending_, name).error;
        if (err != EEXIST) return err ? FileFate::lost(err) : FileFate::lost(ENOENT, true);
    }
    // Held locked while it is looked at and moved: its writer, alive, holds
    // it until it is in place, and no other run takes it meanwhile.
    // One this run cannot open (another user's, unreadable) is left to its
    // owner's runs, which can tell whether its writer lives.
    if (beforeOpen_) beforeOpen_(InFolder(path_, name));
    const OpenedFile opened = OpenRegularFileAt(pending_, name);
    if (opened.error == ENOENT) return FileFate::lost(ENOENT);
    // Decided on what was opened, not on the look before: a pipe or a folder
    // swapped in at the name meanwhile is nobody's file.
    if (opened.error && opened.st.st_mode != 0) {
        const int err = RemoveIfStill(pending_, name, FileId::of(opened.st)).error;
        return err && err != ENOENT ? FileFate::waits(err) : FileFate::lost(ENOENT, true);
    }
    if (opened.error) return FileFate::waits(opened.error);
    const int fd = opened.fd.get();
    if (const Outcome locked = TakeWritersLock(fd); !locked.ok()) return FileFate::waits(locked.error);
    if (::fstat(fd, &looked) != 0) return FileFate::waits(errno);
    struct stat named{};
    if (::fstatat(pending_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(named, looked))
        return FileFate::lost(ENOENT);
    if (looked.st_nlink != 1) {
        // Another name reaches it: its bytes may be anyone's.
        (void)RemoveIfStill(pending_, name, FileId::of(looked));
        return FileFate::lost(EMLINK, true);
    }
    if (beforeMove_) beforeMove_(InFolder(path_, name));
    if (::renameat2(pending_, name.c_str(), folder_, target.c_str(), RENAME_NOREPLACE) != 0)
        return FileFate::waits(errno);
    struct stat landed{};
    const Landed what = WhatLanded(folder_, target, FileId::of(looked), &landed);
    if (what == Landed::Ours) return FileFate::placed();
    // Removed from its name by someone else as soon as it landed.
    if (what == Landed::Missing) return FileFate::lost(ENOENT);
    // Swapped or linked from elsewhere between the look and the move: it
    // never stays under the report's name.
    if (const Outcome taken = TakeOffName(folder_, target, landed, pending_, name); !taken.ok()) return FileFate::lost(taken.error);
    return FileFate::lost(what == Landed::Linked ? EMLINK : ENOENT, true);
}

FileFate PendingFolderHandle::placeOwnBytes(const std::string& name, const std::string& target,
                                            bool foreignRemoved) const {
    const Held held = held_.at(name);
    struct stat file{};
    if (::fstat(held.fd, &file) != 0) return FileFate::lost(errno, foreignRemoved);
    struct stat atTarget{};
    switch (WhatLanded(folder_, target, held.id, &atTarget)) {
    case Landed::Ours:
        // Another run put it in place already, and that is its only name.
        letGo(name);
        return FileFate::placed(foreignRemoved);
    case Landed::Linked:
        // One more name: it is no longer only this run's.
        (void)RemoveIfStill(folder_, target, FileId::of(atTarget));
        if (::fstat(held.fd, &file) != 0) return FileFate::lost(errno, foreignRemoved);
        break;
    case Landed::Foreign:
    case Landed::Missing:
        break;
    }
    if (file.st_nlink != 0) {
        // A name the run does not know reaches the file (it was moved or
        // linked elsewhere): its bytes are never copied.
        letGo(name);
        return FileFate::lost(EMLINK, foreignRemoved);
    }
    // The run's own bytes go into place straight from the file it holds; when
    // they cannot, they wait under their name for the next run to move.
    const FileFate placed = copyHeldBytes(held, target, TemporaryFile::Place::InFolder);
    if (placed.inPlace()) {
        letGo(name);
        return FileFate::placed(foreignRemoved);
    }
    if (copyHeldBytes(held, name, TemporaryFile::Place::Waiting).inPlace())
        return FileFate::waits(placed.error, foreignRemoved);
    letGo(name);
    return FileFate::lost(placed.error, foreignRemoved);
}

FileFate PendingFolderHandle::moveOwnFile(const std::string& name, const std::string& target) const {
    const FileId held = held_.at(name).id;
    // Held by what it is until what lands has been compared with it, so that
    // its identity cannot pass to another file in between.
    const UniqueFd entry(::openat(pending_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat looked{};
    const bool found = entry.valid() && ::fstat(entry.get(), &looked) == 0;
    const bool ours = found && S_ISREG(looked.st_mode) && FileId::of(looked) == held;
    bool foreignRemoved = false;
    if (ours && looked.st_nlink != 1) {
        // Linked to from elsewhere: its bytes may be anyone's. The name the
        // run gave it goes; the other stays as it is.
        (void)RemoveIfStill(pending_, name, FileId::of(looked));
        letGo(name);
        return FileFate::lost(EMLINK);
    }
    if (ours) {
        if (beforeMove_) beforeMove_(InFolder(path_, name));
        if (::renameat2(pending_, name.c_str(), folder_, target.c_str(), RENAME_NOREPLACE) != 0)
            return FileFate::waits(errno);
        struct stat landed{};
        const Landed what = WhatLanded(folder_, target, held, &landed);
        if (what == Landed::Ours) {
            letGo(name);
            return FileFate::placed();
        }
        // Not the file that was looked at (swapped in before the move): it
        // never stays under the report's name. One linked from elsewhere
        // since is the run's own, told below.
        if (what == Landed::Foreign) foreignRemoved = TakeOffName(folder_, target, landed, pending_, name).ok();
    } else if (found) {
        foreignRemoved = (S_ISREG(looked.st_mode) ? RemoveIfStill(pending_, name, FileId::of(looked))
                                                  : RemoveIrregularEntry(pending_, name)).ok();
    }
    return placeOwnBytes(name, target, foreignRemoved);
}

FileFate PendingFolderHandle::moveOut(std::string_view name, std::string_view to) const {
    const std::string file(name), target(to);
    return held_.count(file) ? moveOwnFile(file, target) : moveAnotherRunsFile(file, target);
}

Outcome PendingFolderHandle::syncFolder() const { return {syncOf(folder_)}; }

}  // namespace files
