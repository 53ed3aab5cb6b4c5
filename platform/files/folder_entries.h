#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/files/outcome.h"

namespace files {

// One entry of a folder as the system lists it: its name and whether it is
// a regular file (a link is not).
struct FolderEntry {
    std::string_view name;
    bool isRegularFile;
};

// Calls `each` for every entry of `folder` but "." and "..", with the open
// folder's descriptor for calls relative to it. A link standing for the
// folder is followed unless `followLink` is false. The errno of a folder
// that cannot be read.
Outcome ForEachFolderEntry(const std::string& folder, const std::function<void(int folderFd, const FolderEntry&)>& each,
                        bool followLink = true);
// The same for a folder already open as `folderFd`, listed from its start.
Outcome ForEachFolderEntryOf(int folderFd, const std::function<void(int folderFd, const FolderEntry&)>& each);

// Removes whatever stands at `name` in the open folder `folderFd` that is no
// regular file (a link, a pipe, a socket, a device, an empty folder), never
// following it: 0 when it was removed or nothing stands there, EEXIST when a
// regular file stands there (it stays), else the errno of the failure (a
// folder with something in it: ENOTEMPTY).
Outcome RemoveIrregularEntry(int folderFd, const std::string& name);

}  // namespace files
