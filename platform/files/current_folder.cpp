#include "platform/files/current_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/unique_fd.h"

namespace files {

int EnterFolder(const std::string& path, const FolderOpenedHook& opened) {
    // O_PATH: a folder its users may pass without listing it is entered too,
    // and a pipe at its name is never waited on.
    const UniqueFd folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return errno;
    struct stat st{};
    if (::fstat(folder.get(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (opened) opened();
    return ::fchdir(folder.get()) == 0 ? 0 : errno;
}

std::string CurrentFolder() {
    const std::unique_ptr<char, decltype(&::free)> cwd(::getcwd(nullptr, 0), &::free);
    return cwd ? std::string(cwd.get()) : std::string();
}

}  // namespace files
