#include "platform/vb/pending_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/vb/file_table.h"
#include "platform/vb/folder_entries.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/temporary_file.h"

namespace vb {

namespace {

constexpr const char* kName = ".pending";

// The pending folder inside the open folder `folder`, opened without
// following a link; -1 with errno set.
int openReal(int folder) { return ::openat(folder, kName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

bool isRegularFile(int folder, const std::string& name) {
    struct stat st{};
    return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

PendingFolderHandle::PendingFolderHandle(const std::string& folder) : path_(PendingFolder(folder)) {
    const std::string named = folder.empty() ? "." : folder;
    folder_ = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) throw FileError(errno == ENOENT || errno == ENOTDIR ? 76 : 75, folder);
    for (int attempt = 0; attempt < 3 && pending_ < 0; ++attempt) {
        pending_ = openReal(folder_);
        if (pending_ >= 0) break;
        struct stat st{};
        if (::fstatat(folder_, kName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Missing: made here (another run may make it first).
            if (::mkdirat(folder_, kName, 0777) != 0 && errno != EEXIST) break;
        } else if (S_ISLNK(st.st_mode)) {
            // The link goes, whatever it names; what it names is left alone.
            if (::unlinkat(folder_, kName, 0) != 0 && errno != ENOENT) break;
        } else if (!S_ISDIR(st.st_mode)) {
            const int folderFd = std::exchange(folder_, -1);
            ::close(folderFd);
            throw FileError(75, path_);
        }
    }
    if (pending_ < 0) {
        ::close(folder_);
        folder_ = -1;
        // The folder the user named is the one that takes no pending folder.
        throw FileError(75, folder);
    }
}

PendingFolderHandle::~PendingFolderHandle() {
    if (pending_ >= 0) ::close(pending_);
    if (folder_ >= 0) ::close(folder_);
}

PendingFolderHandle::PendingFolderHandle(PendingFolderHandle&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), pending_(std::exchange(other.pending_, -1)),
      path_(std::move(other.path_)) {}

void PendingFolderHandle::forEachWaitingFile(const std::function<void(std::string_view name)>& each) const {
    ForEachFolderEntryOf(pending_, [&](int, const FolderEntry& entry) {
        if (entry.name[0] != '.' && entry.isRegularFile) each(entry.name);
    });
}

std::vector<std::string> PendingFolderHandle::clearDeadTemporaries() const {
    std::vector<std::string> waiting;
    ForEachFolderEntryOf(pending_, [&](int fd, const FolderEntry& entry) {
        if (!entry.isRegularFile) return;
        if (entry.name[0] != '.') waiting.emplace_back(entry.name);
        else if (IsDeadTemporary(entry.name)) ::unlinkat(fd, std::string(entry.name).c_str(), 0);
    });
    return waiting;
}

void PendingFolderHandle::remove(std::string_view name) const {
    const std::string file(name);
    if (isRegularFile(pending_, file)) ::unlinkat(pending_, file.c_str(), 0);
}

int PendingFolderHandle::moveOut(std::string_view name, std::string_view to, bool replace) const {
    const std::string file(name), target(to);
    if (!isRegularFile(pending_, file)) return ENOENT;
    if (::renameat2(pending_, file.c_str(), folder_, target.c_str(), replace ? 0 : RENAME_NOREPLACE) == 0) return 0;
    return errno;
}

}  // namespace vb
