#pragma once
// How the programs open, replace, remove and make files and folders.
//
// Two kinds of folder. The suite's folders (the system folder, its
// reports, the receipts' folders, the database's) are shared by every user
// and session: between two calls anyone may link, lock, replace or remove
// an entry there. So a file there is opened without following a link and
// never where the open could wait (a pipe, a device); every decision is made
// on the opened descriptor; a file is removed only while it still is the one
// looked at; and what the programs make there takes the folder's bits and
// group, so that the next member of the group can replace or add to it.
// The user's own folder (the INI's) is one the user owns and nobody else
// may write, reached through folders nobody but the user and root may
// change: a link the user set there is followed while it leads only
// through such folders, one name at a time, to a folder of the user's own
// and a file of the user's, and that file is read and replaced where it
// lies; another's file there is never used. Which of the two a file is in
// is decided once, on its opened folder (PlaceFile).
//
// Where the rest of the rules lie, in this folder: the one walk of a path
// and the one reading of a link (path_walk.h); the one account of what
// became of a file or folder, which every rule returns and its caller reads
// (outcome.h; a file's fate, file_fate.h), and the one place where it
// becomes the user's words (file_words.h); the writing of a file under a
// temporary name and its move into place (temporary_file.h, its name
// temporary_name.h); bits, groups and the making of folders
// (folder_bits.h); the pending folders of files on their way
// (pending_folder.h); a write into another member's file (write_in_place.h);
// the identity of a file, what is at a name now being what was looked at
// (file_identity.h).
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_fate.h"
#include "platform/files/file_identity.h"
#include "platform/files/folder_bits.h"
#include "platform/files/outcome.h"
#include "platform/files/unique_fd.h"

namespace files {

// The user's own folder: $WINDIR, else ${XDG_CONFIG_HOME:-$HOME/.config}/velmora.
std::string UsersOwnFolder();

// Where a file lies, decided once: its folder opened as the user named it
// and judged on that descriptor, never on a name looked at again. In the
// user's own folder a link at the file's name has been followed, hop by
// hop, each name of each hop's text opened and judged in turn; `folder`
// and `name` are then those of the file it names.
// Its account (Outcome): `error` the errno of a folder that could not be
// opened, ELOOP for a refused link, EACCES for another's file in the user's
// own folder, the refusal naming the link a chain was refused at or the
// other's file; `sharedBy` the folder on the way to the user's own folder
// that others may change, which makes that one shared ("" otherwise).
struct FilePlace : Outcome {
    UniqueFd folder;         // the file's folder (O_PATH)
    std::string name;        // the file's name in it
    std::string path;        // the file's path, for messages: the file itself, no link on the way
    bool usersOwn = false;   // in the user's own folder: no one else writes there
};

// The place of the file `path`: its folder opened and judged, and in the
// user's own folder the link at its name followed while every folder its
// chain goes through lets nobody but the user and root change what it
// holds, every hop ends in a folder of the user's own (owned by the user,
// written by nobody else), and the file reached is the user's; a chain
// that leaves them is refused (ELOOP), naming the link and where it leads.
// A file of another user's in the user's own folder is refused (EACCES),
// linked or not. The user's own folder is that only when its own path,
// too, goes through such folders alone.
FilePlace PlaceFile(const std::string& path);
// The same for the file `path` whose folder the caller opened already
// (as `path` names it, e.g. by a walk that followed no link): judged on
// that descriptor, never opened again by name.
FilePlace PlaceFileIn(UniqueFd folder, const std::string& path);

// A regular file opened, or its account of why not: `error` is 0 once `fd`
// holds it; ELOOP for a link refused (linkRefused: `link` names it), EISDIR
// for a folder, ENXIO for anything else that is no regular file (a pipe, a
// device, a socket), else the errno of the open; for a file this run made
// that could not be given its folder's bits and group, what could not be
// (bitsNotGiven). `st` is the look at what was opened, also when it was no
// regular file (to remove it while it still is that); its st_mode is 0
// when nothing was opened.
struct OpenedFile : Outcome {
    UniqueFd fd;
    struct stat st{};
};

// Opens the regular file `name` in the open folder `folder` for `access`
// (O_RDONLY, O_WRONLY, O_RDWR or O_PATH, plus O_APPEND where wanted), never
// through a link and never waiting on what it finds.
OpenedFile OpenRegularFileAt(int folder, std::string_view name, int access = O_RDONLY);

// The same for the file at a place: the file a followed link names, and in
// a shared folder never through a link (refused, and named).
OpenedFile OpenRegularFile(const FilePlace& place, int access = O_RDONLY);
// The same by path (PlaceFile).
OpenedFile OpenRegularFile(const std::string& path, int access = O_RDONLY);

// Called with the file's path between the look that found nothing at its
// name and its making: lets tests play another run that makes it first.
using BeforeMaking = std::function<void(const std::string& path)>;

// The same as OpenRegularFile, creating the file (with its folder's bits,
// TakeBits) when nothing stands at its name; `made` says whether this
// run made it. A file another run made first is opened as it is. One made
// that cannot be given its folder's group is removed again (bitsNotGiven,
// `error` that change's).
OpenedFile OpenOrMakeRegularFile(const std::string& path, int access, bool& made,
                                 const BeforeMaking& beforeMaking = {});

// Asked before the sync of a replaced file's folder: lets tests make it
// fail with the errno it answers (0: the sync is done).
using FolderSyncFault = std::function<int()>;

// Writes `bytes` as the whole of the file at `place`: written under a
// temporary name beside it, kept on the disk, moved over it, and its folder
// kept on the disk, so that a failure or a power loss leaves the old file
// or the new one, never a part. Only the folder's permission is needed,
// never the file's own, save in a sticky folder (TemporaryFile::putInPlace).
// In a shared folder a link at the name is replaced, never followed.
// The new file keeps the permission bits (never setuid, setgid or sticky)
// and group of `keepBits`, the file it replaces as it was opened, when the
// user owns that file; else it takes its folder's (TakeBits). A group it
// cannot keep is never widened to another: when that group had more than
// everyone, nothing is replaced (Lost with that change's errno).
// Placed, PlacedUnsynced or Lost with the errno.
FileFate ReplaceFile(const FilePlace& place, std::string_view bytes, const struct stat* keepBits = nullptr,
                     const FolderSyncFault& folderSyncFault = {});
// The same by path (PlaceFile).
FileFate ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* keepBits = nullptr);

// A file the run put in place: its folder held open, its name there and
// what it is. Removed later only while it still is that file.
struct PlacedFile {
    UniqueFd folder;
    std::string name;
    FileId id;
    bool valid() const { return folder.valid() && !name.empty(); }
};

// Takes note of the open file `fd` that the run just put at `name` in the
// open folder `folder` (both duplicated; the caller keeps its own).
PlacedFile NotePlacedFile(int folder, std::string_view name, int fd);

// Removes a placed file while it still is the file noted; its account's
// error is 0, EEXIST when something else stands at its name now, or the
// errno of the failure.
Outcome RemovePlacedFile(const PlacedFile& placed);

}  // namespace files
