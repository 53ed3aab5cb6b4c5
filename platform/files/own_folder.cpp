/*
 * Judges a folder, from its stat or an open descriptor, as the effective user's own: a directory
 * they own that neither group nor others may write.
 */
#include "platform/files/own_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace files {

bool IsUsersOwnFolder(const struct stat& folder) {
    return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool IsUsersOwnFolder(int folder) {
    struct stat st{};
    return ::fstat(folder, &st) == 0 && IsUsersOwnFolder(st);
}

}  // namespace files
