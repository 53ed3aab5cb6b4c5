#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/temporary_file.h"

namespace vb {

// The name of a folder's own subfolder for the files on their way into it:
// what a run that dies leaves is found there, without reading a folder that
// keeps every report ever written.
inline constexpr std::string_view kPendingFolderName = ".pending";

// "<folder>/.pending".
std::string PendingFolder(const std::string& folder);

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
    int pendingFd() const { return pending_; }
    // The folder as named and its pending folder's path, for messages.
    const std::string& folderPath() const { return folderPath_; }
    const std::string& pendingPath() const { return path_; }

    // Calls `each` with the name of every entry waiting here that is not
    // hidden and no folder: a regular file (`regular`), or another entry (a
    // link planted in place of a waiting file).
    void forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const;
    // Removes the temporaries here that no run holds (TemporaryFile: a
    // writer holds its file locked until it is put in place).
    void removeDeadTemporaries() const { removeDeadTemporariesAndListWaiting(); }
    // The same, returning the names of the regular files waiting, not
    // hidden, read in the same pass.
    std::vector<std::string> removeDeadTemporariesAndListWaiting() const;
    // Removes a regular file waiting here, and forgets the file this run
    // held under that name; anything else of that name stays.
    void remove(std::string_view name) const;
    // Keeps the file this run put here as `name` open (`fd`, taken over) and
    // known by what it is, so that only it is ever moved out under that name
    // and its bytes can be put back when something else was put there.
    void holdWaiting(std::string_view name, int fd, dev_t device, ino_t inode) const;
    // Whether this run put a file here as `name` and holds it.
    bool holdsWaiting(std::string_view name) const { return held_.count(std::string(name)) != 0; }
    // The names of the files this run holds here.
    std::vector<std::string> heldNames() const;

    // What became of a waiting file that was to be moved out.
    struct Move {
        int error = 0;                // 0 when it is in its folder; else the errno
        bool foreignRemoved = false;  // an entry not this run's stood at its name and was removed
        bool waits = false;           // on failure: the file still waits here under its name
    };
    // Moves the file waiting here as `name` into the folder as `to`: over a
    // file of that name, or never over one (`replace` false: EEXIST when
    // taken). Only a regular file with one link is moved, and when this run
    // holds a file of that name, only that very file: anything else found
    // there (a link, a file swapped in or linked to from elsewhere) is
    // removed, never moved, and the run's own bytes are written into place
    // from the file it holds (or, when they cannot be, to wait here again).
    // What lands is checked the same way. The folder is not synced
    // (syncFolder, once its files are moved).
    Move moveOut(std::string_view name, std::string_view to, bool replace) const;
    // Has the system keep the folder's list of names, so that a file put
    // there outlives a power loss; 0 or the errno.
    int syncFolder() const;

private:
    struct Held {
        int fd;
        dev_t device;
        ino_t inode;
    };
    // Writes the held file's bytes anew as `name`, waiting here or in the
    // folder (TemporaryFile::Place): 0 or the errno.
    int writeHeld(const Held& held, std::string_view name, TemporaryFile::Place place, bool replace) const;
    void forget(const std::string& name) const;
    int folder_ = -1;
    int pending_ = -1;
    std::string folderPath_;
    std::string path_;
    // The files this run put here and still holds; a report's run holds
    // them until they are moved out or dropped.
    mutable std::map<std::string, Held> held_;
};

}  // namespace vb
