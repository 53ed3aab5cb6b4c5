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
// The user's own folder (the INI's) is written by nobody else: a link the
// user set there is followed, and a file it names is replaced where it lies.
// Which of the two a path is in is decided by InUsersOwnFolder alone.
//
// The writing of a file under a temporary name and its move into place is
// TemporaryFile's (platform/vb/temporary_file.h); the identity of a file
// (what is at a name now is what was looked at) is file_identity.h's.
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/vb/file_fate.h"
#include "platform/vb/file_identity.h"
#include "platform/vb/folder_bits.h"
#include "platform/vb/unique_fd.h"

namespace vb {

// The user's own folder: $WINDIR, else ${XDG_CONFIG_HOME:-$HOME/.config}/velmora.
std::string UsersOwnFolder();

// Whether the file `path` lies in the user's own folder (the very folder,
// whatever name reaches it), rather than in one others share.
bool InUsersOwnFolder(const std::string& path);

// Whether a link standing at a file's name is followed: never in a shared
// folder (Refuse, the default everywhere), or wherever it stands (Follow,
// only for a caller that names a file of its user's own choosing).
// Refuse follows a link in the user's own folder.
enum class LinkRule { Follow, Refuse };

// A regular file opened, or why not: `error` is 0 once `fd` holds it and
// `st` is its look; ELOOP for a link refused, EISDIR for a folder, ENXIO for
// anything else that is no regular file (a pipe, a device, a socket), else
// the errno of the open.
struct OpenedFile {
    UniqueFd fd;
    struct stat st{};
    int error = 0;
    // A file this run made that could not be given its folder's bits and
    // group: why (`error` is then its errno).
    BitsTaken bits;
};

// Opens the regular file `path` for `access` (O_RDONLY, O_WRONLY or O_RDWR,
// plus O_APPEND where wanted), never waiting on what it finds.
OpenedFile OpenRegularFile(const std::string& path, int access = O_RDONLY, LinkRule links = LinkRule::Refuse);

// The same, creating the file (with its folder's bits, TakeFolderBits) when
// nothing stands at its name; `made` says whether this run made it. A file
// another run made first is opened as it is. One made that cannot be given
// its folder's group is removed again (groupRefused, `error` that change's).
OpenedFile OpenOrMakeRegularFile(const std::string& path, int access, bool& made);

// Writes `bytes` as the whole of the file `path`: written under a temporary
// name beside it, kept on the disk, moved over it, and its folder kept on
// the disk, so that a failure or a power loss leaves the old file or the
// new one, never a part. Only the folder's permission is needed, never the
// file's own. In the user's own folder a link at `path` is followed and the
// file it names replaced where it lies; elsewhere a link is replaced.
// The new file takes `keepBits`'s permission bits and group (the file it
// replaces keeps its own), or, when null, its folder's (TakeFolderBits).
// Placed, PlacedUnsynced or Lost with the errno.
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

// Removes a placed file while it still is the file noted: 0, EEXIST when
// something else stands at its name now, or the errno of the failure.
int RemovePlacedFile(const PlacedFile& placed);

}  // namespace vb
