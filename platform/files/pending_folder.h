#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_identity.h"
#include "platform/files/folder_bits.h"
#include "platform/files/temporary_file.h"

namespace files {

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
    // pending folder inside it, making that whole when missing (MakeFolder)
    // with the permission bits, setgid bit and group of `folder` whatever the
    // umask, but not its sticky bit: every user who writes the folder writes
    // its pending folder, and settles and clears what any run left there.
    // Where everyone may write the folder, the sticky bit stays: there it
    // keeps others from moving a member's waiting files, which its owner's
    // runs settle. The temporaries of it that killed runs left beside it
    // are cleared by every run that opens it. Then syncs `folder`, so that the pending folder is kept before
    // anything is named in it, whichever run made it. A symbolic link in its
    // place is removed, never followed, and a real folder made instead;
    // anything else there is a FileError (75) that names it; a folder that
    // cannot be opened, made or synced, one that names it (SystemErrorNumber),
    // and one that cannot be given its group, one that says so (Outcome::bitsNotGiven).
    // `stopAt` lets tests stop the run while it makes the pending folder.
    explicit PendingFolderHandle(const std::string& folder, const FolderMadeHook& stopAt = {});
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
    // hidden: a regular file (`regular`), or anything else (a link, a pipe,
    // a folder planted in place of a waiting file).
    void forEachWaitingEntry(const std::function<void(std::string_view name, bool regular)>& each) const;
    // What a listing found waiting: regular files, and other entries.
    struct Waiting {
        std::vector<std::string> files;
        std::vector<std::string> others;
    };
    // Removes the temporaries here that no run holds (TemporaryFile: a
    // writer holds its file locked until it is put in place), and anything
    // of a temporary's name that is no regular file; lists in the same pass
    // what waits here under a name that is not hidden.
    Waiting removeDeadTemporariesAndListWaiting() const;
    void removeDeadTemporaries() const { removeDeadTemporariesAndListWaiting(); }
    // Removes a regular file waiting here unless another run holds it (its
    // writer, alive, keeps it locked): the file this run held under that
    // name is let go first. 0 when nothing of that name waits here any
    // more (EWOULDBLOCK: its writer holds it); anything but a regular file
    // stays (removeNonFile).
    Outcome removeWaiting(std::string_view name) const;
    // Removes what stands at `name` here when it is no regular file (a link,
    // a pipe, an empty folder), never following it: 0 once nothing of the
    // kind stands there, EEXIST when a regular file does (it stays), or the
    // errno of the failure (a folder with something in it stays: ENOTEMPTY).
    Outcome removeNonFile(std::string_view name) const;
    // Whether nothing at all stands at `name` here now, or in the folder
    // itself (`place` InFolder): a look, for choosing a name; what then uses
    // the name decides on what it finds.
    bool isFree(std::string_view name, TemporaryFile::Place place = TemporaryFile::Place::Waiting) const;
    // Keeps the file this run put here as `name` open (`fd`, taken over, with
    // the writer's lock on it) and known by what it is, so that only it is
    // ever moved out under that name, no other run settles it while this run
    // lives, and its bytes can be put back when something else was put there.
    void holdWaiting(std::string_view name, int fd, FileId file) const;
    // The names of the files this run holds here.
    std::vector<std::string> heldNames() const;
    // Stops holding the file this run put here as `name`, which stays
    // waiting: its lock goes with it, so that the next settling of any run
    // takes it as a dead run's file and moves it once it can.
    void letGo(std::string_view name) const;

    // Moves the file waiting here as `name` into the folder as `to`, never
    // over anything of that name: Waits with EEXIST when it is taken.
    // Only a regular file with one link is moved, and when this run holds a
    // file of that name, only that very file; another run's file only when
    // no living writer holds it (Waits with EWOULDBLOCK). Anything else found
    // there (a link, a pipe, a file swapped in) is removed, never moved (Lost
    // when it cannot be: nothing of the report waits there), and the
    // run's own bytes are written into place from the file it holds, or,
    // when they cannot be, to wait here again. A file that another name
    // reaches (linked from elsewhere) is neither moved nor copied from: it is
    // Lost with EMLINK. A file of this run's already at `to` is Placed. What
    // lands is checked the same way. The folder is not synced (syncFolder,
    // once its files are moved).
    FileFate moveOut(std::string_view name, std::string_view to) const;
    // Has the system keep the folder's list of names, so that a file put
    // there outlives a power loss; 0 or the errno.
    Outcome syncFolder() const;

    // Lets tests act as another user between the look at a waiting file and
    // its move (the waiting file's path).
    using BeforeMove = std::function<void(const std::string& path)>;
    void beforeMove(BeforeMove hook) { beforeMove_ = std::move(hook); }
    // The same between the look at another run's waiting file and its open.
    void beforeOpen(BeforeMove hook) { beforeOpen_ = std::move(hook); }

private:
    struct Held {
        int fd;
        FileId id;
    };
    // moveOut of a file this run holds: only that very file is moved.
    FileFate moveOwnFile(const std::string& name, const std::string& target) const;
    // moveOut of a file another run left (dead, or letting it go): moved
    // only when it is a regular file with one link that no writer holds.
    FileFate moveAnotherRunsFile(const std::string& name, const std::string& target) const;
    // The run's own file, found neither at its name nor at its target: its
    // bytes are written into place from the descriptor held, or to wait again.
    FileFate placeOwnBytes(const std::string& name, const std::string& target, bool foreignRemoved) const;
    // Writes the held file's bytes anew as `name`, waiting here (over what is
    // there) or in the folder (never over anything): Placed, or what became of it.
    FileFate copyHeldBytes(Held held, std::string_view name, TemporaryFile::Place place) const;
    int folder_ = -1;
    int pending_ = -1;
    std::string folderPath_;
    std::string path_;
    // The files this run put here and still holds; a report's run holds
    // them until they are moved out or dropped.
    mutable std::map<std::string, Held> held_;
    BeforeMove beforeMove_, beforeOpen_;
};

}  // namespace files
