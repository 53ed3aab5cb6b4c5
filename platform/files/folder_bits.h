#pragma once
// The bits and group a file or folder the programs make takes, of the
// folder it is in or of the user's own file it replaces, decided in one
// place; and the making of folders: in a folder a group shares, whatever a
// member makes is the next member's to replace, add to or write in,
// whatever the maker's umask; and it appears so, or not at all.
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/files/file_error.h"
#include "platform/files/outcome.h"
#include "platform/vb/runtime_error.h"
#include "platform/files/unique_fd.h"

namespace files {

// Whether a folder made takes its parent's sticky bit as the parent has it
// (AsParent), or only where everyone may write the parent
// (OnlyWhereEveryoneWrites: a pending folder, whose waiting files every
// member's settling moves; where everyone writes, the bit is what keeps
// others from moving a member's files).
enum class Sticky { AsParent, OnlyWhereEveryoneWrites };

// The one rule for the bits and group of a file or folder this run just
// made (open as `made`) in the folder open as `folder`. It keeps the plain
// permission bits (never setuid, setgid or sticky) and group of `replaces`,
// the file it is to replace as that was opened, when the user owns that
// file; else it takes what its folder gives: the folder's group, and its
// read and write bits (a folder: all its permission bits, its setgid bit
// and its sticky bit as `sticky` says), whatever the umask. One another
// user owns (swapped in meanwhile) stays as it is. Where the group cannot
// be given, the made one's own group gets no more than everyone else and
// no setgid bit; when the folder's group had more, or a folder's setgid
// bit does not stay, that is the failure told, and the caller lets nothing
// of it stand. A replaced file's group that cannot be kept is no failure:
// the new file's group then gets no more than everyone, as said above.
// A file made in a folder of another user's own (OthersOwnFolder: a run of
// root's, say) is his: it takes the owner, group and bits of the file it
// replaces, else the folder's owner and group and its read and write bits;
// where it cannot be given them that is the failure told (Owner). Its
// account (GroupNotGiven, SetgidNotGiven, OwnerNotGiven) is read by every
// caller, since a failure means the made one must not stand.
Outcome TakeBits(int made, int folder, const struct stat* replaces = nullptr, Sticky sticky = Sticky::AsParent);

// Whether the open folder `folder` has the sticky bit: only an entry's
// owner (or the folder's) may rename over it or remove it there.
bool IsSticky(int folder);

// Whether the open folder `folder` is another user's own: he owns it and
// neither the group nor others may write it.
bool OthersOwnFolder(int folder);

// A folder made in an open folder, or why not: its account is ok once
// made; EEXIST when something stands at the name already (made meanwhile by
// another run: the caller opens what is there); else why.
struct [[nodiscard]] MadeFolder : Outcome {
    UniqueFd fd;  // the folder made, open for reading, when it was
};

// The moments of a folder's making that tests may stop a run at: right
// after the temporary is made, before it is opened (Made), and once it is
// held, before its bits (Held).
enum class MakeStep { Made, Held };
// Lets tests stop a run at those moments (the path of the folder made,
// under its temporary name).
using FolderMadeHook = std::function<void(const std::string& temporary, MakeStep step)>;

// Makes the folder `name` in the open folder `parent` whole: made under a
// temporary name beside it, held, given the parent's bits and group
// (TakeBits) on its descriptor and only then renamed to its name, never
// over anything. So it never stands under its name with the maker's bits
// or group, and a run killed on the way leaves only its temporary, which
// the next run that makes the folder or clears its temporaries removes. A
// temporary lost before it is held or in place is made again. A folder
// whose group or setgid bit cannot be given is not made (bitsNotGiven).
// `parent` may be opened with O_PATH; `parentPath` names it in messages of
// the hook.
MadeFolder MakeFolder(int parent, const std::string& name, Sticky sticky = Sticky::AsParent,
                      const FolderMadeHook& stopAt = {}, const std::string& parentPath = {});

// Another user's temporary (a folder being made, a file being written)
// cannot be opened to test its maker's lock: its maker may be on its way.
// One unchanged for this long is a dead run's; a maker stopped longer still
// makes or writes it anew once it finds it gone.
inline constexpr time_t kSurelyDeadSeconds = 10 * 60;
// Whether the entry seen as `st` is unchanged for kSurelyDeadSeconds.
bool UnchangedLongEnough(const struct stat& st);

// Removes the temporaries that runs killed while making the folder `name`
// in the open folder `parent` left, as a run that makes it does: each one
// this user can open when no living maker holds it; another user's, which
// cannot be opened to test its maker's lock, only once it is old enough
// that no maker is still on its way (a maker that loses it makes another).
// A folder whose link count shows no other folder in it than `name` holds
// no such temporary and is not read.
void RemoveDeadFolderTemporaries(int parent, const std::string& name);

// Makes the folder `path` and every missing folder above it, each whole
// (MakeFolder): ok when it is a folder now (made or already there), else
// the account of the failure (FolderFailureOf words it): naming the folder
// that could not be made, what stands in the way (NoFolderOnWay), or
// `path` when something on the way cannot be gone through.
FolderOutcome MakeFolders(const std::string& path);

}  // namespace files
