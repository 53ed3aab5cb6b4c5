#pragma once
// The user's own folder, judged on what was opened: one the user owns and
// nobody else may write, so that no one else puts, moves or removes
// anything in it between two calls.

#include <sys/stat.h>

namespace files {

// Whether the folder seen as `folder` is the user's own: the user owns it
// and neither the group nor others may write it.
bool IsUsersOwnFolder(const struct stat& folder);

// Whether the open folder `folder` is the user's own: a folder the user
// owns that neither the group nor others may write.
bool IsUsersOwnFolder(int folder);

}  // namespace files
