#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// The name of a folder's own subfolder for the files on their way into it:
// what a run that dies leaves is found there, without reading a folder that
// keeps every report ever written.
inline constexpr std::string_view kPendingFolderName = ".pending";

// "<folder>/.pending".
std::string PendingFolder(const std::string& folder);
// The name the user knows a path in a pending folder by: the folder for the
// pending folder itself, the target for a file waiting there; an entry there
// that is no regular file (something in the way) and any other path as they
// are.
std::string OutsidePendingFolder(const std::string& path);

// A folder's pending folder opened as a real folder and never through a
// link: a report folder can be shared, and a link planted in its place would
// have the program write, move and remove files wherever it points. Every
// name inside is then reached through this folder's descriptor, so nothing
// outside it is ever touched, whatever is later put at its path. Code that
// keeps files waiting opens one and hands it to whatever writes them.
class PendingFolderHandle {
public:
    // Opens `folder` as it is named (the user's folder may be a link) and its
    // pending folder inside it, making that when missing (and syncing
    // `folder`, so that it is kept before anything is named in it). A
    // symbolic link in its place is removed, never followed, and a real
    // folder made instead; anything else there is a FileError (75) that names
    // it; a folder that cannot be opened, made or synced, one that names
    // `folder` (61 when the disk is full, 57 for a failed sync).
    explicit PendingFolderHandle(const std::string& folder);
    ~PendingFolderHandle();
    PendingFolderHandle(PendingFolderHandle&& other) noexcept;
    PendingFolderHandle& operator=(PendingFolderHandle&&) = delete;
    PendingFolderHandle(const PendingFolderHandle&) = delete;
    PendingFolderHandle& operator=(const PendingFolderHandle&) = delete;

    // The folder itself and its pending folder.
    int folderFd() const { return folder_; }
    int fd() const { return pending_; }
    // The folder as named and its pending folder's path, for messages.
    const std::string& folderPath() const { return folderPath_; }
    const std::string& path() const { return path_; }

    // Calls `each` with the name of every entry waiting here that is not
    // hidden and no folder: a regular file (`regular`), or another entry (a
    // link planted in place of a waiting file).
    void forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const;
    // Removes the temporaries here that no run holds (TemporaryFile: a
    // writer holds its file locked until it is put in place), and returns
    // the names of the regular files waiting, not hidden, read in the same
    // pass.
    std::vector<std::string> clearDeadTemporaries() const;
    // Removes a regular file waiting here; anything else of that name stays.
    void remove(std::string_view name) const;
    // Moves a regular file waiting here into the folder as `to`: over a file
    // of that name, or never over one (`replace` false). What lands is
    // checked to be the file that was moved; a link or anything else but a
    // folder found under `name` is removed here, never moved (ENOENT). Returns the errno of a
    // failure, EEXIST when `to` is taken and may not be replaced. The folder
    // is not synced (syncFolder, once its files are moved).
    int moveOut(std::string_view name, std::string_view to, bool replace) const;
    // Has the system keep the folder's (or the pending folder's) list of
    // names, so that a file put there outlives a power loss; 0 or the errno.
    int syncFolder() const;
    int sync() const;

private:
    int folder_ = -1;
    int pending_ = -1;
    std::string folderPath_;
    std::string path_;
};

}  // namespace vb
