#include "platform/files/temporary_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/companion_file.h"
#include "platform/files/file_identity.h"
#include "platform/files/folder_bits.h"
#include "platform/files/folder_entries.h"
#include "platform/files/paths.h"
#include "platform/files/pending_folder.h"
#include "platform/files/file_words.h"
#include "platform/files/temporary_name.h"
#include "platform/files/file_error.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/shared_files.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_in_place.h"

namespace files {

namespace {

// How many times a file whose temporary was taken over is written again.
constexpr int kRounds = 3;
// New temporaries tried before giving up: a name taken, or a temporary
// taken or removed by another run, is a lost race that rarely repeats.
constexpr int kAttempts = 16;


int duplicate(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

// Whether a sticky folder refuses this user a rename over its entry `name`:
// another's entry in a folder that is not this user's, and no root to pass.
bool renameRefused(int folder, const std::string& name) {
    struct stat in{}, entry{};
    const uid_t me = ::geteuid();
    return me != 0 && ::fstat(folder, &in) == 0 && (in.st_mode & S_ISVTX) && in.st_uid != me &&
           ::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && entry.st_uid != me;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, const BeforeLock& beforeLock) {
    // Split by hand: the folder and the name are all that is needed here.
    const std::size_t slash = target.rfind('/');
    targetName_ = slash == std::string::npos ? target : target.substr(slash + 1);
    targetFolderPath_ = slash == std::string::npos ? std::string() : target.substr(0, slash == 0 ? 1 : slash);
    const std::string folder = targetFolderPath_.empty() ? "." : targetFolderPath_;
    targetFolder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (targetFolder_ < 0) {
        const int err = errno;
        throw FileError::ofSystem(err, err == ENOENT || err == ENOTDIR ? folder : target, true);
    }
    tempFolder_ = duplicate(targetFolder_);
    tempFolderPath_ = folder;
    create(folder, target, beforeLock);
}

TemporaryFile::TemporaryFile(int folder, const std::string& folderPath, std::string_view name,
                             const struct stat* replaces)
    : targetName_(name), tempFolderPath_(folderPath), targetFolderPath_(folderPath) {
    if (replaces) replaces_ = *replaces;
    const std::string target = InFolder(folderPath, name);
    // Opened anew from the held folder for its sync: an O_PATH one takes none.
    targetFolder_ = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (targetFolder_ < 0) throw FileError::ofSystem(errno, target);
    tempFolder_ = duplicate(targetFolder_);
    create(folderPath, target, {});
}

TemporaryFile TemporaryFile::beside(const TemporaryFile& like) {
    TemporaryFile made;
    made.targetName_ = like.targetName_;
    made.tempFolderPath_ = like.tempFolderPath_;
    made.targetFolderPath_ = like.targetFolderPath_;
    made.tempFolder_ = duplicate(like.tempFolder_);
    made.targetFolder_ = duplicate(like.targetFolder_);
    made.waitingIn_ = like.waitingIn_;
    made.replaces_ = like.replaces_;
    made.create(made.targetFolderPath_.empty() ? "." : made.targetFolderPath_, made.targetPath(), {});
    return made;
}

TemporaryFile::TemporaryFile(const PendingFolderHandle& folder, std::string_view name, Place place,
                             const BeforeLock& beforeLock)
    : targetName_(name), tempFolderPath_(folder.pendingPath()),
      targetFolderPath_(place == Place::Waiting ? folder.pendingPath() : folder.folderPath()) {
    targetFolder_ = duplicate(place == Place::Waiting ? folder.pendingFd() : folder.folderFd());
    if (place == Place::Waiting) waitingIn_ = &folder;
    tempFolder_ = duplicate(folder.pendingFd());
    // The pending folder is where the file is made: it is the one named.
    create(tempFolderPath_, tempFolderPath_, beforeLock);
}

void TemporaryFile::create(const std::string& folderForMessages, const std::string& fileForMessages,
                           const BeforeLock& beforeLock) {
    if (tempFolder_ < 0 || targetFolder_ < 0) {
        // A folder's descriptor could not be had (no descriptor left: EMFILE).
        const int err = errno;
        release();
        throw FileError::ofSystem(err, fileForMessages);
    }
    // In a sticky folder a named temporary left by a killed run is its
    // maker's alone to remove: there the file has no name until it is put
    // in place, and a kill leaves nothing. The hook plays races on names.
    if (!beforeLock && IsSticky(tempFolder_) && makeUnnamed(folderForMessages, fileForMessages)) return;
    std::string lost;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        tempName_ = NewTemporaryName(targetName_);
        const std::string path = InFolder(tempFolderPath_, tempName_);
        // The maker's alone until its bits are given, before any byte is
        // written: nobody opens it meanwhile to read what it will hold.
        fd_ = ::openat(tempFolder_, tempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            const int err = errno;
            tempName_.clear();
            if (err == EEXIST) {
                lost = path;
                continue;
            }
            release();
            throw FileError::ofSystem(err, err == ENOENT || err == ENOTDIR ? folderForMessages : fileForMessages, true);
        }
        if (beforeLock) beforeLock(path);
        const int err = hold();
        if (err == 0) {
            path_ = path;
            const Outcome bits = TakeBits(fd_, targetFolder_, replaces_ ? &*replaces_ : nullptr);
            if (!bits.ok()) {
                // Its bits and group, or no file at all.
                remove();
                release();
                throw FailureOf(bits, targetPath());
            }
            return;
        }
        // Another run took it (a start clearing dead temporaries, a co-user)
        // or removed it before it was held: it is given up for a new one.
        remove();
        ::close(std::exchange(fd_, -1));
        if (err != EWOULDBLOCK && err != ENOENT) {
            release();
            throw FileError::ofSystem(err, path);
        }
        lost = path;
    }
    release();
    // Every temporary was taken by another run: try again later.
    throw FileError::ofSystem(EAGAIN, lost);
}

bool TemporaryFile::makeUnnamed(const std::string& folderForMessages, const std::string& fileForMessages) {
    fd_ = ::openat(tempFolder_, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int err = errno;
        // A file system without unnamed files: a named temporary, as before.
        if (err == EOPNOTSUPP || err == EISDIR) return false;
        release();
        throw FileError::ofSystem(err, err == ENOENT || err == ENOTDIR ? folderForMessages : fileForMessages, true);
    }
    struct stat st{};
    int err = ::fstat(fd_, &st) == 0 ? 0 : errno;
    // Locked as a named one is: once named, no run clearing temporaries takes it.
    if (!err) err = TakeWritersLock(fd_).error;
    if (err) {
        release();
        throw FileError::ofSystem(err, fileForMessages);
    }
    id_ = FileId::of(st);
    unnamed_ = true;
    path_ = InFolder(tempFolderPath_, UnnamedTemporaryName(targetName_));
    const Outcome bits = TakeBits(fd_, targetFolder_, replaces_ ? &*replaces_ : nullptr);
    if (!bits.ok()) {
        release();
        throw FailureOf(bits, targetPath());
    }
    return true;
}

int TemporaryFile::nameNow() {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string candidate = NewTemporaryName(targetName_);
        const int err = GiveName(fd_, tempFolder_, candidate);
        if (err == EEXIST) continue;
        if (err) return err;
        tempName_ = std::move(candidate);
        path_ = InFolder(tempFolderPath_, tempName_);
        unnamed_ = false;
        return 0;
    }
    return EEXIST;
}

int TemporaryFile::hold() {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return errno;
    id_ = FileId::of(st);
    if (const Outcome locked = TakeWritersLock(fd_); !locked.ok()) return locked.error;
    struct stat named{};
    if (::fstat(fd_, &st) != 0) return errno;
    if (st.st_nlink == 0 || ::fstatat(tempFolder_, tempName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        FileId::of(named) != id_)
        return ENOENT;
    return 0;
}

TemporaryFile::~TemporaryFile() {
    remove();
    release();
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), tempFolder_(std::exchange(other.tempFolder_, -1)),
      targetFolder_(std::exchange(other.targetFolder_, -1)), unnamed_(std::exchange(other.unnamed_, false)),
      waitingIn_(std::exchange(other.waitingIn_, nullptr)),
      replaces_(other.replaces_), id_(other.id_),
      tempName_(std::exchange(other.tempName_, {})), targetName_(std::move(other.targetName_)),
      path_(std::move(other.path_)), tempFolderPath_(std::move(other.tempFolderPath_)),
      targetFolderPath_(std::move(other.targetFolderPath_)) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this == &other) return *this;
    remove();
    release();
    fd_ = std::exchange(other.fd_, -1);
    tempFolder_ = std::exchange(other.tempFolder_, -1);
    targetFolder_ = std::exchange(other.targetFolder_, -1);
    unnamed_ = std::exchange(other.unnamed_, false);
    waitingIn_ = std::exchange(other.waitingIn_, nullptr);
    replaces_ = other.replaces_;
    id_ = other.id_;
    tempName_ = std::exchange(other.tempName_, {});
    targetName_ = std::move(other.targetName_);
    path_ = std::move(other.path_);
    tempFolderPath_ = std::move(other.tempFolderPath_);
    targetFolderPath_ = std::move(other.targetFolderPath_);
    return *this;
}

void TemporaryFile::release() {
    if (fd_ >= 0) ::close(fd_);
    if (tempFolder_ >= 0) ::close(tempFolder_);
    if (targetFolder_ >= 0) ::close(targetFolder_);
    fd_ = tempFolder_ = targetFolder_ = -1;
}

int TemporaryFile::duplicateFd() const { return duplicate(fd_); }

std::string TemporaryFile::targetPath() const { return InFolder(targetFolderPath_, targetName_); }

bool TemporaryFile::linkedElsewhere(bool named) const {
    struct stat st{};
    return ::fstat(fd_, &st) != 0 || st.st_nlink != (named ? 1u : 0u);
}

FileFate TemporaryFile::putAs(const std::string& name, bool replace, int rounds) {
    if (tempName_.empty() && !unnamed_) return FileFate::lost(ENOENT);
    // The bytes first: a name must never outlive a power loss without them.
    if (::fsync(fd_) != 0) {
        const int err = errno;
        remove();
        return FileFate::lost(err);
    }
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    // The file replaced is held as an in-place writer holds it: a rename
    // never lands in the middle of another's write into it.
    UniqueFd held;
    if (replace && !waitingIn_) {
        FileFate holding = HoldForReplace(targetFolder_, name, held);
        if (!holding.inPlace()) {
            remove();
            return holding;
        }
    }
    if (unnamed_ && replace && !waitingIn_ && renameRefused(targetFolder_, name)) {
        // Written in place, the new bytes never need a name.
        held.reset();
        const FileFate inPlace = WriteInPlace(fd_, targetFolder_, name, EPERM);
        if (inPlace.error != ENOENT) {
            remove();
            return inPlace;
        }
    }
    // Named only now, just before its rename: a kill between the two is all
    // that can leave it.
    const bool namedNow = unnamed_;
    if (unnamed_) {
        if (const int err = nameNow()) {
            remove();
            return FileFate::lost(err);
        }
    }
    bool renamed = ::renameat2(tempFolder_, tempName_.c_str(), targetFolder_, name.c_str(), flags) == 0;
    // In a pending folder no name is anyone else's: whatever is in the way
    // there (an empty folder, say) goes, and the move is tried once more.
    if (!renamed && waitingIn_ && replace && (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) &&
        RemoveIrregularEntry(targetFolder_, name).ok())
        renamed = ::renameat2(tempFolder_, tempName_.c_str(), targetFolder_, name.c_str(), flags) == 0;
    if (!renamed && replace && !waitingIn_ && (errno == EPERM || errno == EACCES)) {
        // Another's file in a sticky folder: written in place when his
        // group may write it, else said as his.
        held.reset();
        const FileFate inPlace = WriteInPlace(fd_, targetFolder_, name, errno);
        if (inPlace.error != ENOENT) {
            remove();
            return inPlace;
        }
        // Removed meanwhile: its name is free for the rename.
        renamed = ::renameat2(tempFolder_, tempName_.c_str(), targetFolder_, name.c_str(), flags) == 0;
    }
    if (!renamed && errno != ENOENT) {
        const int err = errno;
        if (err != EEXIST || replace) remove();
        // Kept for another name, it goes back to having none meanwhile.
        else if (namedNow && RemoveIfStill(tempFolder_, tempName_, id_).ok()) {
            tempName_.clear();
            unnamed_ = true;
        }
        return FileFate::lost(err);
    }
    const std::string temporaryName = std::exchange(tempName_, {});
    struct stat landed{};
    const Landed what = renamed ? WhatLanded(targetFolder_, name, id_, &landed) : Landed::Missing;
    if (what == Landed::Foreign || what == Landed::Missing) {
        // Something was put at the temporary's name while it was written, or
        // it was removed: whatever is there never stays under the target's
        // name, and the bytes written are put in place again through a new
        // temporary, unless another name reaches them.
        if (what == Landed::Foreign) (void)TakeOffName(targetFolder_, name, landed, tempFolder_, temporaryName);
        if (linkedElsewhere(false)) return FileFate::lost(EMLINK, renamed);
        if (rounds == 0) return FileFate::lost(renamed ? EAGAIN : ENOENT, renamed);
        try {
            TemporaryFile again = beside(*this);
            if (const Outcome copied = CopyBytes(fd_, again.fd_); !copied.ok()) return FileFate::lost(copied.error, renamed);
            again.folderSyncFault_ = folderSyncFault_;
            FileFate placed = again.putAs(name, replace, rounds - 1);
            *this = std::move(again);
            placed.foreignRemoved = placed.foreignRemoved || renamed;
            return placed;
        } catch (const FileError& e) {
            // Every failure of a temporary's making carries its system cause.
            return FileFate::lost(e.cause, renamed);
        }
    }
    if (what == Landed::Linked) {
        // Linked to from elsewhere while it was written: its bytes may be
        // anyone's, and they never stay under the target's name.
        (void)RemoveIfStill(targetFolder_, name, id_);
        return FileFate::lost(EMLINK);
    }
    if (const int fault = folderSyncFault_ ? folderSyncFault_() : 0; fault || ::fsync(targetFolder_) != 0) {
        const int err = fault ? fault : errno;
        if (!waitingIn_) return {FileFate::Kind::PlacedUnsynced, err};
        (void)RemoveIfStill(targetFolder_, name, id_);
        return FileFate::lost(err);
    }
    if (waitingIn_) waitingIn_->holdWaiting(name, duplicate(fd_), id_);
    // In place, it is no temporary any more: its lock would keep the next
    // writer of that name out.
    else (void)::flock(fd_, LOCK_UN);
    return FileFate::placed();
}

FileFate TemporaryFile::putInPlace() { return putAs(targetName_, true, kRounds); }

FileFate TemporaryFile::putInPlaceAs(std::string_view name) { return putAs(std::string(name), false, kRounds); }

void TemporaryFile::remove() {
    // Unnamed, it goes with its descriptor; nothing is ever put in place from it again.
    unnamed_ = false;
    if (tempName_.empty() || tempFolder_ < 0) return;
    // Only this file: something put at its name since stays where it is.
    (void)RemoveIfStill(tempFolder_, std::exchange(tempName_, {}), id_);
}

Outcome ForEachBlock(int from, const std::function<int(const char* block, std::size_t size)>& each) {
    char block[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {errno};
        if (got == 0) return {};
        if (const int err = each(block, static_cast<std::size_t>(got))) return {err};
        at += got;
    }
}

Outcome CopyBytes(int from, int to) {
    return ForEachBlock(from, [&](const char* block, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t put = ::write(to, block + done, size - done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return errno;
            done += static_cast<std::size_t>(put);
        }
        return 0;
    });
}

Outcome ReadBytes(int from, std::string& bytes) {
    bytes.clear();
    return ForEachBlock(from, [&](const char* block, std::size_t size) {
        bytes.append(block, size);
        return 0;
    });
}

Outcome RemoveUnheldTemporary(int folderFd, std::string_view name) {
    if (!IsTemporaryName(name)) return {EINVAL};
    const std::string file(name);
    const OpenedFile opened = OpenRegularFileAt(folderFd, file);
    // Another user's that this user may not open: its writer's lock cannot
    // be tested, so only one long unchanged is taken for a dead run's (a
    // writer that finds it gone writes it anew from its descriptor).
    if (opened.error == EACCES) {
        struct stat st{};
        if (::fstatat(folderFd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {errno};
        if (!S_ISREG(st.st_mode) || st.st_uid == ::geteuid() || !UnchangedLongEnough(st)) return {EBUSY};
        return RemoveIfStill(folderFd, file, FileId::of(st));
    }
    if (opened.error) return {opened.error};
    // Locked here, nobody writes it: its writer locks it before writing and
    // until it is put in place, and makes a new one if this one is removed
    // first.
    if (Outcome locked = TakeWritersLock(opened.fd.get()); !locked.ok()) return locked;
    return RemoveIfStill(folderFd, file, FileId::of(opened.st));
}

}  // namespace files
