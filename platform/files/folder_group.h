#pragma once
// The suite's group, as the report folder holds it: a folder of documents
// of that group may be another user's (JudgeDocumentFolder). Read on a
// descriptor of the folder, never on its name looked at again.
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/files/unique_fd.h"

namespace files {

// Opens the folder `path` as an entry of a shared folder: never through a
// link at its name (a link there is no folder of the suite's), never
// waiting on what it finds. The folders on its way are those the user
// named. Not valid when it cannot be opened.
UniqueFd OpenSharedFolder(const std::string& path);

// The group of the open folder `folder`; nothing for no descriptor or one
// that cannot be looked at.
std::optional<gid_t> FolderGroup(int folder);

}  // namespace files
