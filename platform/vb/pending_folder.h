#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// A folder's pending folder, "<folder>/.pending" (see PendingFolder), opened
// as a real folder and never through a link: a report folder can be shared,
// and a link planted in its place would have the program write, move and
// remove files wherever it points. Every name inside is then reached through
// this folder's descriptor, so nothing outside it is ever touched, whatever
// is later put at its path.
class PendingFolderHandle {
public:
    // Opens `folder` as it is named (the user's folder may be a link) and its
    // pending folder inside it, making that when missing. A symbolic link in
    // its place is removed, never followed, and a real folder made instead;
    // anything else there is a FileError (75) that names it; a folder that
    // cannot be opened or made, one that names `folder`.
    explicit PendingFolderHandle(const std::string& folder);
    ~PendingFolderHandle();
    PendingFolderHandle(PendingFolderHandle&& other) noexcept;
    PendingFolderHandle& operator=(PendingFolderHandle&&) = delete;
    PendingFolderHandle(const PendingFolderHandle&) = delete;
    PendingFolderHandle& operator=(const PendingFolderHandle&) = delete;

    // The folder itself and its pending folder.
    int folderFd() const { return folder_; }
    int fd() const { return pending_; }
    // The pending folder's path, for messages.
    const std::string& path() const { return path_; }

    // Calls `each` with the name of every regular file waiting here that is
    // not hidden; links, folders and anything else are never listed.
    void forEachWaitingFile(const std::function<void(std::string_view name)>& each) const;
    // Removes the temporaries here whose writing process is gone, and
    // returns the names of the files waiting (as forEachWaitingFile), read
    // in the same pass.
    std::vector<std::string> clearDeadTemporaries() const;
    // Removes a regular file waiting here; anything else of that name stays.
    void remove(std::string_view name) const;
    // Moves a regular file waiting here into the folder as `to`: over a file
    // of that name, or never over one (`replace` false). The errno of a
    // failure, EEXIST when `to` is taken and may not be replaced.
    int moveOut(std::string_view name, std::string_view to, bool replace) const;

private:
    int folder_ = -1;
    int pending_ = -1;
    std::string path_;
};

}  // namespace vb
