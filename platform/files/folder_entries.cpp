#include "platform/files/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/files/file_identity.h"
#include "platform/files/unique_fd.h"

namespace files {

namespace {

// Lists the open folder `fd` from its start and closes it.
void listAndClose(int fd, const std::function<void(int folderFd, const FolderEntry&)>& each) {
    const UniqueFd closer(fd);
    // Read into a buffer of this call, not one allocated per folder: the
    // folders read here hold a few names at most, and more take more reads.
    alignas(8) char buffer[2048];
    for (;;) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            dirent64 entry;
            std::memcpy(&entry, buffer + at, offsetof(dirent64, d_name));
            const char* name = buffer + at + offsetof(dirent64, d_name);
            at += entry.d_reclen;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            bool regular = entry.d_type == DT_REG;
            if (entry.d_type == DT_UNKNOWN) {
                // Some file systems do not tell the type in the listing.
                struct stat st{};
                regular = ::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
            }
            each(fd, FolderEntry{name, regular});
        }
    }
}

}  // namespace

Outcome ForEachFolderEntry(const std::string& folder, const std::function<void(int folderFd, const FolderEntry&)>& each,
                           bool followLink) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return {errno};
    listAndClose(fd, each);
    return {};
}

Outcome ForEachFolderEntryOf(int folderFd, const std::function<void(int folderFd, const FolderEntry&)>& each) {
    // A listing of its own: the folder's descriptor keeps no read position.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {errno};
    listAndClose(fd, each);
    return {};
}

Outcome RemoveIrregularEntry(int folderFd, const std::string& name) {
    // Only what was looked at goes; something else put at the name since is
    // looked at anew, once.
    for (int look = 0; look < 2; ++look) {
        struct stat st{};
        if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {errno == ENOENT ? 0 : errno};
        if (S_ISREG(st.st_mode)) return {EEXIST};
        const Outcome removed = RemoveIfStill(folderFd, name, FileId::of(st));
        if (removed.error != EEXIST) return {removed.error == ENOENT ? 0 : removed.error};
    }
    return {EAGAIN};
}

}  // namespace files
