#pragma once
// A file that its folder's sticky bit keeps from being replaced: in a
// folder with that bit only a file's owner (or the folder's) may rename
// over it or remove it, whoever may write the folder. The next member of
// the group then writes the new bytes into that very file, when it lets
// him write it, so that every member can still replace what another wrote.
//
// Such a write is made as a commit is: the earlier bytes are first copied
// aside, into the file's aside copy ".<name>.undo" beside it, and kept on
// the disk; only then are the new bytes written over the file. The aside
// copy, complete, says that a write is not finished: once the new bytes are
// kept on the disk it is emptied (removed by its maker). A run that finds it
// complete puts the earlier bytes back before it writes or reads the file,
// so after a kill at any moment the next run to use the file finds the
// earlier bytes or the new ones; until then the file itself may hold a mix
// of the two. The
// aside copy has the file's group and no more bits than the file: every
// member who may write the file may empty it, and no one reads more there
// than in the file. Everything is done under the writer's lock on the file,
// which the owner's own save by rename takes too (HoldForReplace).
#include <string>

#include "platform/files/file_fate.h"
#include "platform/files/unique_fd.h"

namespace files {

// The name of the aside copy of the file `name`.
std::string AsideName(const std::string& name);

// Writes the whole of the open file `from` (written and kept on the disk
// already) into the file `name` of the open folder `folder`, in place,
// after a rename over it was refused with `refused` (EPERM, EACCES).
//
// Only where that folder has the sticky bit and the file is another's of
// the folder's group: a regular file, opened without following a link and
// never waiting on what it finds, with no other name (its bytes would show
// there), that this user may read and write (through its group). It keeps
// its owner, group and bits, so that the member after can do the same.
//
// What it guarantees: the earlier bytes are kept aside, complete and on the
// disk, and the room for the new ones taken, before any byte of the file is
// written. On return the file holds the new bytes (Placed) or the earlier
// ones (Lost with the failure, put back), save where even the earlier bytes
// could not be put back (Lost and halfWritten: they stay aside). A kill or a
// power loss on the way leaves the file half written, a mix of both, with
// the earlier bytes aside: the next run that writes or reads it through
// these rules (HoldForReplace, MendBeforeReading) puts them back first. A
// reader meanwhile, or one reading at the very moment of the write, may see
// that mix. Two writers never mix: each holds the writer's lock, asked for
// a moment, then Lost with EWOULDBLOCK, Refusal::BeingWritten and who holds
// it. The memory taken does not grow with either file.
//
// Another's file this user may not write, one with another name, one of
// another group than the folder's, one whose earlier bytes find no room
// aside, or another's entry that is no regular file, is Lost with
// `refused` (ENOSPC for no room), `owner` its owner and the refusal saying
// why (keptByOwner); anything else than such a file (no sticky bit, the
// user's own file, a folder) Lost with `refused`, untouched; nothing at the name any more
// (removed meanwhile) Lost with ENOENT, for the caller to rename into the
// free name.
FileFate WriteInPlace(int from, int folder, const std::string& name, int refused);

// Before the regular file `name` of the open folder `folder` is replaced by
// a rename: takes its writer's lock into `held` (kept until the rename is
// done) and, in a sticky folder, puts back an unfinished in-place write's
// earlier bytes, so that a rename never lands in the middle of another's
// in-place write. Placed when the rename may go on (`held` empty when no
// regular file stands there); Lost with EWOULDBLOCK, Refusal::BeingWritten
// and who holds it, or with the failure to put the earlier bytes back.
FileFate HoldForReplace(int folder, const std::string& name, UniqueFd& held);

// Before the file `name` of the open folder `folder` is read: in a sticky
// folder, puts back the earlier bytes of an in-place write a killed run left
// unfinished, under the writer's lock. 0 when the file is whole (or nothing
// is aside); else the errno that leaves it half written (EACCES: this user
// may not write it to mend it; EWOULDBLOCK: another writes it now).
Outcome MendBeforeReading(int folder, const std::string& name);

// Puts back the earlier bytes of an unfinished in-place write of the open
// file `file` (named `name` in the open folder `folder`, its writer's lock
// held by the caller), and empties its aside copy: 0 once the file is
// whole, or the errno that left it as it was.
Outcome MendWrittenInPlace(int folder, const std::string& name, int file);

}  // namespace files
