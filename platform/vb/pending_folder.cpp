#include "platform/vb/pending_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/vb/folder_entries.h"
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

std::string PendingFolder(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + kName;
}

std::string OutsidePendingFolder(const std::string& path) {
    const std::filesystem::path p(path);
    struct stat st{};
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    // Something standing in the way is named as it is: anything but a folder
    // in the pending folder's place, a folder in a waiting file's.
    if (p.filename() == kName) return exists && !S_ISDIR(st.st_mode) ? path : p.parent_path().string();
    if (p.parent_path().filename() == kName && !(exists && S_ISDIR(st.st_mode)))
        return (p.parent_path().parent_path() / p.filename()).string();
    return path;
}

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
    if (pending_ >= 0) ::close(pending_);
    if (folder_ >= 0) ::close(folder_);
}

PendingFolderHandle::PendingFolderHandle(PendingFolderHandle&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), pending_(std::exchange(other.pending_, -1)),
      folderPath_(std::move(other.folderPath_)), path_(std::move(other.path_)) {}

void PendingFolderHandle::forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const {
    ForEachFolderEntryOf(pending_, [&](int fd, const FolderEntry& entry) {
        if (entry.name[0] == '.') return;
        struct stat st{};
        if (entry.isRegularFile) each(entry.name, true);
        else if (::fstatat(fd, std::string(entry.name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
            each(entry.name, false);
    });
}

std::vector<std::string> PendingFolderHandle::clearDeadTemporaries() const {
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
    struct stat st{};
    if (::fstatat(pending_, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(pending_, file.c_str(), 0);
}

int PendingFolderHandle::moveOut(std::string_view name, std::string_view to, bool replace) const {
    const std::string file(name), target(to);
    // Held by what it is, so that what lands can be told from something
    // swapped in for it between this look and the move.
    const int held = ::openat(pending_, file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0) return errno;
    struct stat mine{};
    const bool regular = ::fstat(held, &mine) == 0 && S_ISREG(mine.st_mode);
    ::close(held);
    if (!regular) {
        if (!S_ISDIR(mine.st_mode)) ::unlinkat(pending_, file.c_str(), 0);
        return ENOENT;
    }
    if (::renameat2(pending_, file.c_str(), folder_, target.c_str(), replace ? 0 : RENAME_NOREPLACE) != 0) return errno;
    struct stat landed{};
    if (::fstatat(folder_, target.c_str(), &landed, AT_SYMLINK_NOFOLLOW) == 0 && landed.st_dev == mine.st_dev &&
        landed.st_ino == mine.st_ino)
        return 0;
    // Not the file that was looked at: it never stays under the report's name.
    if (S_ISDIR(landed.st_mode))
        ::renameat2(folder_, target.c_str(), pending_, file.c_str(), RENAME_NOREPLACE);
    else
        ::unlinkat(folder_, target.c_str(), 0);
    return ENOENT;
}

int PendingFolderHandle::syncFolder() const { return syncOf(folder_); }

int PendingFolderHandle::sync() const { return syncOf(pending_); }

}  // namespace vb
