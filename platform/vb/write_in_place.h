#pragma once
// A file that its folder's sticky bit keeps from being replaced: in a
// folder with that bit only a file's owner (or the folder's) may rename
// over it or remove it, whoever may write the folder. The next member of
// the group then writes the new bytes into that very file, when it lets
// him write it, so that every member can still replace what another wrote.
#include <string>

#include "platform/vb/file_fate.h"

namespace vb {

// Writes the whole of the open file `from` (written and kept on the disk
// already) into the file `name` of the open folder `folder`, in place,
// after a rename over it was refused with `refused` (EPERM, EACCES).
//
// Only where that folder has the sticky bit and the file is another's: a
// regular file, opened without following a link and never waiting on what
// it finds, with no other name (its bytes would show there), that this user
// may read and write (through its group). It keeps its owner, group and
// bits, so that the member after can do the same.
//
// Whole or not at all, as far as a file written in place can be: the room
// for the new bytes is taken before any is written, and the earlier bytes
// are kept and written back when a write or the sync fails, so the file is
// the new one (Placed, kept on the disk) or the earlier one (Lost with the
// failure). Two such writers never mix: each holds the writer's lock, taken
// without waiting (Lost with EWOULDBLOCK while another keeps it). What this
// cannot give: a reader at that very moment, or a power loss on the way,
// may see the earlier bytes partly overwritten. Where even the earlier
// bytes could not be written back, Lost and halfWritten.
//
// Another's file this user may not write, one with another name, or
// another's entry that is no regular file, is Lost with `refused` and
// `keptBy` its owner; anything else than such a file (no
// sticky bit, the user's own file, a folder) Lost with `refused`, untouched;
// nothing at the name any more (removed meanwhile) Lost with ENOENT, for
// the caller to rename into the free name.
FileFate WriteInPlace(int from, int folder, const std::string& name, int refused);

}  // namespace vb
