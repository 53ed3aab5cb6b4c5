#pragma once
// What a file or folder the programs make takes of the folder it is in, and
// the making of folders: in a folder a group shares, whatever a member makes
// is the next member's to replace, add to or write in, whatever the maker's
// umask; and it appears so, or not at all.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/vb/runtime_error.h"
#include "platform/vb/unique_fd.h"

namespace vb {

// Whether a folder made takes its parent's sticky bit (Kept) or not
// (Dropped: a pending folder, whose waiting files every member's settling
// moves).
enum class Sticky { Kept, Dropped };

// What giving a made file or folder its folder's bits and group came to.
struct BitsTaken {
    int error = 0;              // 0, or the errno of the change that failed
    bool groupRefused = false;  // the failed change was the folder's group, `group`
    gid_t group = 0;

    bool ok() const { return error == 0; }
    // The failure as a FileError naming `path` (and the group refused).
    FileError failure(const std::string& path) const;
};

// Gives the file or folder this run just made (open as `made`) what the
// folder it is in (open as `folder`) gives: its group, and its read and
// write bits (a folder: all its permission bits, its setgid bit and, unless
// Dropped, its sticky bit), whatever the umask; a file never takes setuid,
// setgid or sticky bits. One another user owns (swapped in meanwhile) stays
// as it is. Where the group cannot be given, the made one's own group gets no
// more than everyone else, and when the folder's group had more, that is
// the failure told (groupRefused).
[[nodiscard]] BitsTaken TakeFolderBits(int made, int folder, Sticky sticky = Sticky::Kept);

// The failure of giving the file or folder `path` its folder's group `group`:
// a FileError naming it, the group and the cause `err`.
FileError GroupRefused(int err, std::string path, gid_t group);

// A folder made in an open folder, or why not.
struct MadeFolder {
    UniqueFd fd;  // the folder made, open for reading, when it was
    // 0 once made; EEXIST when something stands at the name already (made
    // meanwhile by another run: the caller opens what is there); else why.
    BitsTaken result;
};

// Lets tests stop a run between a folder's making and its bits (the path of
// the folder made, under its temporary name).
using FolderMadeHook = std::function<void(const std::string& temporary)>;

// Makes the folder `name` in the open folder `parent` whole: made under a
// temporary name beside it, held, given the parent's bits and group
// (TakeFolderBits) on its descriptor and only then renamed to its name,
// never over anything. So it never stands under its name with the maker's
// bits or group, and a run killed on the way leaves only its temporary,
// which the next run that makes the folder removes. A folder whose group
// cannot be given is not made (groupRefused). `parent` may be opened with
// O_PATH; `parentPath` names it in messages of the hook.
MadeFolder MakeFolder(int parent, const std::string& name, Sticky sticky = Sticky::Kept,
                      const FolderMadeHook& afterMake = {}, const std::string& parentPath = {});

// Makes the folder `path` and every missing folder above it, each whole
// (MakeFolder): nothing when it is a folder now (made or already there),
// else the failure: naming the folder that could not be made, or `path`
// when something on the way cannot be gone through.
std::optional<FileError> MakeFolders(const std::string& path);

}  // namespace vb
