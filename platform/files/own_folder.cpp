#include "platform/files/own_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace files {

bool IsUsersOwnFolder(int folder) {
    struct stat st{};
    return ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace files
