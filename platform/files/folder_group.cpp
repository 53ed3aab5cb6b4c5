/*
 * Opens a shared folder without following a link at its name, then reads its group from that
 * descriptor alone.
 */
#include "platform/files/folder_group.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace files {

UniqueFd OpenSharedFolder(const std::string& path) {
    if (path.empty()) return UniqueFd();
    return UniqueFd(::open(path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<gid_t> FolderGroup(int folder) {
    struct stat st{};
    // A negative descriptor or anything that is not a folder gives nothing.
    if (folder < 0 || ::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return st.st_gid;
}

}  // namespace files
